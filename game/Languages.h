#pragma once

#include "platform/engine/Behaviour.h"

// Marks the object that holds the language buttons; it has no behaviour of its own.
class Languages : public Platform::Behaviour {};
