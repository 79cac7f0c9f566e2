#include "game/gameplay/MusicNote.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "game/content/GameConfig.h"
#include "game/core/SimplePool.h"
#include "game/core/Yielders.h"
#include "game/gameplay/ButtonPress.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/HoldTrailGraphic.h"
#include "game/gameplay/LaneArrowGraphic.h"

namespace Kestrel {

using Utils::GameConfig;
using Zik::GameplayManager;

float MusicNote::LaneY() const {
    // The sign is flipped against the transform's local y, and SetLaneY flips it back; the other
    // methods work in lane units only.
    return -transform()->localPosition().y;
}

void MusicNote::SetLaneY(float y) {
    Engine::Vector3 p = transform()->localPosition();
    p.y = -y;
    transform()->SetLocalPosition(p);
}

// Must run before SetActive, since it clears isActive and timeAlive. It leaves chartTimeMs and
// spawnLagMs alone, so whoever reuses the note has to set them again.
void MusicNote::OnEnable() {
    if (imgNote) imgNote->SetEnabled(true);
    if (imgTrail) imgTrail->color = Engine::Color::White();
    if (transTrail) transTrail->SetLocalPosition({0, 0, 0});
    isActive = false;
    hitedByPlayer = false;
    isSinged = false;
    isKepping = false;
    crossedLine = false;
    buttonHitMe.Reset();
    timeAlive = 0;
}

void MusicNote::SetActive(int type_, float timeAlive_, float noteSpeed_, bool isHit) {
    type = type_;
    noteSpeed = noteSpeed_;
    playerSection = isHit;
    if (timeAlive_ < GameConfig::ALIVE_MIN) {
        timeAlive = 0;
        lengthAlive = 0;
    } else {
        timeAlive = timeAlive_;
        // The speed is negative, so the factor -0.95 makes the length positive: 1000 ms at -800
        // units per second gives 760 units.
        lengthAlive = timeAlive / 1000.0f * noteSpeed * -0.95f;
    }
    if (transTrail) {
        Engine::Vector2 size = transTrail->sizeDelta();
        size.y = lengthAlive;
        transTrail->SetSizeDelta(size);
        sizeBobus = size;
    }
    if (imgNote) {
        imgNote->lane = type;
        imgNote->opponent = !playerSection;
    }
    if (imgTrail) {
        imgTrail->lane = type;
        imgTrail->opponent = !playerSection;
    }
    // Lines the trail up with the down and up arrow pictures.
    if (transTrail && transTrail->parent()) {
        Engine::Transform* holder = transTrail->parent();
        Engine::Vector3 p = holder->localPosition();
        p.x = type == 1 ? -2.0f : type == 2 ? 2.0f : 0.0f;
        holder->SetLocalPosition(p);
    }
    if (GameplayManager* gm = battle.Get()) positionMusicTime = gm->Clock().VisualNow();
    activeFrame = Engine::Time::frameCount();
    isActive = true;
}

void MusicNote::FallFor(double seconds) {
    if (seconds > 0) SetLaneY(LaneY() + float(noteSpeed * seconds));
}

float MusicNote::LaneYAt(double songTime) const {
    // At -800 units per second, a press 0.05 s after positionMusicTime is judged 40 units lower
    // than the note stands, and one 0.05 s before it 40 units higher.
    return LaneY() + float(noteSpeed * (songTime - positionMusicTime));
}

void MusicNote::CutTrailAtLine(float line, float y) {
    const float below = line - y;
    if (transTrail) {
        Engine::Vector2 size = transTrail->sizeDelta();
        size.y = std::max(0.0f, lengthAlive - below);
        transTrail->SetSizeDelta(size);
        transTrail->SetLocalPosition({0, -below, 0});
    }
    // Left unclamped, unlike the drawn size, because a negative value tells Update that the whole
    // trail has passed the line.
    sizeBobus.y = lengthAlive - below;
    if (imgNote) imgNote->SetEnabled(false);
}

void MusicNote::Update() {
    if (!isActive) return;
    GameplayManager* gm = battle.Get();
    if (!gm) return;
    // Spawned in this frame's update, it stands where it belongs now; it moves from the next frame.
    // It falls by the song clock's step, so it keeps with the music however the frames run.
    const double dt = Engine::Time::frameCount() == activeFrame ? 0.0 : gm->Clock().Delta();
    const float previous = LaneY();
    vectorMove = {0, float(noteSpeed * dt), 0};
    SetLaneY(previous + vectorMove.y);
    const float y = LaneY();
    const float line = gm->BtnLocalPosY();
    positionMusicTime = gm->Clock().VisualNow();

    if (playerSection) {
        if (!crossedLine && previous > line && y <= line) {
            // Interpolated between this frame and the previous one.
            crossedLine = true;
            const double frac = double(previous - line) / double(previous - y);
            const double crossing = positionMusicTime - dt + frac * dt;
            gm->RecordNoteCrossing(float(crossing * 1000.0 - chartTimeMs), spawnLagMs);
        }
        if (hitedByPlayer && y < line) {
            CutTrailAtLine(line, y);
            if (sizeBobus.y < 0 && !isKepping) {
                isKepping = true;
                // The trail ran out as far back as it has gone past the line.
                const double over = noteSpeed < 0 ? double(-sizeBobus.y) / double(-noteSpeed) : 0.0;
                if (ButtonPress* btn = buttonHitMe.Get())
                    btn->OnMusicNoteIsKeepingEnd(gm->Clock().Now() - over);
                if (!isActive || !gameObject()->activeInHierarchy()) return;
            }
        }
        if (y < line - (lengthAlive + MISS_DISTANCE + lengthAliveOffset)) {
            gm->CountNoteMissed();
            // Counted before the health it costs: a loss it brings keeps its battle's result with it.
            gm->AddMiss();
            gm->AddScore(-GameConfig::POINT_NOTE_MISS);
            gm->AddBattleHealth(-1);
            // A loss caused by this miss has already returned every note.
            if (isActive && gameObject()->activeInHierarchy()) StartCoroutine(DespawnOnEndOfFrame());
        }
    } else {
        if (y < line) {
            CutTrailAtLine(line, y);
            if (!isSinged) {
                isSinged = true;
                gm->OnEnemySing.Invoke(type, timeAlive);
            }
        }
        if (y < line - (lengthAlive + lengthAliveOffset) && isActive && gameObject()->activeInHierarchy())
            StartCoroutine(DespawnOnEndOfFrame());
    }
}

Engine::Routine MusicNote::DespawnOnEndOfFrame() {
    // Cleared before the wait so that Update stops at once and the same miss is not counted again.
    isActive = false;
    hitedByPlayer = false;
    co_await Yielders::EndOfFrame();
    if (playerSection) {
        if (GameplayManager* gm = battle.Get()) {
            auto& lane = gm->CurrentPlayerNotes[type & 3];
            for (auto it = lane.begin(); it != lane.end(); ++it)
                if (it->Get() == this) {
                    // The note leaves the lane's list before it goes back to the pool, so the list
                    // does not keep a note that may be reused. The loop must stop here because
                    // erasing invalidates the iterator.
                    lane.erase(it);
                    break;
                }
        }
    }
    Despawn();
}

void MusicNote::Despawn() {
    // A note hit before its head reached the line still gets its crossing in the timing record:
    // it falls at a constant speed, so the crossing follows from where it is now.
    GameplayManager* gm = battle.Get();
    // A note coming from DespawnOnEndOfFrame is already inactive and skips this. Requiring a
    // negative speed keeps the division below valid.
    if (gm && playerSection && hitedByPlayer && !crossedLine && isActive && noteSpeed < 0) {
        const float above = LaneY() - gm->BtnLocalPosY();
        if (above >= 0) {
            crossedLine = true;
            // 80 units above the line at -800 units per second puts the crossing 0.1 s after
            // positionMusicTime.
            gm->RecordNoteCrossing(float((positionMusicTime + above / -noteSpeed) * 1000.0 - chartTimeMs),
                                   spawnLagMs);
        }
    }
    SimplePool::Despawn(gameObject());
}

void MusicNote::RegisterHoldButton(ButtonPress* btn) {
    buttonHitMe = btn;
}

}  // namespace Kestrel
