#include "Pictures.h"

#include "PngWriter.h"
#include "app/GameContent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Rgba = std::array<double, 4>;

// Blends `c` over the pixel with `coverage` (0 to 1).
void Blend(Image& image, int x, int y, const Rgba& c, double coverage) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || coverage <= 0.0) return;
    auto* p = &image.rgba[static_cast<std::size_t>((y * image.width + x) * 4)];
    const double a = std::clamp(c[3] * coverage, 0.0, 1.0);
    const double below = p[3] / 255.0;
    const double out = a + below * (1.0 - a);
    for (int i = 0; i < 3; ++i) {
        const double mixed = out > 0.0 ? (c[i] * a + p[i] / 255.0 * below * (1.0 - a)) / out : 0.0;
        p[i] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0, 1.0) * 255.0));
    }
    p[3] = static_cast<std::uint8_t>(std::lround(out * 255.0));
}

// A rounded rectangle with an edge of `border` pixels, smoothed over a pixel.
void RoundedRect(Image& image, double x0, double y0, double w, double h, double radius, const Rgba& fill,
                 const Rgba& edge, double border) {
    const double cx = x0 + w / 2;
    const double cy = y0 + h / 2;
    for (int y = static_cast<int>(y0) - 1; y <= static_cast<int>(y0 + h) + 1; ++y)
        for (int x = static_cast<int>(x0) - 1; x <= static_cast<int>(x0 + w) + 1; ++x) {
            const double qx = std::max(std::abs(x + 0.5 - cx) - (w / 2 - radius), 0.0);
            const double qy = std::max(std::abs(y + 0.5 - cy) - (h / 2 - radius), 0.0);
            const double d = std::hypot(qx, qy) - radius;  // negative inside
            const double inside = std::clamp(0.5 - d, 0.0, 1.0);
            if (inside <= 0.0) continue;
            const double onEdge = std::clamp(d + border + 0.5, 0.0, 1.0);
            Blend(image, x, y, fill, inside);
            Blend(image, x, y, edge, inside * onEdge);
        }
}

void Ellipse(Image& image, double cx, double cy, double rx, double ry, const Rgba& c) {
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y)
        for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
            const double nx = (x + 0.5 - cx) / rx;
            const double ny = (y + 0.5 - cy) / ry;
            const double d = (std::sqrt(nx * nx + ny * ny) - 1.0) * std::min(rx, ry);
            Blend(image, x, y, c, std::clamp(0.5 - d, 0.0, 1.0));
        }
}

bool Save(const std::filesystem::path& dir, const std::string& name, const Image& image, const std::string& sprites) {
    std::string error;
    if (!WritePng(dir / (name + ".png"), image, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    std::ofstream(dir / (name + ".json"))
        << R"({"texture":"sprites/)" << name << R"(","sprites":[)" << sprites << "]}\n";
    return true;
}

std::string Sprite(const std::string& name, int x, int y, int w, int h) {
    return R"({"name":")" + name + R"(","x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + R"(,"width":)" +
           std::to_string(w) + R"(,"height":)" + std::to_string(h) + "}";
}

}  // namespace

bool WritePicture(const std::filesystem::path& spritesDir) {
    // At the size it is shown, so that a software renderer copies it instead of scaling it.
    const int w = static_cast<int>(GameContent::PICTURE_WIDTH);
    const int h = static_cast<int>(GameContent::PICTURE_HEIGHT);
    Image picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double t = static_cast<double>(y) / h;  // 0 at the top
            Blend(picture, x, y, {0.42 + 0.3 * t, 0.66 + 0.22 * t, 0.96, 1.0}, 1.0);
        }
    Ellipse(picture, 2240, 120, 68, 68, {1.0, 0.93, 0.45, 1.0});
    const std::array<std::array<double, 3>, 6> clouds{
        {{180, 140, 2.0}, {760, 90, 1.6}, {1280, 180, 2.4}, {1760, 110, 1.8}, {2020, 220, 1.4}, {2460, 160, 2.0}}};
    for (const auto& [cx, cy, s] : clouds)
        for (const auto& [dx, dy, r] :
             std::array<std::array<double, 3>, 4>{{{-22, 6, 14}, {0, 0, 20}, {22, 5, 15}, {6, 10, 14}}})
            Ellipse(picture, cx + dx * s, cy + dy * s, r * s * 1.2, r * s, {1.0, 1.0, 1.0, 0.95});
    // Far hills, near hills, then the meadow the creatures stand on.
    for (int x = 0; x < w; ++x) {
        const double far = h - 300 - 60 * std::sin(x / 280.0) - 36 * std::sin(x / 106.0 + 1.0);
        const double near = h - 190 - 44 * std::sin(x / 180.0 + 2.0) - 20 * std::sin(x / 62.0);
        for (int y = 0; y < h; ++y) {
            if (y > far) Blend(picture, x, y, {0.45, 0.72, 0.45, 1.0}, std::clamp(y - far, 0.0, 1.0));
            if (y > near)
                Blend(picture, x, y, {0.36, 0.66 + 0.02 * ((y / 2) % 3), 0.3, 1.0}, std::clamp(y - near, 0.0, 1.0));
        }
    }
    for (int i = 0; i < 90; ++i) {
        const double x = std::fmod(i * 275.0, w);
        const double y = h - 20 - std::fmod(i * 106.0, 140.0);
        const std::array<Rgba, 3> petals{{{1.0, 1.0, 1.0, 1.0}, {1.0, 0.85, 0.3, 1.0}, {0.95, 0.5, 0.7, 1.0}}};
        Ellipse(picture, x, y, 5, 5, petals[static_cast<std::size_t>(i) % petals.size()]);
    }
    return Save(spritesDir, "picture", picture, Sprite("picture", 0, 0, w, h));
}

bool WriteUiAtlas(const std::filesystem::path& spritesDir) {
    // Each sprite at the size the scene shows it, side by side.
    Image atlas(800, 64);
    std::vector<std::string> sprites;
    int x = 0;
    const auto add = [&](const std::string& name, int w, int h) {
        sprites.push_back(Sprite(name, x, 0, w, h));
        x += w + 2;
    };
    const Rgba face{1.0, 0.98, 0.93, 0.96};
    const Rgba edge{0.35, 0.3, 0.45, 1.0};
    RoundedRect(atlas, x, 0, 120, 60, 16, face, edge, 2.5);
    add("button", 120, 60);
    RoundedRect(atlas, x, 0, 170, 60, 16, face, edge, 2.5);
    add("wide", 170, 60);
    RoundedRect(atlas, x, 0, 48, 48, 24, face, edge, 2.5);
    add("round", 48, 48);
    RoundedRect(atlas, x, 0, 130, 36, 12, {1.0, 0.97, 0.78, 0.92}, {0.55, 0.48, 0.3, 0.9}, 1.5);
    add("bubble", 130, 36);
    RoundedRect(atlas, x, 0, 150, 56, 14, {0.12, 0.1, 0.18, 0.55}, {1.0, 1.0, 1.0, 0.6}, 1.5);
    add("panel", 150, 56);
    Ellipse(atlas, x + 40, 6, 40, 6, {0.0, 0.0, 0.0, 0.3});
    add("shadow", 80, 12);
    std::string list;
    for (const auto& s : sprites) list += (list.empty() ? "" : ",") + s;
    return Save(spritesDir, "ui", atlas, list);
}
