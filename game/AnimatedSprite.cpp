/*
 * Steps a position through Frames on scaled time and shows the sprite name that entry points at.
 * OnSceneStart has to run before playback can do anything, as it fetches the widget IsValid asks
 * for and works out the seconds per frame. Play, Stop and the frame step all show their sprite
 * through ShowFrame.
 */
#include "game/AnimatedSprite.h"

#include "platform/engine/Engine.h"

using namespace Platform;

void AnimatedSprite::OnSceneStart() {
    _uiSprite = gameObject().GetComponent<SpriteWidget>();
    _rate = FPS >= 1 ? 1.0f / static_cast<float>(FPS) : 0.0f;
    if (SpriteNames.empty() || Frames.empty())
        engine().log().Warning(
            "Either SpriteNames or Frames is missing data. The script will not display any animation.");
    if (PlayOnStart) Play();
}

bool AnimatedSprite::IsValid() const { return !SpriteNames.empty() && !Frames.empty() && FPS >= 1 && _uiSprite; }

void AnimatedSprite::Play() {
    if (!IsValid()) return;
    _active = true;
    _position = 0;
    ShowFrame(0);
}

void AnimatedSprite::Stop() {
    if (!IsValid()) return;
    _active = false;
    _position = 0;
    ShowFrame(0);
}

void AnimatedSprite::ShowFrame(int position) {
    const int index = Frames[static_cast<std::size_t>(position)];
    // The entries of Frames are plain data, so an index outside SpriteNames is logged and the
    // widget keeps the sprite it had.
    if (index < 0 || index >= static_cast<int>(SpriteNames.size())) {
        engine().log().Error("AnimatedSprite '" + gameObject().name() + "': frame " + std::to_string(position) +
                             " names sprite " + std::to_string(index) + " of " + std::to_string(SpriteNames.size()));
        return;
    }
    const std::string& name = SpriteNames[static_cast<std::size_t>(index)];
    if (!_uiSprite->SetSpriteName(name))
        engine().log().Error("AnimatedSprite '" + gameObject().name() + "': no sprite '" + name + "' in the atlas");
}

void AnimatedSprite::OnFrame() {
    if (!_active || !IsValid()) return;
    _delta += engine().time().deltaTime;
    if (!(_delta > _rate)) return;
    // The surplus is kept: at 10 FPS a sum of 0.13 changes the sprite and leaves 0.03 towards the
    // next change.
    _delta = _rate > 0.0f ? _delta - _rate : 0.0f;
    ++_position;
    if (_position >= static_cast<int>(Frames.size())) {
        _position = 0;
        _active = Loop;
        // Without Loop the last sprite stays on show, although the position is already back at 0.
        if (!Loop) return;
    }
    ShowFrame(_position);
    if (PixelPerfect) _uiSprite->MakePixelPerfect();
}
