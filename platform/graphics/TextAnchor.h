#pragma once

namespace Platform {

// Where a label's lines sit in its box.
enum class TextAnchor { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, LowerCenter };

}  // namespace Platform
