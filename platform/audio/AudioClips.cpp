/*
 * Gives out one shared clip per sound file and fills it in the background. Get looks up the asked
 * name, then the resolved path, and reads the figures only when both are new. Prepare has the file
 * decoded into a separate clip, whose contents a completion step moves into the shared one. Both
 * the frame poller and Finish go through TakeFinished to run those completions.
 */
#include "platform/audio/AudioClips.h"

#include "platform/audio/AudioFile.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/Resources.h"

namespace Platform {

AudioClips::AudioClips(Engine& engine) : _engine(engine) {
    _poll = engine.AddFramePoller([this] { TakeFinished(); });
}

AudioClips::~AudioClips() = default;

AudioClips& AudioClips::Of(Engine& engine) { return engine.services().Get<AudioClips>(); }

std::shared_ptr<AudioClip> AudioClips::Get(std::string_view name, std::string& error) {
    if (const auto known = _byName.find(name); known != _byName.end()) return known->second;
    const auto path = _engine.resources().Resolve(name, {".wav", ".flac", ".ogg"});
    if (!path) {
        error = NO_SUCH_SOUND;
        return nullptr;
    }
    // Two names that resolve to one path meet here and share the clip. A failed file leaves no
    // entry in either map, so the next Get tries it again.
    auto& clip = _byFile[*path];
    if (!clip) {
        const auto figures = AudioFile::ReadFigures(*path, error);
        if (!figures) {
            _byFile.erase(*path);
            return nullptr;
        }
        clip = std::make_shared<AudioClip>(path->stem().string(), *figures, *path);
    }
    _byName.emplace(name, clip);
    return clip;
}

void AudioClips::Prepare(const std::shared_ptr<AudioClip>& clip) {
    // Playing a clip again while it is being read, or after it failed, starts no second read.
    if (!clip || clip->state() != AudioClip::State::Unread) return;
    clip->_state = AudioClip::State::Reading;
    struct Reading {
        std::shared_ptr<AudioClip> read;
        std::string error;
    };
    auto reading = std::make_shared<Reading>();
    // The work writes only to the holder that both lambdas share; the clip itself changes in the
    // second one, which also keeps it alive until then.
    _reading.Start([reading, file = clip->file()] { reading->read = AudioFile::Read(file, reading->error); },
                   [this, reading, clip] {
                       if (reading->read) {
                           clip->Take(std::move(*reading->read));
                           return;
                       }
                       clip->_state = AudioClip::State::Unreadable;
                       _engine.log().Error("Audio clip '" + clip->file().string() +
                                           "' couldn't be loaded: " + reading->error);
                   });
}

void AudioClips::Finish() {
    while (_reading.busy()) {
        _reading.WaitForEnding(std::chrono::milliseconds(100));
        TakeFinished();
    }
}

void AudioClips::TakeFinished() {
    if (_reading.busy()) _reading.RunFinished();
}

}  // namespace Platform
