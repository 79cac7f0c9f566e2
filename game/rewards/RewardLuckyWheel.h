#pragma once
// The label of one wheel slot: a coin icon and the amount for gold prizes, an authored picture
// and text for the others. Icon and amount stay upright while the disc turns.
#include "engine/core/Behaviour.h"

namespace Engine {
class Transform;
}
namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Kestrel {

struct DataRewardLuckyWheel;

class RewardLuckyWheel final : public Engine::Behaviour {
public:
    Engine::UI::Image* iconReward = nullptr;
    Engine::UI::Text* txtNumberCoin = nullptr;

    void Init(const DataRewardLuckyWheel& data);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void CacheTransforms();
    Engine::Transform* transIcon = nullptr;
    Engine::Transform* tranNumberCoin = nullptr;
};

}  // namespace Kestrel
