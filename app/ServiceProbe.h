#pragma once

#include <chrono>

namespace Platform {
class Engine;
}

// Whether the maker's service answers its connectivity probe within `limit` of real time,
// asked before the first scene loads (the engine steps without time passing meanwhile), so
// that a headless run can choose between the online and the offline road's script.
[[nodiscard]] bool ServiceAnswers(Platform::Engine& engine, std::chrono::milliseconds limit);
