#pragma once
// Writes the measured frame rate into a label, refreshed every half second.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Text;
}

namespace Kestrel::Utilities {

class FpsCounter : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::Text> fpsCounter;
    float m_refreshTime = 0.5f;

    float lastFramerate() const { return m_lastFramerate; }

protected:
    void Update() override;

private:
    int m_frameCounter = 0;
    float m_timeCounter = 0;
    float m_lastFramerate = 0;
};

}  // namespace Kestrel::Utilities
