/*
 * Assembles the master scene in code and links its long-lived objects by pointer. Popup and sound
 * templates are registered first, then the player store and the content database are created on
 * one shared object. The lobby camera and the screen hub follow, because the lobby builders draw
 * through the one and fill in the other. The game manager comes last, since it receives both.
 * Player start-up is not run here: it is left with the database as a callback.
 */
#include "game/flow/MasterSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Camera.h"
#include "game/content/DatabaseManager.h"
#include "game/content/import/OwnSongLibrary.h"
#include "game/core/SceneContext.h"
#include "game/core/SoundManager.h"
#include "game/core/TemplateStorage.h"
#include "game/core/ui/PopupDialogCanvas.h"
#include "game/core/ui/UiFactory.h"
#include "game/core/ui/WaitingCanvas.h"
#include "game/flow/GameManager.h"
#include "game/flow/MasterSceneParts.h"
#include "game/flow/UIController.h"
#include "game/player/PlayerDataManager.h"
#include "game/services/HouseAdPresenter.h"
#include "game/services/PopupNoInternet.h"
#include "game/services/ServiceObjects.h"
#include "sdk/SdkServices.h"

namespace Kestrel::Scenes {

using namespace UiFactory;

namespace {
// The full-screen overlay that covers switches between lobby and battle.
Engine::UI::CanvasGroup* BuildLoadingOverlay() {
    // Order 800 decides which canvases this overlay covers, so a canvas that must show during a
    // switch needs a higher one.
    auto* canvas = MakeCanvas("LoadingOverlay", 800);
    auto* group = canvas->AddComponent<Engine::UI::CanvasGroup>();
    auto* bg = AddImage(canvas, Palette::BackgroundDeep);
    bg->gradient = Engine::Fill::Kind::Vertical;
    bg->gradientColor = Engine::Color::Hex(0x2A1A5E);
    auto* title = MakeBox(canvas->transform(), "Title", {0.5f, 0.45f}, {0, 0}, {1000, 200});
    AddText(title, "KESTREL", 150, Palette::Gold)->SetOutline(8);
    auto* caption = MakeBox(canvas->transform(), "Caption", {0.5f, 0.45f}, {0, 150}, {900, 70});
    AddText(caption, "Get ready...", 48, Palette::TextDim, Engine::UI::TextAnchor::MiddleCenter, false);
    // The overlay starts both transparent and inactive, so showing it takes two steps: activate
    // the object and raise the group's alpha. Raising alpha alone shows nothing.
    group->alpha = 0;
    canvas->SetActive(false);
    return group;
}

// The popup component sits on the root, which stays active, and only the Panel child is switched
// off. Deactivating the root instead would switch the component off along with its picture.
void BuildNoInternetWatchdog() {
    auto* root = MakeCanvas("PopupNoInternet", UI::PopupNoInternet::SORTING_ORDER);
    root->AddComponent<UI::PopupNoInternet>();
    auto* panel = MakeFill(root->transform(), "Panel");
    AddImage(panel, Engine::Color(0, 0, 0, 0.75f));
    // The box is a child of the dimming panel, so a single SetActive on the panel shows or hides
    // both.
    auto* box = MakeBox(panel->transform(), "Box", {0.5f, 0.5f}, {0, 0}, {860, 460});
    AddPanel(box);
    auto* title = MakeBox(box->transform(), "Title", {0.5f, 0.5f}, {0, -130}, {780, 100});
    AddText(title, std::string(UI::PopupNoInternet::TEXT_TITLE), 64, Palette::Gold)->SetOutline(4);
    auto* text = MakeBox(box->transform(), "Text", {0.5f, 0.5f}, {0, 50}, {780, 220});
    AddText(text, std::string(UI::PopupNoInternet::TEXT_BODY), 42, Palette::TextMain,
            Engine::UI::TextAnchor::MiddleCenter, false);
    panel->SetActive(false);
}
}  // namespace

// Paths and run options come from SceneContext::Current(), so the context has to be filled in
// before this call.
void BuildMasterScene(Engine::Scene&) {
    const SceneContext& context = SceneContext::Current();
    UI::WaitingCanvas::RegisterTemplate();
    UI::PopupDialogCanvas::RegisterTemplate();
    SoundManager::RegisterTemplate(context.assetsDir.string());

    auto* storage = Engine::GameObject::Create("TemplateStorage");
    storage->AddComponent<TemplateStorage>();

    auto* data = Engine::GameObject::Create("Data");
    auto* player = data->AddComponent<Zik::PlayerDataManager>();
    auto* database = data->AddComponent<Zik::DatabaseManager>();
    // The player's own songs live in the data directory; a run on an in-memory store has none.
    database->LoadContent(context.assetsDir, context.dataDir.empty()
                                                 ? std::filesystem::path()
                                                 : context.dataDir / Import::OwnSongLibrary::FOLDER);
    // LoadContent has to come before the spin count is read below, because that number is taken
    // from the database's wheel data at this point.
    database->extraStartupDelaySeconds = context.databaseExtraDelay;
    // The wheel's daily advertisement turns are the player store's default for the count left.
    player->numberSpinDaily = database->dataLuckyWheel.NumberSpinDaily;
    // Both live on the same object, so the store is there whenever the database starts.
    database->startPlayer = [player, database] {
        // The player's own songs are theirs from the start.
        for (const auto& [id, song] : database->ownSongsDictionary)
            if (!player->GetSongData(id).IsOwned) player->UnlockSongData(id);
        // This body runs when startPlayer is called, not while the scene is being built. It
        // captures two raw pointers, so both components must outlive the callback. Songs already
        // owned are skipped, so repeated starts do not unlock them again, and the result of Init
        // goes back to the caller.
        return player->Init();
    };

    auto* cameraObject = Engine::GameObject::Create("LobbyCamera");
    auto* lobbyCamera = cameraObject->AddComponent<Engine::UI::Camera>();

    auto* hubObject = Engine::GameObject::Create("UIController");
    auto* hub = hubObject->AddComponent<UI::UIController>();
    // The builders below receive the hub with its loading overlay already set.
    hub->loading = BuildLoadingOverlay();

    BuildLobbySide(*hub, lobbyCamera);
    BuildNoInternetWatchdog();
    ServiceObjects::Build();
    // A window shows advertisements as our house overlay; headless runs close them by themselves.
    if (!context.headless)
        CorvidTeam::Sdk::SdkServices::Instance().SetAdPresenter(std::make_shared<HouseAdPresenter>());

    auto* entry = Engine::GameObject::Create("GameManager");
    // The fields are filled after AddComponent returns, so the component's constructor cannot use
    // them.
    auto* game = entry->AddComponent<Zik::GameManager>();
    game->keepLogOn = Engine::Log::Enabled();
    game->LobbyCamera = lobbyCamera;
    game->uiController = hub;
    // Hub and game now point at each other, so neither may be used after the other is destroyed.
    hub->game = game;
}

}  // namespace Kestrel::Scenes
