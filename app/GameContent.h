#pragma once

#include <array>
#include <string_view>

// The sound objects of the game's picture: what the scene builder places and what the
// content generator (tools/contentgen) synthesises and draws for each of them.
namespace GameContent {

enum class Effect { Bark, Meow, Chirp, Croak, Ding, Drum };

struct SoundObjectSpec {
    std::string_view name;  // also the stem of its files: sounds/<name>_normal, sprites/<name>
    float x;                // centre on the picture, pixels from its left edge
    float y;
    Effect effect;               // its normal sound
    std::array<float, 3> chord;  // its orchestra voice, Hz
    float orchestraSeconds;      // at least 1 s: the length of a recording
    float ownClipSeconds;        // how long a tap keeps it active
    std::array<unsigned char, 3> colour;
    std::string_view tooltipS;
    std::string_view tooltipE;
    std::string_view tooltipU;
};

inline constexpr std::array<SoundObjectSpec, 6> SOUND_OBJECTS = {{
    {"dog", 260, 150, Effect::Bark, {196.0f, 246.9f, 293.7f}, 2.0f, 1.6f, {170, 110, 60}, "Perro", "Dog", "Собака"},
    {"cat", 640, 170, Effect::Meow, {261.6f, 329.6f, 392.0f}, 2.5f, 1.8f, {230, 150, 40}, "Gato", "Cat", "Кіт"},
    {"bird", 1040, 290, Effect::Chirp, {523.3f, 659.3f, 784.0f}, 1.5f, 1.2f, {60, 140, 230}, "Pájaro", "Bird", "Птах"},
    {"frog", 1460, 110, Effect::Croak, {130.8f, 164.8f, 196.0f}, 3.7f, 2.0f, {70, 180, 70}, "Rana", "Frog", "Жаба"},
    {"bell", 1880, 260, Effect::Ding, {440.0f, 554.4f, 659.3f}, 3.0f, 1.5f, {240, 210, 60}, "Campana", "Bell", "Дзвін"},
    {"drum", 2300, 140, Effect::Drum, {98.0f, 123.5f, 146.8f}, 1.2f, 1.0f, {200, 60, 60}, "Tambor", "Drum", "Барабан"},
}};

inline constexpr float PICTURE_WIDTH = 2560.0f;
inline constexpr float PICTURE_HEIGHT = 720.0f;
inline constexpr int SPRITE_FRAMES = 4;
inline constexpr int SPRITE_SIZE = 96;

}  // namespace GameContent
