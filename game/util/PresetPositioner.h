/*
 * SetPosition captures the object's current placement into the preset fields, and OnEnable writes
 * them back.
 */
#pragma once
// Puts its object at an authored position, rotation and scale whenever it is enabled.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Kestrel::Utilities {

class PresetPositioner : public Engine::Behaviour {
public:
    Engine::Vector3 presetPosition{};
    Engine::Quaternion presetRotation{};
    Engine::Vector3 presetScale{1, 1, 1};
    // While false, enabling leaves the transform alone; SetPosition does not turn it on.
    bool canSet = false;
    // Chooses parent or world space for both capture and restore, so changing it in between makes
    // the stored position and rotation mean something else.
    bool isLocally = true;

    void SetPosition() {
        presetPosition = isLocally ? transform()->localPosition() : transform()->position();
        presetRotation = Engine::Quaternion::Euler(isLocally ? transform()->localEulerAngles()
                                                             : transform()->eulerAngles());
        // Scale is local in both modes, matching the restore.
        presetScale = transform()->localScale();
    }

protected:
    void OnEnable() override {
        if (!canSet) return;
        if (isLocally) {
            transform()->SetLocalPosition(presetPosition);
            transform()->SetLocalEulerAngles(presetRotation.EulerAngles());
        } else {
            transform()->SetPosition(presetPosition);
            transform()->SetEulerAngles(presetRotation.EulerAngles());
        }
        transform()->SetLocalScale(presetScale);
    }
};

}  // namespace Kestrel::Utilities
