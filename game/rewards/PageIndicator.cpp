#include "game/rewards/PageIndicator.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace Kestrel::UI::Shop {

void PageIndicator::Setup(bool isActiveTab) {
    current_ = isActiveTab;
    if (imgIcon) imgIcon->color = listSprTab[isActiveTab ? 0 : 1];
    // The current page's dot is a little larger.
    transform()->SetLocalScale(isActiveTab ? Engine::Vector3{1.25f, 1.25f, 1} : Engine::Vector3{1, 1, 1});
}

}  // namespace Kestrel::UI::Shop
