#pragma once
// The start-up loading screen: fills its bar to 90 % over `timeLoading` seconds while the master
// scene loads, then fills it and fades out once the content database is ready. The object stays
// for the whole run to handle returns from the background.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Engine::UI {
class CanvasGroup;
class Image;
}  // namespace Engine::UI

class AppOpenAdManager;

namespace Kestrel {

class LoadingStartManager final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::CanvasGroup> group;  // destroyed at the end of the fade
    Engine::Ref<Engine::UI::Image> imgLoading;
    float timeLoading = 5.0f;
    std::shared_ptr<Engine::AsyncOperation> loadSceneAsync;
    ::AppOpenAdManager* appOpenAdManager = nullptr;

    void LoadAppOpen();
    void LoadMasterLevel();
    void RunLoadingBar();
    Engine::Routine Init();
    Engine::Routine Fade();

    // Whether the loading screen is still up (tests, screenshots).
    bool LoadingScreenShown() const;

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    Engine::Tween barTween_;
};

}  // namespace Kestrel
