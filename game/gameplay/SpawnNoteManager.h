#pragma once
// Walks the chart of the running battle and puts each note into play at its time, at most one a
// frame; decides whose note each one is; starts the end of the battle when the chart or the music
// is over; and in a mashup battle changes the opponent at player-to-opponent section changes.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Engine {
class RectTransform;
class Template;
}  // namespace Engine

namespace Kestrel::Zik {
class GameplayManager;
}

namespace Kestrel {

class MusicNote;
class UIGameplayStage;

class SpawnNoteManager final : public Engine::Behaviour {
public:
    // Authored references.
    Zik::GameplayManager* gameplayManger = nullptr;
    Engine::RectTransform* PlayerNoteContainer = nullptr;
    Engine::RectTransform* EnemyNoteContainer = nullptr;
    const Engine::Template* NoteTemplate = nullptr;
    std::array<Engine::RectTransform*, 4> StartPosition{};
    // Where a mashup's next opponent steps in.
    UIGameplayStage* stage = nullptr;

    // `lateMs`: how far the battle's clock has already passed the spawner's start (the frame that
    // ended the start wait overshot it); the spawner's clock begins there.
    void Play(double lateMs = 0);
    // A practice run: the spawner's clock at `timerMs`, the chart walked from its section
    // `firstSection`, and over at `endSection` (-1: the chart's end).
    void PlayFrom(double timerMs, int firstSection, int endSection);
    void CheckChangeCharacter(int noteIdx);
    void ChangeCharacter();

    // ms, accumulated from the song clock's frame steps. Double: in single precision the sum of
    // 16.7 ms steps falls behind by tens of ms over a long chart.
    double timer = 0;
    int noteIdx = 0;
    int sectionNoteIdx = 0;
    MusicNote* note = nullptr;
    int pos = 0;
    bool isPlayerNote = false;
    float timeDelay = 0;
    bool sectionIsPlayer = false;
    bool beforeIsPlayer = false;
    bool canCheckChangeCharacterMashup = false;
    // Opponent changes started in this battle (tests, the headless report).
    int mashupChanges = 0;
    int endSection = -1;  // the chart section at which the song is over; -1 its end

protected:
    void Update() override;
    void OnDisable() override;

private:
    Engine::Routine IEChangeCharacter();
};

}  // namespace Kestrel
