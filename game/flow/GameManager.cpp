/*
 * Starts the lobby side and turns a play request into a timed hand-over to the battle. Start()
 * leaves the song list and shop to a routine that waits for the database, while the ads and the
 * additive gameplay load go ahead without it. Both play methods first ask for the song's tracks,
 * then run the shared routine, which covers the screen, switches the cameras, uncovers it and
 * starts the battle. The controller and the other singletons are checked at each use, as they may
 * be absent.
 */
#include "game/flow/GameManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "game/content/DatabaseManager.h"
#include "game/core/SoundManager.h"
#include "game/core/Yielders.h"
#include "game/flow/SceneIndex.h"
#include "game/flow/UIController.h"
#include "game/gameplay/GameplayManager.h"
#include "game/lobby/UISongsManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/services/Analytics.h"
#include "game/services/KestrelAdManager.h"

namespace Kestrel::Zik {

void GameManager::Awake() {
    RegisterInstance();
    Engine::TweenManager::SetCapacity(TWEEN_CAPACITY, SEQUENCE_CAPACITY);
    Engine::Log::SetEnabled(keepLogOn);
    Engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
}

void GameManager::OnDestroy() {
    ClearInstance();
}

void GameManager::Start() {
    StartCoroutine(Init());
    KestrelAdManager::Init();
    LoadLevel();
}

Engine::Routine GameManager::Init() {
    // Checked once a frame until the database exists and has finished loading, since the song list
    // and the shop are set up only after that.
    while (!DatabaseManager::Instance() || !DatabaseManager::Instance()->IsInitialzed)
        co_await Engine::NextFrame{};
    if (uiController && uiController->uiSongManger) uiController->uiSongManger->Init();
    if (uiController) uiController->InitShop();
    co_await Engine::NextFrame{};
}

void GameManager::LoadLevel() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->InitPlayerSoundData();
        sound->PlayFxSound(SoundManager::GameSound::Lobby);
    }
    // Additive, so the master scene with the lobby stays loaded beside the gameplay scene. The
    // handle is kept so that others can follow the load.
    if (Engine::Application* app = Engine::Application::Current())
        gameplayLoad_ = app->Scenes().LoadSceneAsync(Scenes::GAMEPLAY_SCENE, Engine::LoadSceneMode::Additive);
}

void GameManager::Play(const std::string& songID, Database::Difficult songDiff, bool isMashup) {
    // The play counts at once, whether or not the battle is finished.
    if (PlayerDataManager* player = PlayerDataManager::Instance()) {
        // The record is a local copy: the raised count reaches the player's data only through
        // SetSongData().
        auto record = player->GetSongData(songID);
        // At the largest value the count stays there instead of overflowing.
        record.PlayedAmount = Engine::Saturating::Add(record.PlayedAmount, 1);
        player->SetSongData(songID, record);
    }
    // Chosen: the tracks decode while the loading screen and the countdown run.
    if (DatabaseManager* database = DatabaseManager::Instance())
        database->songTracks.Prepare(database->GetSongData(songID));
    StartCoroutine(IEPlay(songID, songDiff, isMashup, 1.0f));
}

void GameManager::PlayPractice(const std::string& songID, Database::Difficult songDiff,
                               const PracticeOptions& options) {
    // Chosen: the tracks decode and stretch while the loading screen runs.
    if (DatabaseManager* database = DatabaseManager::Instance())
        database->songTracks.Prepare(database->GetSongData(songID), PracticeOptions::SnapRate(options.rate));
    StartCoroutine(IEPlay(songID, songDiff, false, 1.0f, options));
}

// The ID and options are taken by value because the routine resumes long after the caller's
// references may be gone.
Engine::Routine GameManager::IEPlay(std::string songID, Database::Difficult songDiff, bool isMashup,
                                    float time, std::optional<PracticeOptions> practice) {
    if (uiController) uiController->OpenLoading(true, 0.5f);
    // Waits out the 0.5 s fade, so the camera and lobby change happen behind the loading screen.
    co_await Yielders::Get(0.5f);
    if (Zik::GameplayManager* gameplay = Zik::GameplayManager::Instance()) gameplay->SetupCameraInGame(true);
    if (uiController) uiController->SetDisableWhenPlayGame(false);
    // With the 1.0 s both play methods pass, the battle starts about 0.5 + 1.0 = 1.5 s after the
    // request.
    co_await Yielders::Get(time);
    if (uiController) uiController->OpenLoading(false, 0.5f);
    if (practice) {
        if (Zik::GameplayManager* gameplay = Zik::GameplayManager::Instance())
            gameplay->PlayPractice(songID, songDiff, *practice);
        // Leaves before the analytics below, which is what keeps a practice run unreported.
        co_return;
    }
    if (Zik::GameplayManager* gameplay = Zik::GameplayManager::Instance())
        gameplay->Play(songID, songDiff, isMashup);
    if (isMashup) {
        Analytics::LogEventByName("play_everyone_sings_it");
    } else {
        Analytics::LogPlaySong(songID);
        Analytics::LogEventByName("play_normal");
    }
}

}  // namespace Kestrel::Zik
