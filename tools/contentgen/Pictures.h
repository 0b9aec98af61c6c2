#pragma once

#include "app/CreatureParts.h"
#include "app/GameContent.h"

#include <filesystem>

// The game's pictures, drawn from the SVG sources of the art folder (tools/art/) into
// PNG atlases with their JSON under resources/sprites/:
// - the picture (picture.svg, at the size it is shown);
// - each creature's frames from the layers of creatures/<name>.svg: the tap animation
//   (<name>_0 .. _3) and the blink of its idle loop; then its limbs (<name>_<layer>);
// - the controls' atlas "ui", one sprite per file of ui/, named after the file.
bool WritePicture(const std::filesystem::path& artDir, const std::filesystem::path& spritesDir);
bool WriteCreature(const std::filesystem::path& artDir, const std::filesystem::path& spritesDir,
                   const GameContent::SoundObjectSpec& creature);
bool WriteUiAtlas(const std::filesystem::path& artDir, const std::filesystem::path& spritesDir);
