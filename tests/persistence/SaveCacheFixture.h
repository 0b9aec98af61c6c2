/*
 * Gives the save cache tests an app manager on a test engine and helpers that write and read files
 * in the engine's data directory. File names are passed with their leading slash, as PimSaveCache
 * returns them, and are appended to the directory as they are.
 */
#pragma once

#include "core/KelvoSerialization.h"
#include "core/PimApp.h"
#include "persistence/PimSaveCache.h"
#include "support/EngineFixture.h"

// An engine with an app manager in debug mode; files are read back as the app wrote them.
class SaveCacheFixture : public Testing::EngineFixture {
protected:
    using PimApp = Kelvo::Framework::Managers::PimApp;
    using PimSaveCache = Kelvo::Framework::Managers::PimSaveCache;
    using GameSessionData = Kelvo::Framework::Web::GameSessionData;
    using ReportSessionsData = Kelvo::Framework::Web::ReportSessionsData;

    PimApp& app = MakeApp();

    PimApp& MakeApp() {
        auto& a = engine.CreateObject("PimApp").AddComponent<PimApp>();
        a.debug = true;
        return a;
    }
    std::string Path(const std::string& name) { return engine.storage().persistentDataPath() + name; }
    std::optional<std::string> File(const std::string& name) { return engine.storage().ReadAllText(Path(name)); }
    // A failed write marks the test as failed but returns from this helper alone, so the calling
    // test goes on.
    void Put(const std::string& name, const std::string& text) {
        ASSERT_TRUE(engine.storage().WriteAllText(Path(name), text));
    }
    // A missing file throws here instead of giving an empty list, so absence has to be checked
    // with File.
    ReportSessionsData Sessions(const std::string& name) {
        return Kelvo::Framework::Utils::KelvoSerialization::FromJson<ReportSessionsData>(File(name).value()).value();
    }
    // The save text is plain ASCII, so saveBytes adds twice that number to the size counted in
    // UTF-16.
    static GameSessionData Session(const std::string& player, const std::string& tag, std::size_t saveBytes = 10) {
        GameSessionData s;
        s.player_id = player;
        s.game_id = 5;
        s.game_info = std::vector<std::string>{tag};
        s.game_data = std::string(saveBytes, 'x');
        s.date_start = s.date_end = "2024-03-05 07:08:09";
        s.user_agent = "test OS";
        return s;
    }
};
