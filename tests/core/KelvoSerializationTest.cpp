/*
 * Checks the conversion between records and JSON text at its edges. A missing record and an empty
 * text stand for each other, while an empty object is a real record with default values. Text that
 * can't be read as the wanted record throws.
 */
#include "core/KelvoSerialization.h"
#include "records/PimAppRecords.h"

#include <gtest/gtest.h>

namespace {

using Kelvo::Framework::Utils::KelvoSerialization;
using Kelvo::Framework::Web::GameData;
using Kelvo::Framework::Web::PlayerData;
using Kelvo::Framework::Web::TrophiesData;
using Platform::Json::JsonError;

TEST(KelvoSerialization, NoRecordIsAnEmptyText) {
    EXPECT_EQ(KelvoSerialization::ToJson(std::optional<GameData>()), "");
    EXPECT_EQ(KelvoSerialization::ToJson(std::optional<GameData>(GameData("x", "d"))),
              KelvoSerialization::ToJson(GameData("x", "d")));
}

TEST(KelvoSerialization, EmptyTextIsNoRecordAndAnEmptyObjectAllDefaults) {
    EXPECT_EQ(KelvoSerialization::FromJson<PlayerData>(""), std::nullopt);
    EXPECT_EQ(KelvoSerialization::FromJson<PlayerData>("{}"), PlayerData());
}

TEST(KelvoSerialization, TextThatIsNotJsonIsAnErrorForTheCallerToCatch) {
    EXPECT_THROW((void)KelvoSerialization::FromJson<TrophiesData>("<html>502</html>"), JsonError);
    // This is well-formed JSON, but a word where the record expects another type throws the same
    // error as text that isn't JSON.
    EXPECT_THROW((void)KelvoSerialization::FromJson<TrophiesData>(R"({"trophies":"many"})"), JsonError);
}

TEST(KelvoSerialization, RecordsComeBackAsTheyWent) {
    PlayerData player("5", "Марко");
    player.edad = "8";
    EXPECT_EQ(KelvoSerialization::FromJson<PlayerData>(KelvoSerialization::ToJson(player)), player);
}

}  // namespace
