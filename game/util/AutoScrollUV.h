#pragma once
// Scrolls the picture of the image on its object at a steady speed (picture units per second,
// game time), for moving backdrops. The offset keeps growing; the image repeats the picture.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Image;
}

namespace Kestrel::Utilities {

class AutoScrollUV : public Engine::Behaviour {
public:
    // An image has one picture: slot 0 and "_MainTex" name it; anything else scrolls nothing.
    int targetMaterialSlot = 0;
    std::string propertyName = "_MainTex";
    Engine::Vector2 scrollSpeed{};

    Engine::Vector2 offset() const { return offset_; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::UI::Image> rend;
    Engine::Vector2 offset_{};
};

}  // namespace Kestrel::Utilities
