#pragma once

#include "platform/json/JsonFields.h"

#include <vector>

namespace PimAppExamples {

struct LevelProgress {
    int collectedStars = 0;
    int bestScore = 0;
    float bestTime = 0.0f;
    bool unlocked = false;

    bool operator==(const LevelProgress&) const = default;
    PIM_JSON_FIELDS(LevelProgress, collectedStars, bestScore, bestTime, unlocked)
};

// An example game's own progress record: what it hands the platform layer as its save text.
struct GameProgress {
    std::vector<LevelProgress> levelProgressList;

    GameProgress() { levelProgressList.reserve(5); }
    bool operator==(const GameProgress& other) const { return levelProgressList == other.levelProgressList; }
    PIM_JSON_FIELDS(GameProgress, levelProgressList)
};

}  // namespace PimAppExamples
