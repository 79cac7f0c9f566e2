#pragma once
// Placeholder behaviour of the service layer, kept so scenes that name it still build.
#include "engine/core/Behaviour.h"

class LegacyAdController final : public Engine::Behaviour {};
