/*
 * Releases chart notes against a timer of its own, fed by the song clock's steps. Play resets the
 * state, and PlayFrom then moves the start and end. Two cursors, the section and the note within
 * it, mark the next note; Update spawns it once due, hands it to the battle's note lists and moves
 * on. Finishing a section arms a check that runs when the next section's first note is due, and in
 * a mashup this may start a delayed change of opponent.
 */
#include "game/gameplay/SpawnNoteManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "game/content/DatabaseManager.h"
#include "game/core/SimplePool.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/MusicNote.h"
#include "game/gameplay/UIGameplayStage.h"

namespace Kestrel {

void SpawnNoteManager::Play(double lateMs) {
    sectionNoteIdx = 0;
    timer = lateMs > 0 ? lateMs : 0;
    noteIdx = 0;
    sectionIsPlayer = false;
    beforeIsPlayer = false;
    canCheckChangeCharacterMashup = false;
    mashupChanges = 0;
    endSection = -1;
    const Database::Song* chart = gameplayManger ? gameplayManger->SongDiffData() : nullptr;
    // Seconds needed to cover MoveLength at the speed given to each note; the minus makes the time
    // positive for a negative speed. A length of 1200 at -800 gives 1.5 s.
    timeDelay = chart ? gameplayManger->MoveLength / -(chart->speed * gameplayManger->SpeedDefault) : 0;
}

void SpawnNoteManager::PlayFrom(double timerMs, int firstSection, int end) {
    // Play has to come first: it resets the timer, section and end that are set below.
    Play();
    timer = timerMs;
    noteIdx = std::max(0, firstSection);
    endSection = end;
}

void SpawnNoteManager::Update() {
    Zik::GameplayManager* gm = gameplayManger;
    if (!gm || !gm->IsPlaying()) return;
    const Database::Song* chart = gm->SongDiffData();
    const Database::SongData* song = gm->SongData();
    if (!chart || !song) return;

    timer += gm->Clock().Delta() * 1000.0;
    // Checked before the length fallback, so a broken track loses the battle instead of playing on
    // by the authored length.
    if (auto broken = song->BrokenTrack()) {
        gm->LoseOnBrokenTrack(*broken);
        return;
    }
    // A track that could not be decoded has no length; the song's authored length stands in, so
    // a broken file never turns into an instant win.
    float musicLength = song->GetMusicLength();
    if (musicLength <= 0) musicLength = song->authoredLength;
    // A practice end beyond the chart is cut to the chart's size, which keeps the section index
    // below in range.
    const int lastSection =
        endSection >= 0 ? std::min(endSection, int(chart->notes.size())) : int(chart->notes.size());
    if (noteIdx >= lastSection || timer > double(musicLength) * 1000.0) {
        StartCoroutine(gm->OnEndGame(3));
        return;
    }
    const Database::Notes& section = *chart->notes[noteIdx];
    // An empty section has no note to index, so it is passed over at the cost of one frame; an
    // armed opponent check stays armed.
    if (section.sectionData.empty()) {
        noteIdx += 1;
        return;
    }
    const Database::ChartNote& n = section.sectionData[sectionNoteIdx];
    const double dueMs = double(n.timeStart) - double(song->timeDataOffset);
    // Only the note at the cursor is tested, so notes sharing a time leave on successive frames,
    // in chart order.
    if (timer < dueMs) return;
    if (canCheckChangeCharacterMashup && gm->IsMashup()) CheckChangeCharacter(noteIdx);

    pos = n.pos;
    isPlayerNote = section.playerSection;
    // Positions from 4 up belong to the other side: 6 in a player section becomes lane 2 of the
    // opponent.
    if (pos >= 4) {
        pos = pos & 3;
        isPlayerNote = !isPlayerNote;
    }
    // If the pool gives no note, the cursors below still advance, so this one is skipped and not
    // retried.
    note = SimplePool::Spawn<MusicNote>(NoteTemplate, true);
    if (note) {
        note->transform()->SetParent(isPlayerNote ? PlayerNoteContainer : EnemyNoteContainer, false);
        note->transform()->SetLocalScale({1, 1, 1});
        if (StartPosition[pos]) note->transform()->SetPosition(StartPosition[pos]->position());
        note->battle = gm;
        note->SetActive(pos, n.length, gm->SpeedDefault * chart->speed, isPlayerNote);
        note->chartTimeMs = dueMs;
        // A note due at 4800 ms and taken at 4810 has a lag of 10 ms, and falls 0.01 s ahead to
        // make it up.
        note->spawnLagMs = float(timer - dueMs);
        // Taken on a frame after its time (a long frame, or queued behind a chord): it starts as far
        // down its fall as it is late, so it still reaches the line at its time in the music.
        note->FallFor((timer - dueMs) / 1000.0);
        // Player notes are kept by lane, the opponent's in a single list, both in spawn order.
        if (isPlayerNote)
            gm->CurrentPlayerNotes[pos].emplace_back(note);
        else
            gm->CurrentEnemyNotes.emplace_back(note);
    }

    sectionNoteIdx += 1;
    if (sectionNoteIdx >= int(section.sectionData.size())) {
        noteIdx += 1;
        sectionNoteIdx = 0;
        canCheckChangeCharacterMashup = true;
    }
}

void SpawnNoteManager::CheckChangeCharacter(int idx) {
    const Database::Song* chart = gameplayManger ? gameplayManger->SongDiffData() : nullptr;
    if (!chart || idx < 0 || idx >= int(chart->notes.size())) return;
    sectionIsPlayer = chart->notes[idx]->playerSection;
    if (idx > 0) beforeIsPlayer = chart->notes[idx - 1]->playerSection;
    // Only a player section followed by an opponent section brings a change; the flag is cleared
    // either way, so each section is checked once.
    if (!sectionIsPlayer && beforeIsPlayer) ChangeCharacter();
    canCheckChangeCharacterMashup = false;
}

void SpawnNoteManager::ChangeCharacter() {
    if (gameObject()->activeInHierarchy()) StartCoroutine(IEChangeCharacter());
}

Engine::Routine SpawnNoteManager::IEChangeCharacter() {
    // Counted before the wait, so a change that finds no character is included.
    mashupChanges += 1;
    // With a timeDelay of 1.5 s the swap comes after 1.4 s, just before the section's first note
    // has covered MoveLength.
    co_await Engine::WaitForSeconds(timeDelay - 0.1f);
    Zik::DatabaseManager* database = Zik::DatabaseManager::Instance();
    Zik::GameplayManager* gm = gameplayManger;
    const Database::CharacterDatabase* character =
        database && gm
            ? database->GetCharacterMashupAt(gm->PickMashupOpponent(database->CharacterMashupCount()))
            : nullptr;
    if (!character) co_return;  // an empty mashup pool: the stage keeps its opponent
    if (stage) stage->ChangeEnemyMashup(*character);
}

// Also drops an opponent change that is still waiting.
void SpawnNoteManager::OnDisable() {
    StopAllCoroutines();
}

}  // namespace Kestrel
