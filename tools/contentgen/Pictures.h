#pragma once

#include <filesystem>

// The game's picture (sky, sun, clouds, hills and a meadow as wide as the scroll view's
// content) and the atlas of its controls (button faces, the record
// button, tooltip bubbles, record panels, shadows), each a PNG with its atlas JSON.
bool WritePicture(const std::filesystem::path& spritesDir);
bool WriteUiAtlas(const std::filesystem::path& spritesDir);
