#pragma once
// The battle's heads-up display: song name and difficulty, remaining time, score, misses and the
// two-coloured battle bar with the opponent's icon. It owns no game state: the gameplay manager
// calls it with each new value.
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/content/CharacterDatabase.h"
#include "game/content/SongData.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine
namespace Engine::UI {
class Text;
class Image;
}  // namespace Engine::UI

namespace Kestrel::Zik {
class GameplayManager;
}

namespace Kestrel {

class OpponentIconGraphic;
class HitErrorBar;

class UIGameplayInfo final : public Engine::Behaviour {
public:
    Engine::UI::Text* textSong = nullptr;
    // The title's size, and the smallest it shrinks to for a long title (the player's own songs).
    static constexpr int SONG_SIZE = 52;
    static constexpr int SONG_MIN_SIZE = 32;
    Engine::UI::Text* textMiss = nullptr;
    Engine::UI::Text* textScore = nullptr;
    Engine::UI::Text* textTime = nullptr;
    Engine::UI::Text* textDiff = nullptr;
    std::vector<Engine::Color> listColorDiff;
    Engine::UI::Image* RedBar = nullptr;
    Engine::UI::Image* GreenBar = nullptr;
    OpponentIconGraphic* IconRed = nullptr;
    Engine::RectTransform* IconContainer = nullptr;
    float iconMoveLength = -600;
    HitErrorBar* hitErrorBar = nullptr;
    // The battle whose chart and clock the display follows.
    Engine::Ref<Zik::GameplayManager> battle;
    // The combo near the button line, shown from COMBO_SHOWN hits in a row on.
    Engine::GameObject* comboHolder = nullptr;
    Engine::UI::Text* textCombo = nullptr;
    static constexpr int COMBO_SHOWN = 10;

    void Init(const Database::SongData* songData, Database::Difficult diff,
              const Database::StageInfo* stageData);
    void StartCountDown();
    void UpdateScore(int score);
    void UpdateMiss(int miss);
    void UpdateBattleBar(int point);
    void UpdateTime(int second);
    // A practice run: its rate beside the difficulty, and the time left from its start point to
    // where the run ends: the song's end, or `loopEndSeconds` (song time) for a looped section,
    // which comes round again there.
    void ShowPractice(double rate, double startSeconds, std::optional<double> loopEndSeconds);
    void UpdateDifficult(Database::Difficult diff);
    void UpdateCombo(int combo);

private:
    Engine::Routine Timer();
    void Pulse(Engine::UI::Text* label, Engine::Tween& handle);
    int timeInSeconds = 0;
    const Database::SongData* songData = nullptr;
    Engine::CoroutineHandle corTimer;
    Engine::Tween scaleMiss, scaleScore, scaleCombo;
};

}  // namespace Kestrel
