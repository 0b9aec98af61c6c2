#pragma once

#include <array>
#include <string_view>

// How each creature's drawing comes apart for its reaction to a tap, in the pixels of its
// SVG (tools/art/creatures/<name>.svg, y down). The content generator draws each limb as
// the sprite <creature>_<layer>, centred on the point it turns about; the game's scene
// places it there on the creature and moves it with the body.
namespace GameContent {

struct Limb {
    std::string_view creature;
    std::string_view layer;
    float pivotX;
    float pivotY;
    int halfWidth;  // the sprite's size around the pivot
    int halfHeight;
};

inline constexpr std::array<Limb, 9> LIMBS = {{
    {"dog", "tail", 138, 170, 36, 36},
    {"cat", "earL", 62, 70, 28, 40},
    {"cat", "earR", 118, 70, 28, 40},
    {"bird", "wingL", 46, 130, 30, 48},
    {"bird", "wingR", 134, 130, 30, 48},
    {"bell", "clapper", 90, 110, 14, 100},
    {"drum", "skin", 90, 112, 58, 22},
    {"drum", "stickL", 24, 70, 48, 42},
    {"drum", "stickR", 156, 70, 48, 42},
}};

// What the body squashes towards or swings from (the feet; the bell's bow), and where its
// sound comes out: the particles leave from there along `voiceDegrees` (from straight up,
// towards the right), away from the face.
struct Rig {
    std::string_view creature;
    float anchorX;
    float anchorY;
    float voiceX;
    float voiceY;
    float voiceDegrees;
};

inline constexpr std::array<Rig, 6> RIGS = {{
    {"dog", 90, 200, 100, 134, 72},
    {"cat", 90, 200, 82, 131, -72},
    {"bird", 90, 198, 82, 134, -62},
    {"frog", 90, 196, 78, 144, -76},
    {"bell", 90, 50, 90, 186, 180},
    {"drum", 90, 198, 90, 100, 0},
}};

}  // namespace GameContent
