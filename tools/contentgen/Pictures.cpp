/*
 * Renders SVG drawings to images and writes each sheet as a PNG beside a JSON list of where its
 * sprites lie. A drawing is loaded, rendered into an image and given a cell; sheets of several
 * images are allocated only once the last cell is placed, as their size is not known before.
 * Creatures get a single row, the controls wrap onto shelves. The first failure that is noticed is
 * printed to stderr and ends the call with false.
 */
#include "Pictures.h"

#include "PngWriter.h"
#include "SvgArt.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Where one sprite lies in its sheet, in pixels from the upper-left corner.
struct Cell {
    std::string name;
    int x, y, width, height;
};

// Returns false so that callers can print the reason and leave in one statement.
bool Fail(const std::string& error) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}

// The PNG goes first, so a failure there leaves the JSON untouched. Names enter the JSON as they
// stand, so they must hold no quotes or backslashes.
bool Save(const std::filesystem::path& dir, const std::string& name, const Image& image,
          const std::vector<Cell>& cells) {
    std::string error;
    if (!WritePng(dir / (name + ".png"), image, error)) return Fail(error);
    std::string list;
    for (const auto& c : cells) {
        if (!list.empty()) list += ',';
        list += std::string(R"({"name":")") + c.name + R"(","x":)" + std::to_string(c.x) + R"(,"y":)" +
                std::to_string(c.y) + R"(,"width":)" + std::to_string(c.width) + R"(,"height":)" +
                std::to_string(c.height) + "}";
    }
    std::ofstream(dir / (name + ".json")) << R"({"texture":"sprites/)" << name << R"(","sprites":[)" << list << "]}\n";
    return true;
}

// One frame of a creature: the layers drawn. The body's lift and squash are the scene's.
struct Frame {
    std::string suffix;
    // Ids in the SVG, painted in this order, later ones on top.
    std::vector<std::string> layers;
};

const std::vector<Frame>& CreatureFrames() {
    // The blink frame is frame 0 with the layer "blink" in place of "eyes".
    static const std::vector<Frame> frames = {
        {"0", {"base", "eyes", "act0"}}, {"1", {"base", "eyes", "act1"}},      {"2", {"base", "eyes", "act2"}},
        {"3", {"base", "eyes", "act3"}}, {"blink", {"base", "blink", "act0"}},
    };
    return frames;
}

}  // namespace

bool WritePicture(const std::filesystem::path& artDir, const std::filesystem::path& spritesDir) {
    std::string error;
    const auto art = SvgArt::Load(artDir / "picture.svg", error);
    if (!art) return Fail(error);
    // The drawing is never scaled here, so another size would no longer fit the scene.
    if (art->width() != static_cast<int>(GameContent::PICTURE_WIDTH) ||
        art->height() != static_cast<int>(GameContent::PICTURE_HEIGHT))
        return Fail("picture.svg must be as large as the picture the scene shows");
    Image picture(art->width(), art->height());
    if (!art->Render({}, 0.0, 0.0, picture, error)) return Fail(error);
    return Save(spritesDir, "picture", picture, {{"picture", 0, 0, picture.width, picture.height}});
}

bool WriteCreature(const std::filesystem::path& artDir, const std::filesystem::path& spritesDir,
                   const GameContent::SoundObjectSpec& creature) {
    const std::string name(creature.name);
    std::string error;
    const auto art = SvgArt::Load(artDir / "creatures" / (name + ".svg"), error);
    if (!art) return Fail(error);
    if (art->width() != GameContent::CREATURE_WIDTH || art->height() != GameContent::CREATURE_HEIGHT)
        return Fail(name + ".svg must be " + std::to_string(GameContent::CREATURE_WIDTH) + " x " +
                    std::to_string(GameContent::CREATURE_HEIGHT));
    // The frames side by side, then its limbs, each centred on its pivot.
    std::vector<std::pair<Image, Cell>> drawn;
    // Left edge of the next cell; after the last one it is the width of the sheet.
    int x = 0;
    for (const auto& frame : CreatureFrames()) {
        Image image(art->width(), art->height());
        if (!art->Render(frame.layers, 0.0, 0.0, image, error)) return Fail(error);
        drawn.push_back({std::move(image), {name + "_" + frame.suffix, x, 0, art->width(), art->height()}});
        x += art->width();
    }
    for (const auto& limb : GameContent::LIMBS) {
        if (limb.creature != creature.name) continue;
        const int width = 2 * limb.halfWidth;
        const int height = 2 * limb.halfHeight;
        Image image(width, height);
        // The shift brings the pivot to the middle of the image: with pivotX 100 and halfWidth 30
        // the drawing moves by -70, so the pivot lands at 30 of 60. Whatever falls outside the
        // image is cut off.
        if (!art->Render({std::string(limb.layer)}, limb.halfWidth - limb.pivotX, limb.halfHeight - limb.pivotY, image,
                         error))
            return Fail(error);
        x += 2;  // a pixel apart, so no filtering bleeds
        drawn.push_back({std::move(image), {name + "_" + std::string(limb.layer), x, 0, width, height}});
        x += width;
    }
    // The row is as high as one frame. A limb image must not be higher, since Paste would cut it
    // while its cell still gave the full height.
    Image sheet(x, art->height());
    std::vector<Cell> cells;
    for (const auto& [image, cell] : drawn) {
        sheet.Paste(image, cell.x, cell.y);
        cells.push_back(cell);
    }
    return Save(spritesDir, name, sheet, cells);
}

bool WriteUiAtlas(const std::filesystem::path& artDir, const std::filesystem::path& spritesDir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(artDir / "ui"))
        if (entry.path().extension() == ".svg") files.push_back(entry.path());
    // Directory order is unspecified; sorting gives the same files the same places on every run.
    std::sort(files.begin(), files.end());
    // Shelves of at most ATLAS_WIDTH pixels, a pixel apart so no filtering bleeds.
    constexpr int ATLAS_WIDTH = 1024;
    std::vector<std::pair<Image, Cell>> drawn;
    int x = 0;
    int y = 0;
    // Height of the tallest drawing on the current shelf so far.
    int shelf = 0;
    for (const auto& file : files) {
        std::string error;
        const auto art = SvgArt::Load(file, error);
        if (!art) return Fail(error);
        Image image(art->width(), art->height());
        if (!art->Render({}, 0.0, 0.0, image, error)) return Fail(error);
        // A drawing may end exactly at the edge: at x = 900 a width of 124 still fits, 125 starts
        // a new shelf. The gap after the last drawing does not count.
        if (x + art->width() > ATLAS_WIDTH) {
            x = 0;
            y += shelf + 2;
            shelf = 0;
        }
        drawn.push_back({std::move(image), {art->name(), x, y, art->width(), art->height()}});
        x += art->width() + 2;
        shelf = std::max(shelf, art->height());
    }
    // The last shelf has not been added to y yet.
    Image atlas(ATLAS_WIDTH, y + shelf);
    std::vector<Cell> cells;
    for (const auto& [image, cell] : drawn) {
        atlas.Paste(image, cell.x, cell.y);
        cells.push_back(cell);
    }
    return Save(spritesDir, "ui", atlas, cells);
}
