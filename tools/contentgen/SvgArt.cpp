/*
 * Loads SVG files with librsvg and renders them, or chosen layers of them, through cairo into
 * straight-alpha images. Load checks the size and passes the handle to the SvgArt, which releases
 * it when destroyed. Render draws on a surface of its own and then converts that pixel by pixel
 * into the caller's image.
 */
#include "SvgArt.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Takes over the error and frees it, so it must not be used afterwards; null is accepted.
std::string TakeMessage(GError* error) {
    std::string text = error != nullptr && error->message != nullptr ? error->message : "unknown error";
    if (error != nullptr) g_error_free(error);
    return text;
}

}  // namespace

std::unique_ptr<SvgArt> SvgArt::Load(const std::filesystem::path& path, std::string& error) {
    GError* failure = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &failure);
    if (handle == nullptr) {
        error = path.string() + ": " + TakeMessage(failure);
        return nullptr;
    }
    double w = 0.0;
    double h = 0.0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) == FALSE || w < 1.0 || h < 1.0) {
        error = path.string() + ": the svg element needs a width and a height in pixels";
        // No SvgArt owns the handle yet, so it is released here.
        g_object_unref(handle);
        return nullptr;
    }
    return std::unique_ptr<SvgArt>(
        new SvgArt(handle, path.stem().string(), static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))));
}

SvgArt::SvgArt(RsvgHandle* handle, std::string name, int width, int height)
    : _handle(handle), _name(std::move(name)), _width(width), _height(height) {}

SvgArt::~SvgArt() { g_object_unref(_handle); }

// The size of `out` sets the size of the surface. Each of its pixels is overwritten, even on
// failure, so nothing drawn there before remains. Pass an empty `error`: text already in it would
// hide a rendering failure.
bool SvgArt::Render(const std::vector<std::string>& layers, double dx, double dy, Image& out,
                    std::string& error) const {
    const int width = out.width;
    const int height = out.height;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, dx, dy);
    // The drawing's own size, not that of `out`, keeps the scale at 1:1; a smaller `out` shows a
    // cut-out.
    const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(_width), static_cast<double>(_height)};
    bool ok = true;
    GError* failure = nullptr;
    if (layers.empty()) {
        ok = rsvg_handle_render_document(_handle, cr, &viewport, &failure) == TRUE;
    } else {
        for (const auto& layer : layers) {
            if (rsvg_handle_has_sub(_handle, ("#" + layer).c_str()) == FALSE) {
                error = _name + ".svg has no layer '" + layer + "'";
                ok = false;
                break;
            }
            if (rsvg_handle_render_layer(_handle, cr, ("#" + layer).c_str(), &viewport, &failure) == FALSE) {
                ok = false;
                break;
            }
        }
    }
    // A missing layer has already set its own message and left `failure` null.
    if (!ok && error.empty()) error = _name + ".svg: " + TakeMessage(failure);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // Cairo keeps premultiplied native-endian ARGB; the PNG wants straight RGBA.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows may be padded, so they are stepped by the stride and not by width * 4.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t argb = 0;
            std::memcpy(&argb, data + y * stride + x * 4, sizeof argb);
            const unsigned a = argb >> 24;
            // Undoes the premultiplication, rounding to nearest: c = 64 at a = 128 gives (16320 +
            // 64) / 128 = 128. Alpha 0 has no colour to recover and would divide by zero.
            const auto straight = [a](unsigned c) {
                return static_cast<std::uint8_t>(a == 0 ? 0 : std::min(255u, (c * 255 + a / 2) / a));
            };
            out.Set(x, y, straight((argb >> 16) & 0xFF), straight((argb >> 8) & 0xFF), straight(argb & 0xFF),
                    static_cast<std::uint8_t>(a));
        }
    cairo_surface_destroy(surface);
    return ok;
}
