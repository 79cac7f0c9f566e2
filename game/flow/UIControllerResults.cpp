// The screen hub's operations for the battle's result screens.
#include "game/flow/UIController.h"
#include "game/results/UiLose.h"
#include "game/results/UiWin.h"

namespace Kestrel::UI {

void UIController::OpenUiLose(const std::string& /*songId*/, Database::Difficult /*diff*/) {
    if (uiLose) uiLose->Show(true, true);
}

void UIController::OpenUiWin(const std::string& songId, Database::Difficult diff) {
    if (!uiWin) return;
    uiWin->Show(true, true);
    uiWin->Init(songId, diff);
}

}  // namespace Kestrel::UI
