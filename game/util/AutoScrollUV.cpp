/*
 * Moves an image's picture by adding speed times game time to a running offset, which Start takes
 * over from the image.
 */
#include "game/util/AutoScrollUV.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace Kestrel::Utilities {

void AutoScrollUV::Start() {
    rend = Engine::Ref<Engine::UI::Image>(GetComponent<Engine::UI::Image>());
    if (rend && (targetMaterialSlot != 0 || propertyName != "_MainTex")) {
        Engine::Log::Warningf("AutoScrollUV", "{}: an image has no picture slot {} \"{}\"; nothing scrolls",
                              gameObject()->name(), targetMaterialSlot, propertyName);
        // Dropping the reference makes Update return early on each frame.
        rend = {};
    }
    if (Engine::UI::Image* image = rend.Get()) offset_ = image->uvOffset;
}

void AutoScrollUV::Update() {
    Engine::UI::Image* image = rend.Get();
    if (!image) return;
    // A speed of 0.5 adds 1 over two seconds.
    offset_ += scrollSpeed * Engine::Time::deltaTime();
    image->uvOffset = offset_;
}

}  // namespace Kestrel::Utilities
