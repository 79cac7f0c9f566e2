#include "game/flow/LoadingStartManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/content/DatabaseManager.h"
#include "game/flow/SceneIndex.h"
#include "game/gameplay/GameplayManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/services/AppOpenAdManager.h"
#include "sdk/SdkServices.h"

namespace Kestrel {

void LoadingStartManager::Awake() {
    // The loading scene starts a run: a cold start for the app-open advertisements, also when a
    // game is started again in the same process.
    AppOpenAdManager::ResetInstance();
    appOpenAdManager = AppOpenAdManager::Instance();
}

void LoadingStartManager::Start() {
    LoadAppOpen();
    if (Engine::Application* app = Engine::Application::Current())
        app->Scenes().DontDestroyOnLoad(gameObject());
    LoadMasterLevel();
    RunLoadingBar();
}

void LoadingStartManager::LoadAppOpen() {
    CorvidTeam::Sdk::IAppOpenAds* sdk = CorvidTeam::Sdk::SdkServices::Instance().appOpenAds.get();
    if (!sdk || !appOpenAdManager) return;
    ::AppOpenAdManager* manager = appOpenAdManager;
    sdk->Initialize([manager] { manager->LoadAd(); });
}

void LoadingStartManager::LoadMasterLevel() {
    if (Engine::Application* app = Engine::Application::Current())
        loadSceneAsync = app->Scenes().LoadSceneAsync(Scenes::MASTER_SCENE, Engine::LoadSceneMode::Single);
}

void LoadingStartManager::RunLoadingBar() {
    if (!imgLoading) return;
    Engine::UI::Image* bar = imgLoading.Get();
    barTween_ = Engine::Tween::To([bar] { return bar->fillAmount; }, [bar](float f) { bar->fillAmount = f; },
                                  0.9f, timeLoading)
                    .SetEase(Engine::Ease::OutQuint)
                    .SetTarget(bar)
                    .OnComplete([this] { StartCoroutine(Init()); });
}

Engine::Routine LoadingStartManager::Init() {
    while (!Zik::DatabaseManager::Instance() || !Zik::DatabaseManager::Instance()->IsInitialzed)
        co_await Engine::NextFrame{};
    StartCoroutine(Fade());
}

Engine::Routine LoadingStartManager::Fade() {
    while (loadSceneAsync && !loadSceneAsync->isDone) co_await Engine::NextFrame{};
    if (imgLoading) {
        Engine::UI::Image* bar = imgLoading.Get();
        Engine::Tween::To([bar] { return bar->fillAmount; }, [bar](float f) { bar->fillAmount = f; }, 1.0f,
                          0.1f)
            .SetTarget(bar);
    }
    if (group) {
        Engine::UI::CanvasGroup* g = group.Get();
        Engine::Tween::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0.0f, 0.2f)
            .SetTarget(g)
            .OnComplete([g] { Engine::Object::Destroy(g->gameObject()); });
    }
}

bool LoadingStartManager::LoadingScreenShown() const {
    return group && group->gameObject()->activeInHierarchy();
}

void LoadingStartManager::OnApplicationPause(bool paused) {
    // Going to the background changes nothing; coming back may show an app-open advertisement,
    // unless the game has just shown a full-screen one of its own, or a battle is on: the player
    // comes back to its pause screen, not to an advertisement over it.
    if (paused || !appOpenAdManager) return;
    const bool inBattle = Zik::GameplayManager::Instance() && Zik::GameplayManager::Instance()->InBattle();
    if (appOpenAdManager->IsShowAds && Zik::PlayerDataManager::Instance() && !inBattle)
        appOpenAdManager->ShowAdIfAvailable();
    appOpenAdManager->IsShowAds = true;
}

}  // namespace Kestrel
