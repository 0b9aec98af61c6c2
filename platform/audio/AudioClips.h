#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/http/BackgroundWork.h"
#include "platform/signal/Connection.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

class Engine;

// The engine's sound files as clips: one clip a file, shared by every object and scene
// file that names it. Its figures are read at once, its samples only when a source first
// plays it, on a worker thread so that no frame waits: until they are in, the clip plays
// silence and its sources count as playing, from the clip's start.
class AudioClips {
public:
    static constexpr const char* NO_SUCH_SOUND = "no such sound resource";

    explicit AudioClips(Engine& engine);
    AudioClips(const AudioClips&) = delete;
    AudioClips& operator=(const AudioClips&) = delete;
    ~AudioClips();

    [[nodiscard]] static AudioClips& Of(Engine& engine);

    // The clip of a sound resource by name without extension ("sounds/dog"); none with
    // `error` set: NO_SUCH_SOUND, or why its figures do not read.
    [[nodiscard]] std::shared_ptr<AudioClip> Get(std::string_view name, std::string& error);
    // Starts reading a file's clip that is unread; a clip that does not read is logged as
    // an error and stays silent.
    void Prepare(const std::shared_ptr<AudioClip>& clip);
    // Blocks until every clip being read is in (tests, headless runs).
    void Finish();

private:
    void TakeFinished();

    Engine& _engine;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> _byName;  // as asked for
    std::map<std::filesystem::path, std::shared_ptr<AudioClip>> _byFile;
    Http::BackgroundWork _reading;
    Connection _poll;
};

}  // namespace Platform
