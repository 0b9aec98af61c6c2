#pragma once

#include "platform/graphics/Texture2D.h"

#include <gtest/gtest.h>

#include <string>

namespace Testing {

// Whether `picture` looks like the reference tests/app/pictures/<name>.png: the same size,
// and no more than MAX_DIFFERENT_PIXELS of its pixels with a channel off by more than
// CHANNEL_TOLERANCE (fonts and filtering may round a little differently elsewhere). On a
// difference, or without a reference, the picture is written beside it as
// <name>.new.png for review; copied over the reference, it becomes the new one.
::testing::AssertionResult LooksLikeReference(const Platform::Texture2D& picture, const std::string& name);

inline constexpr int CHANNEL_TOLERANCE = 24;
inline constexpr double MAX_DIFFERENT_PIXELS = 0.002;

}  // namespace Testing
