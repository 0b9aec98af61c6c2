/*
 * Hands over the gathered text and keys by swapping in empty ones, so each is delivered once; the
 * composition is left alone.
 */
#include "platform/toolkit/TextInput.h"

#include "platform/engine/Engine.h"

#include <utility>

namespace Platform::Toolkit {

TextInput& TextInput::Of(Engine& engine) { return engine.services().Get<TextInput>(); }

std::string TextInput::TakeTyped() { return std::exchange(_typed, {}); }

std::vector<EditKey> TextInput::TakeKeys() { return std::exchange(_keys, {}); }

}  // namespace Platform::Toolkit
