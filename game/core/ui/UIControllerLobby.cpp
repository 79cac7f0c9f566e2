// The hub's operations that open the lobby's own screens.
#include "game/core/ui/UIController.h"
#include "game/lobby/UISetting.h"

namespace Kestrel::UI {

void UIController::OpenSettings() {
    if (uiSetting) uiSetting->Show(true, true);
}

}  // namespace Kestrel::UI
