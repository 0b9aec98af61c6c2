/*
 * Checks that the plugin bridge keeps the logged-in user's session as one opaque text in a file
 * that outlasts the engine. Each test starts a run over the fixture's data directory, then stores
 * and reads through static calls, so an engine must be alive around them. No stored session and a
 * stored empty text are different results.
 */
#include "core/PimAppPluginBridge.h"

#include "core/KelvoSerialization.h"
#include "core/PimApp.h"
#include "platform/android/AndroidException.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace Kelvo::Framework::Managers;
using Kelvo::Framework::Utils::KelvoSerialization;

namespace {

// Binary mode keeps line endings as they are on disk, so the comparison is exact.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

class PimAppPluginBridgeTest : public ::testing::Test {
protected:
    Testing::TempDir dataDir;
    Testing::TempDir resourceDir;

    // One app run: an engine over the same persistent data directory.
    [[nodiscard]] std::unique_ptr<Platform::Engine> Run() const {
        return std::make_unique<Platform::Engine>(Platform::EngineConfig{dataDir.path(), resourceDir.path()});
    }
};

TEST_F(PimAppPluginBridgeTest, TheActiveSessionOutlivesTheRun) {
    {
        // The inner block destroys the first engine before the second is made, so the session can
        // only come back from the data directory.
        auto first = Run();
        EXPECT_FALSE(PimAppPluginBridge::GetLoggedUserInfo().has_value());
        PimApp::PlayerData player("42", "Ana");
        player.edad = "7";
        const PimApp::LoggedUserData session(player, "2024-03-05 07:08:09");
        PimAppPluginBridge::SetLoggedUserInfo(KelvoSerialization::ToJson(session));
    }
    auto second = Run();
    const auto stored = PimAppPluginBridge::GetLoggedUserInfo();
    ASSERT_TRUE(stored.has_value());
    const auto session = KelvoSerialization::FromJson<PimApp::LoggedUserData>(*stored);
    ASSERT_TRUE(session.has_value() && session->playerData.has_value());
    EXPECT_EQ(session->playerData->username, "Ana");
    EXPECT_EQ(session->date_lastLogin, "2024-03-05 07:08:09");
    // Stored whole and unchanged, where the plugin keeps it.
    EXPECT_EQ(FileText(dataDir.path() / "pimapp-plugin-session.txt"), *stored);
}

TEST_F(PimAppPluginBridgeTest, TheTextComesBackUnchangedAndAnEmptyOneIsKeptAsEmpty) {
    auto run = Run();
    // The middle text contains a zero byte and needs its explicit length of 2; built from the bare
    // literal it would be empty. The last case must come back as an empty text, not as no value.
    for (const std::string& text : {std::string("{\"a\":\"ñ 😀\"}\n"), std::string("\0x", 2), std::string()}) {
        PimAppPluginBridge::SetLoggedUserInfo(text);
        EXPECT_EQ(PimAppPluginBridge::GetLoggedUserInfo(), text);
    }
}

TEST_F(PimAppPluginBridgeTest, AFailedStoreRaisesAnErrorAndKeepsThePreviousSession) {
    auto run = Run();
    PimAppPluginBridge::SetLoggedUserInfo("previous");
    // The limit lets the write begin but not finish, so a store that overwrote the old session in
    // place would lose it.
    run->storage().SimulateDiskFullAfter(3);
    EXPECT_THROW(PimAppPluginBridge::SetLoggedUserInfo("a longer new session"), Platform::Android::AndroidException);
    run->storage().SimulateDiskFullAfter(std::nullopt);
    EXPECT_EQ(PimAppPluginBridge::GetLoggedUserInfo(), "previous");
}
