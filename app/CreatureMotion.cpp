/*
 * Turns hand-set tables of poses into the JSON animation clips, child objects and sound point that
 * a creature's scene entry needs. A creature's name picks its choreography, its rig and its limbs
 * out of three separate tables, so these have to agree on names and on the order of the limbs.
 * Reaction gathers the key times, Curves works out the body and limb values at each of them, and
 * Clip wraps the result; Rest takes the same road with the single moment 0.
 */
#include "app/CreatureMotion.h"

#include "app/CreatureParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using Platform::Json::Value;

namespace CreatureMotion {

namespace {

// The body at a moment: scaled about its anchor, lifted, turned about the anchor (degrees,
// anticlockwise).
struct BodyKey {
    float at;
    // The scales are factors, 1 at rest; lift is added to the height in the creature's units,
    // upwards.
    float sx, sy, lift, tilt;
};
// A limb at a moment, on top of what the body does to it.
struct LimbKey {
    float at;
    float degrees;
    // Multiplies the body's sy; the default lets a limb that only turns be written as two numbers,
    // time and degrees.
    float sy = 1.0f;
};

struct Choreography {
    std::string_view creature;
    std::vector<BodyKey> body;
    // Matched by position, not by name: for the drum the skin, then stickL, then stickR.
    std::vector<std::vector<LimbKey>> limbs;  // in the order of LIMBS
};

// Anticipation first (a squash, a limb drawn back), then the action, then a settle that
// overshoots less each time.
const std::vector<Choreography>& Choreographies() {
    // Built on the first call and kept, so references into it stay good. Times must rise within a
    // list, since At takes the first key not before the moment asked for. Each list starts at 0 in
    // the rest pose, which Rest relies on, and ends in it; the drum's skin ends at 0.84 and holds
    // from there.
    static const std::vector<Choreography> all = {
        {"dog",
         {{0, 1, 1, 0, 0},
          {0.12f, 1.07f, 0.9f, 0, 0},
          {0.26f, 0.95f, 1.08f, 6, 0},
          {0.4f, 1.03f, 0.96f, 0, 0},
          {0.55f, 0.99f, 1.02f, 0, 0},
          {0.7f, 1, 1, 0, 0},
          {1, 1, 1, 0, 0}},
         {{{0, 0},
           {0.1f, -12},
           {0.2f, 32},
           {0.3f, -18},
           {0.4f, 32},
           {0.5f, -18},
           {0.6f, 26},
           {0.7f, -10},
           {0.8f, 10},
           {0.9f, -3},
           {1, 0}}}},
        {"cat",
         {{0, 1, 1, 0, 0},
          {0.1f, 1.05f, 0.93f, 0, 0},
          {0.25f, 0.96f, 1.06f, 3, 0},
          {0.4f, 1.02f, 0.98f, 0, 0},
          {0.55f, 1, 1, 0, 0},
          {1, 1, 1, 0, 0}},
         {{{0, 0},
           {0.06f, -6},
           {0.12f, 16},
           {0.18f, -4},
           {0.24f, 12},
           {0.3f, 0},
           {0.62f, 0},
           {0.68f, 14},
           {0.76f, 0},
           {1, 0}},
          {{0, 0},
           {0.1f, 6},
           {0.16f, -16},
           {0.22f, 4},
           {0.28f, -12},
           {0.34f, 0},
           {0.7f, 0},
           {0.76f, -14},
           {0.84f, 0},
           {1, 0}}}},
        {"bird",
         {{0, 1, 1, 0, 0},
          {0.1f, 1.06f, 0.92f, 0, 0},
          {0.22f, 0.95f, 1.08f, 10, 0},
          {0.4f, 1, 1, 16, 0},
          {0.6f, 1, 1, 12, 0},
          {0.75f, 1.05f, 0.94f, 0, 0},
          {0.88f, 0.99f, 1.02f, 0, 0},
          {1, 1, 1, 0, 0}},
         {{{0, 0},
           {0.1f, 10},
           {0.2f, -100},
           {0.3f, -30},
           {0.4f, -100},
           {0.5f, -30},
           {0.6f, -90},
           {0.7f, -20},
           {0.8f, -45},
           {0.9f, -5},
           {1, 0}},
          {{0, 0},
           {0.1f, -10},
           {0.2f, 100},
           {0.3f, 30},
           {0.4f, 100},
           {0.5f, 30},
           {0.6f, 90},
           {0.7f, 20},
           {0.8f, 45},
           {0.9f, 5},
           {1, 0}}}},
        {"frog",
         {{0, 1, 1, 0, 0},
          {0.15f, 1.14f, 0.8f, 0, 0},
          {0.28f, 0.88f, 1.16f, 30, 0},
          {0.42f, 0.98f, 1.04f, 58, 0},
          {0.56f, 1, 1, 40, 0},
          {0.66f, 0.98f, 1.05f, 6, 0},
          {0.72f, 1.16f, 0.82f, 0, 0},
          {0.84f, 0.96f, 1.05f, 0, 0},
          {0.93f, 1.02f, 0.98f, 0, 0},
          {1, 1, 1, 0, 0}},
         {}},
        {"bell",
         {{0, 1, 1, 0, 0},
          {0.08f, 1, 1, 0, -4},
          {0.22f, 1, 1, 0, 14},
          {0.4f, 1, 1, 0, -11},
          {0.56f, 1, 1, 0, 8},
          {0.7f, 1, 1, 0, -5},
          {0.84f, 1, 1, 0, 2},
          {1, 1, 1, 0, 0}},
         {{{0, 0}, {0.1f, 4}, {0.22f, -10}, {0.3f, -16}, {0.46f, 14}, {0.62f, -10}, {0.76f, 6}, {0.9f, -2}, {1, 0}}}},
        {"drum",
         {{0, 1, 1, 0, 0},
          {0.1f, 1.04f, 0.95f, 0, 0},
          {0.2f, 0.97f, 1.04f, 2, 0},
          {0.3f, 1.03f, 0.97f, 0, 0},
          {0.5f, 1.02f, 0.98f, 0, 0},
          {0.6f, 1, 1, 0, 0},
          {1, 1, 1, 0, 0}},
         {{{0, 0, 1},
           {0.1f, 0, 1},
           {0.16f, 0, 0.65f},
           {0.22f, 0, 1.15f},
           {0.28f, 0, 0.95f},
           {0.33f, 0, 0.65f},
           {0.39f, 0, 1.12f},
           {0.45f, 0, 0.97f},
           {0.5f, 0, 0.7f},
           {0.56f, 0, 1.1f},
           {0.64f, 0, 0.96f},
           {0.74f, 0, 1.03f},
           {0.84f, 0, 1}},
          {{0, 0}, {0.1f, 40}, {0.16f, -4}, {0.24f, 10}, {0.42f, 45}, {0.5f, -4}, {0.6f, 12}, {0.75f, 0}, {1, 0}},
          {{0, 0}, {0.2f, -10}, {0.27f, -45}, {0.33f, 4}, {0.44f, -10}, {0.6f, -4}, {0.75f, 0}, {1, 0}}}},
    };
    return all;
}

// Counts on a choreography under the creature's name, as all of SOUND_OBJECTS have; a new creature
// needs its entry before Reaction or Rest can take it.
const Choreography& Of(const GameContent::SoundObjectSpec& creature) {
    const auto& all = Choreographies();
    return *std::find_if(all.begin(), all.end(), [&](const Choreography& c) { return c.creature == creature.name; });
}

// The same rule holds for RIGS: the name must be there.
const GameContent::Rig& RigOf(const GameContent::SoundObjectSpec& creature) {
    return *std::find_if(GameContent::RIGS.begin(), GameContent::RIGS.end(),
                         [&](const GameContent::Rig& r) { return r.creature == creature.name; });
}

// Keeps the order of LIMBS, which pairs each limb with its key list. Empty for the frog, which has
// none.
std::vector<const GameContent::Limb*> LimbsOf(const GameContent::SoundObjectSpec& creature) {
    std::vector<const GameContent::Limb*> out;
    for (const auto& limb : GameContent::LIMBS)
        if (limb.creature == creature.name) out.push_back(&limb);
    return out;
}

struct Point {
    float x, y;
};

// From the SVG's pixels (y down, from its corner) to the creature's units (y up, from its centre).
Point Local(float svgX, float svgY) {
    // The dog's feet at (90, 200) on the 180 by 210 drawing become (0, -95).
    return {svgX - static_cast<float>(GameContent::CREATURE_WIDTH) / 2.0f,
            static_cast<float>(GameContent::CREATURE_HEIGHT) / 2.0f - svgY};
}

// About the origin, anticlockwise because y points up here: (1, 0) turned by 90 degrees gives (0,
// 1).
Point Turned(Point p, float degrees) {
    const double r = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const auto c = static_cast<float>(std::cos(r));
    const auto s = static_cast<float>(std::sin(r));
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// One field of a key list at a moment, linear between neighbouring keys and held flat outside
// them. The list must not be empty. The dog's tail at 0.12 lies a fifth of the way from -12 (at
// 0.1) to 32 (at 0.2), so it gets -3.2 degrees.
template <class Key, class Field>
float At(const std::vector<Key>& keys, float at, Field field) {
    if (at <= keys.front().at) return keys.front().*field;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (at <= keys[i].at) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float f = b.at > a.at ? (at - a.at) / (b.at - a.at) : 1.0f;
            return a.*field + (b.*field - a.*field) * f;
        }
    return keys.back().*field;
}

// One animated property of one object, with its keys as [moment, value] pairs.
struct Curve {
    std::string path;
    const char* property;
    Value::Array keys;
};

// Every curve of the creature at the fractions `moments` of its clip (as a scene file
// times keys): the body as one widget, each limb as another, placed where the body carries it.
std::vector<Curve> Curves(const GameContent::SoundObjectSpec& creature, float x, float y,
                          const std::vector<float>& moments) {
    const Choreography& dance = Of(creature);
    const auto& rig = RigOf(creature);
    const auto limbs = LimbsOf(creature);
    const Point anchor = Local(rig.anchorX, rig.anchorY);
    // The order is fixed: the code below writes by index, the body at 0 to 4 and limb i from 5 + 5
    // * i, with the same five properties in the same order.
    std::vector<Curve> curves = {
        {"", "PositionX", {}}, {"", "PositionY", {}}, {"", "RotationZ", {}}, {"", "ScaleX", {}}, {"", "ScaleY", {}}};
    for (const auto* limb : limbs)
        for (const char* property : {"PositionX", "PositionY", "RotationZ", "ScaleX", "ScaleY"})
            curves.push_back({"Parts/" + std::string(limb->layer), property, {}});
    for (const float u : moments) {
        const auto key = [u](Curve& c, float value) { c.keys.emplace_back(Value::Array{u, value}); };
        float sx = 1, sy = 1, lift = 0, tilt = 0;
        // At reads the first key, so an empty list must not reach it; the values above are the
        // rest pose.
        if (!dance.body.empty()) {
            sx = At(dance.body, u, &BodyKey::sx);
            sy = At(dance.body, u, &BodyKey::sy);
            lift = At(dance.body, u, &BodyKey::lift);
            tilt = At(dance.body, u, &BodyKey::tilt);
        }
        // The anchor stays where it is (but for the lift): the centre goes where the
        // squashed and turned body puts it.
        const Point centre = Turned({-anchor.x * sx, -anchor.y * sy}, tilt);
        key(curves[0], x + anchor.x + centre.x);
        key(curves[1], y + anchor.y + lift + centre.y);
        key(curves[2], tilt);
        key(curves[3], sx);
        key(curves[4], sy);
        for (std::size_t i = 0; i < limbs.size(); ++i) {
            const Point q = Local(limbs[i]->pivotX, limbs[i]->pivotY);
            // Measured from the body's centre: squash and tilt are worked in, but x, y and lift
            // are not.
            const Point at = Turned({q.x * sx, q.y * sy}, tilt);
            // A limb without a key list gets one neutral key, so it only follows the body. The
            // reference keeps the chosen list alive for this pass.
            const auto& own = i < dance.limbs.size() ? dance.limbs[i] : std::vector<LimbKey>{{0, 0}};
            Curve* c = &curves[5 + 5 * i];
            key(c[0], at.x);
            key(c[1], at.y);
            // Angles add up: at 0.22 the bell tilts 14 and its clapper -10, so the clapper is
            // written as 4.
            key(c[2], tilt + At(own, u, &LimbKey::degrees));
            key(c[3], sx);
            key(c[4], sy * At(own, u, &LimbKey::sy));
        }
    }
    return curves;
}

Value Clip(const char* name, float length, std::vector<Curve> curves) {
    Value::Array list;
    for (auto& c : curves)
        list.emplace_back(Value::Object{{"path", c.path}, {"property", c.property}, {"keys", std::move(c.keys)}});
    return Value::Object{{"name", name}, {"length", length}, {"curves", std::move(list)}};
}

}  // namespace

Value Reaction(const GameContent::SoundObjectSpec& creature, float x, float y) {
    const Choreography& dance = Of(creature);
    std::vector<float> moments;
    for (const auto& k : dance.body) moments.push_back(k.at);
    for (const auto& limb : dance.limbs)
        for (const auto& k : limb) moments.push_back(k.at);
    // Every curve gets a key wherever the body or a limb has one, because a limb's values mix
    // both. Sorting comes first, as unique drops only neighbouring equals: the bell's 8 body and 9
    // clapper times share 0, 0.22 and 1, leaving 14.
    std::sort(moments.begin(), moments.end());
    moments.erase(std::unique(moments.begin(), moments.end()), moments.end());
    return Clip("Reaction", creature.ownClipSeconds, Curves(creature, x, y, moments));
}

// With scales 1 and no tilt the anchor cancels out, so the body lands exactly on (x, y).
Value Rest(const GameContent::SoundObjectSpec& creature, float x, float y) {
    return Clip("Rest", 1.0f, Curves(creature, x, y, {0.0f}));
}

Value Limbs(const GameContent::SoundObjectSpec& creature) {
    Value::Array children;
    const std::string name(creature.name);
    for (const auto* limb : LimbsOf(creature)) {
        // The same place Curves gives at rest. The sprite is centred on its pivot, so turning it
        // about its centre turns the limb about its joint.
        const Point at = Local(limb->pivotX, limb->pivotY);
        const std::string layer(limb->layer);
        children.emplace_back(Value::Object{
            {"name", layer},
            {"position", Value::Array{at.x, at.y}},
            {"components", Value::Array{Value::Object{{"type", "SpriteWidget"},
                                                      {"fields", Value::Object{{"atlas", "sprites/" + name},
                                                                               {"sprite", name + "_" + layer},
                                                                               {"pixelPerfect", true}}}}}}});
    }
    return children;
}

Value VoiceAt(const GameContent::SoundObjectSpec& creature) {
    const auto& rig = RigOf(creature);
    // The dog's (100, 134) becomes (10, -29), a fixed offset that does not follow the reaction.
    const Point at = Local(rig.voiceX, rig.voiceY);
    return Value::Array{at.x, at.y};
}

// Passed on as the rig has it, growing towards the right, the opposite sense to the tilt above.
float VoiceDegrees(const GameContent::SoundObjectSpec& creature) { return RigOf(creature).voiceDegrees; }

}  // namespace CreatureMotion
