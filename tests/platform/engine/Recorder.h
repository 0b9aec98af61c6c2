/*
 * Provides a behaviour that turns its notifications into text, so that tests can compare a whole
 * sequence with an expected list.
 */
#pragma once

#include "platform/engine/Engine.h"

#include <string>
#include <vector>

// Writes every notification it gets into a shared journal as "<label>:<notification>".
class Recorder : public Platform::Behaviour {
public:
    Recorder(std::vector<std::string>& journal, std::string label) : _journal(journal), _label(std::move(label)) {}

    void OnCreated() override { Note("created"); }
    void OnActivated() override { Note("activated"); }
    void OnDeactivated() override { Note("deactivated"); }
    void OnSceneStart() override { Note("start"); }
    void OnFrame() override {
        Note("frame");
        // Runs after the entry is written, so a hook that throws or destroys objects still leaves
        // its frame in the journal.
        if (onFrame) onFrame();
    }
    void OnObjectDestroyed() override { Note("destroyed"); }
    void OnAppPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnAppQuit() override { Note("quit"); }

    std::function<void()> onFrame;

private:
    void Note(const std::string& what) { _journal.push_back(_label + ":" + what); }
    // Held by reference, so the entries of several recorders interleave in the order they
    // happened.
    std::vector<std::string>& _journal;
    std::string _label;
};
