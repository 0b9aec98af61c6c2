#pragma once

#include "platform/engine/Behaviour.h"

// Marks an object that carries a particle effect; it has no behaviour of its own.
class ParticleScript : public Platform::Behaviour {};
