#pragma once
// Something that dresses characters in skins by slot and id.
#include "engine/core/Behaviour.h"
#include "game/player/PlayerRecords.h"

namespace Kestrel {

class SkinChanger : public Engine::Behaviour {
public:
    virtual void Change(TypeEquipment typeEquipment, int id) = 0;
    virtual void Init() = 0;
};

}  // namespace Kestrel
