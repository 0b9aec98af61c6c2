#pragma once

#include <array>
#include <string_view>

// The sound objects of the game's picture: what the game's scene file places and what the
// content generator (tools/contentgen) synthesises and draws for each of them.
namespace GameContent {

enum class Effect { Bark, Meow, Chirp, Croak, Ding, Drum };

struct SoundObjectSpec {
    std::string_view
        name;  // also the stem of its files: sounds/<name>_normal, sprites/<name>, tools/art/creatures/<name>.svg
    float x;   // centre of its sprite on the picture, pixels from its lower-left corner
    float y;
    Effect effect;               // its normal sound
    std::array<float, 3> chord;  // its orchestra voice, Hz
    float orchestraSeconds;      // at least 1 s: the length of a recording
    float ownClipSeconds;        // how long a tap keeps it active
    float idlePhase;             // seconds into its idle loop at the start, so they take turns
    std::string_view tooltipS;
    std::string_view tooltipE;
    std::string_view tooltipU;
};

inline constexpr std::array<SoundObjectSpec, 6> SOUND_OBJECTS = {{
    {"dog", 300, 160, Effect::Bark, {196.0f, 246.9f, 293.7f}, 2.0f, 1.6f, 0.0f, "Perro", "Dog", "Собака"},
    {"cat", 700, 200, Effect::Meow, {523.3f, 659.3f, 784.0f}, 2.5f, 1.8f, 2.1f, "Gato", "Cat", "Кіт"},
    {"bird", 1060, 330, Effect::Chirp, {2093.0f, 2637.0f, 3136.0f}, 1.5f, 1.2f, 4.3f, "Pájaro", "Bird", "Птах"},
    {"frog", 1460, 150, Effect::Croak, {130.8f, 164.8f, 196.0f}, 3.7f, 2.0f, 1.2f, "Rana", "Frog", "Жаба"},
    {"bell", 1880, 290, Effect::Ding, {440.0f, 554.4f, 659.3f}, 3.0f, 1.5f, 3.4f, "Campana", "Bell", "Дзвін"},
    {"drum", 2300, 180, Effect::Drum, {98.0f, 123.5f, 146.8f}, 1.2f, 1.0f, 5.2f, "Tambor", "Drum", "Барабан"},
}};

// The takes of every normal sound, sounds/<name><suffix>, as the scene file lists them.
inline constexpr std::array<std::string_view, 3> NORMAL_SOUND_TAKES = {"_normal", "_normal_2", "_normal_3"};

inline constexpr float PICTURE_WIDTH = 2560.0f;
inline constexpr float PICTURE_HEIGHT = 720.0f;
// Every creature's frames: the tap animation <name>_0 .. _3, then <name>_blink of its idle
// loop, then its limbs (app/CreatureParts.h). The sprite's top CREATURE_LABEL_ROOM pixels
// hold its name bubble, so that a tap on the name plays the creature too.
inline constexpr int SPRITE_FRAMES = 4;
inline constexpr int CREATURE_WIDTH = 180;
inline constexpr int CREATURE_HEIGHT = 210;
inline constexpr int CREATURE_LABEL_ROOM = 40;

}  // namespace GameContent
