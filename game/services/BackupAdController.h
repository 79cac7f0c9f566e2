#pragma once
// Placeholder behaviour of the service layer, kept so scenes that name it still build.
#include "engine/core/Behaviour.h"

namespace Nimbo::Sdk::Services::Ads {

class BackupAdController final : public Engine::Behaviour {};

}  // namespace Nimbo::Sdk::Services::Ads
