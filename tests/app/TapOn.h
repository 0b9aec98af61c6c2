#pragma once

#include "app/TapTarget.h"
#include "support/NetworkSteps.h"
#include "support/Taps.h"

#include <gtest/gtest.h>

#include <string>

namespace AppTesting {

// A finger's tap on the middle of the object at `path` where the screen shows it
// (`TapTarget`), on frames as long as the headless player's; a failure saying why when
// there is nothing there to tap.
inline ::testing::AssertionResult TapOn(Platform::Engine& engine, Platform::NullInput& input, const std::string& path) {
    const auto at = TapTarget::OnObject(engine, path);
    if (const auto* why = std::get_if<std::string>(&at)) return ::testing::AssertionFailure() << *why;
    Testing::Tap(engine, input, std::get<Platform::Vector2>(at), Testing::FRAME);
    return ::testing::AssertionSuccess();
}

}  // namespace AppTesting
