#pragma once

#include "PngWriter.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct _RsvgHandle;

// A drawing of tools/art/, an SVG file rendered by librsvg onto cairo: whole, or only
// some of its layers (elements named by id), at its own size.
class SvgArt {
public:
    // None, with the reason in `error`, when the file cannot be read as SVG.
    [[nodiscard]] static std::unique_ptr<SvgArt> Load(const std::filesystem::path& path, std::string& error);
    SvgArt(const SvgArt&) = delete;
    SvgArt& operator=(const SvgArt&) = delete;
    ~SvgArt();

    [[nodiscard]] int width() const noexcept { return _width; }
    [[nodiscard]] int height() const noexcept { return _height; }
    [[nodiscard]] const std::string& name() const noexcept { return _name; }

    // The layers drawn in order (all of the drawing when none is named), moved right by
    // `dx` and down by `dy` pixels, into `out` (as large as it is) with straight alpha.
    // False, with the reason in `error`, when a layer is missing.
    bool Render(const std::vector<std::string>& layers, double dx, double dy, Image& out, std::string& error) const;

private:
    SvgArt(_RsvgHandle* handle, std::string name, int width, int height);

    _RsvgHandle* _handle;
    std::string _name;
    int _width;
    int _height;
};
