#include "game/util/FpsCounter.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace Kestrel::Utilities {

void FpsCounter::Update() {
    if (m_timeCounter < m_refreshTime) {
        // Real frame time: the rate is of frames drawn, also while the game is paused.
        m_timeCounter += Engine::Time::unscaledDeltaTime();
        ++m_frameCounter;
    } else {
        m_lastFramerate = static_cast<float>(m_frameCounter) / m_timeCounter;
        m_frameCounter = 0;
        m_timeCounter = 0;
    }
    if (Engine::UI::Text* text = fpsCounter.Get()) text->SetText(fmt::format("{}", m_lastFramerate));
}

}  // namespace Kestrel::Utilities
