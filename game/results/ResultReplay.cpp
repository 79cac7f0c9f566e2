/*
 * Starts the replay of the recorded battle, or reports the reason it could not start; the empty
 * optional stands for success.
 */
#include "game/results/ResultReplay.h"

#include <optional>
#include <string>

#include "game/core/ui/PopupDialogCanvas.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/replay/ReplayViewer.h"

namespace Kestrel::UI {

bool ResultReplay::WatchLastBattle(const Zik::GameplayManager* gm, Zik::ReplayViewer* viewer,
                                   std::function<void()> leave, std::function<void()> back) {
    std::optional<std::string> why;
    // The pointers are tested before the recorder is touched, and an unfinished recording is
    // refused without calling either callback.
    if (!gm || !viewer || !gm->Recorder().Finished())
        why = "There is no battle to watch.";
    else
        why = viewer->Watch(gm->Recorder().Recording(), std::move(leave), std::move(back));
    if (!why) return true;
    if (auto* dialog = PopupDialogCanvas::Instance()) dialog->Show(*why);
    return false;
}

}  // namespace Kestrel::UI
