/*
 * Dresses and places the boy, the girl and the enemy for a stage and plays their singing
 * animations. Init resets the flags, then sets up the player's pair and after them the enemy; the
 * song actions rely on the haveEnemy and isCustomMap flags this leaves behind. Each action goes
 * through Sing, which plays a clip once and subscribes to its completion, and BackToIdle then
 * returns that singer to the looping idle. Every singer has one subscription handle, where 0 means
 * none.
 */
#include "game/gameplay/UIGameplayStage.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonView.h"
#include "game/content/SkinTextureData.h"
#include "game/gameplay/AnimatorParameters.h"
#include "game/gameplay/StageBackdropGraphic.h"
#include "game/player/PlayerDataManager.h"

namespace Kestrel {

using Constant::AnimatorParameters;

// Lane 2 has no case of its own: it and any lane outside 0 to 3 sing up.
const char* UIGameplayStage::SingAnimation(int lane) {
    switch (lane) {
        case 0:
            return AnimatorParameters::SING_LEFT;
        case 1:
            return AnimatorParameters::SING_DOWN;
        case 3:
            return AnimatorParameters::SING_RIGHT;
        default:
            return AnimatorParameters::SING_UP;
    }
}

// Lanes 0 to 3 use miss clips 1 to 4, and a lane outside that range uses the first.
const char* UIGameplayStage::MissAnimation(int lane) {
    switch (lane) {
        case 1:
            return AnimatorParameters::SING_MISS_2;
        case 2:
            return AnimatorParameters::SING_MISS_3;
        case 3:
            return AnimatorParameters::SING_MISS_4;
        default:
            return AnimatorParameters::SING_MISS_1;
    }
}

void UIGameplayStage::Init(const Database::StageInfo* data) {
    // An earlier stage may have hidden some of these, so all are shown before the two setup steps
    // below hide what this stage does not use.
    for (Engine::GameObject* go :
         {boySkeletonView ? boySkeletonView->gameObject() : nullptr, boyShadow,
          girlSkeletonView ? girlSkeletonView->gameObject() : nullptr, girlShadow,
          enemySkeletonView ? enemySkeletonView->gameObject() : nullptr, enemyShadow})
        if (go) go->SetActive(true);
    // Data without characters is dropped, so the rest of the class can test stageData alone before
    // reading its characters.
    stageData = data && data->characters ? data : nullptr;
    if (stageData && !stageData->characters->backgroundImage.empty() && bgStage)
        bgStage->SetBackground(stageData->characters->backgroundImage);
    haveEnemy = false;
    isCustomMap = false;
    GetCurrentEquipData();
    GetCurrentEnemyData();
}

void UIGameplayStage::GetCurrentEquipData() {
    const Database::CharacterDatabase* c = stageData ? stageData->characters : nullptr;
    // A stage with its own boy shows him without the girl and without any shadows. The early
    // return skips the player's worn skins, and isCustomMap later keeps miss clips from being
    // played on this skeleton.
    if (c && c->haveCustomBoy) {
        isCustomMap = true;
        for (Engine::GameObject* go : {boyShadow, girlSkeletonView ? girlSkeletonView->gameObject() : nullptr,
                                       girlShadow, enemyShadow})
            if (go) go->SetActive(false);
        if (boySkeletonView) {
            boySkeletonView->transform()->SetLocalPosition(c->offsetBoy);
            boySkeletonView->transform()->SetLocalScale(c->scaleBoy);
            boySkeletonView->gameObject()->SetActive(true);
            boySkeletonView->SetSkeletonData(c->boyCustomSkeleton);
        }
        return;
    }
    // Undoes the offset and scale that a stage with a custom boy may have left on the view.
    if (boySkeletonView) {
        boySkeletonView->transform()->SetLocalPosition(boyPostionNormal);
        boySkeletonView->transform()->SetLocalScale(boyScaleNormal);
    }
    if (!dataTextureSkin) return;
    if (boySkeletonView) boySkeletonView->SetSkeletonData(dataTextureSkin->boySkeletonAsset);
    if (girlSkeletonView) girlSkeletonView->SetSkeletonData(dataTextureSkin->girlSkeletonAsset);
    const Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    // Skins are put on after the skeleton data is set above, for the boy and the girl in turn.
    // Without player data the skin id is 0.
    for (auto [view, slot] :
         {std::pair{boySkeletonView, TypeEquipment::Boy}, std::pair{girlSkeletonView, TypeEquipment::Girl}})
        dataTextureSkin->DressInWornSkin(view, slot, player ? player->GetIdEquipSkin(slot) : 0);
}

void UIGameplayStage::GetCurrentEnemyData() {
    if (!stageData) return;
    const Database::CharacterDatabase* c = stageData->characters;
    // The opponent is the girl who already stands on the stage, so the separate enemy is hidden.
    // haveEnemy stays false, which sends the enemy's notes to the girl's view in
    // OnEnemySongAction.
    if (c->characterName == "girl") {
        if (enemySkeletonView) enemySkeletonView->gameObject()->SetActive(false);
        if (enemyShadow) enemyShadow->SetActive(false);
        currentEnemy = nullptr;
        return;
    }
    haveEnemy = true;
    ChangeEnemyMashup(*c);
}

// Keeps a pointer to the given character, so it must outlive its use as the current enemy. The
// shadow is moved and scaled but not shown, so it stays hidden on a stage with a custom boy.
void UIGameplayStage::ChangeEnemyMashup(const Database::CharacterDatabase& c) {
    currentEnemy = &c;
    if (!enemySkeletonView) return;
    enemySkeletonView->transform()->SetLocalPosition(c.offsetCharacter);
    enemySkeletonView->transform()->SetLocalScale(c.scaleCharacter);
    enemySkeletonView->gameObject()->SetActive(true);
    enemySkeletonView->SetSkeletonData(c.characterSkeleton);
    if (enemyShadow) {
        Engine::Transform* shadow = enemyShadow->transform();
        // The authored position is stored once and every offset is added to it. With a home x of
        // 3, offsets of 1 and then 2 give 4 and then 5; adding to the current position would drift
        // to 6.
        if (!enemyShadowHome) enemyShadowHome = shadow->localPosition();
        shadow->SetLocalPosition(*enemyShadowHome +
                                 Engine::Vector3{c.offsetCharacter.x, c.offsetCharacter.y, 0});
        shadow->SetLocalScale({c.scaleCharacter.x, c.scaleCharacter.y, 1});
    }
}

Engine::SkeletonView* UIGameplayStage::ViewOf(Singer singer) const {
    switch (singer) {
        case Singer::Boy:
            return boySkeletonView;
        case Singer::Girl:
            return girlSkeletonView;
        case Singer::Enemy:
            return enemySkeletonView;
    }
    return nullptr;
}

// Returned by reference so that Sing and BackToIdle can store the new handle in the right member.
int& UIGameplayStage::HandlerOf(Singer singer) {
    switch (singer) {
        case Singer::Boy:
            return boyHandler;
        case Singer::Girl:
            return girlHandler;
        default:
            return enemyHandler;
    }
}

void UIGameplayStage::Sing(Singer singer, const char* animation) {
    Engine::SkeletonView* view = ViewOf(singer);
    if (!view || !view->AnimationState()) return;
    Engine::AnimationState* state = view->AnimationState();
    int& handler = HandlerOf(singer);
    // A new note can arrive before the last clip has completed. Dropping the old subscription
    // keeps it at one per singer; otherwise the callbacks would pile up with every note.
    if (handler) state->Complete.Unsubscribe(handler);
    handler = state->Complete.Subscribe([this, singer](Engine::TrackEntry* entry) {
        switch (singer) {
            case Singer::Boy:
                OnCompletePlayerAnimation(entry);
                break;
            case Singer::Girl:
                OnCompleteGirlAnimation(entry);
                break;
            case Singer::Enemy:
                OnCompleteEnemyAnimation(entry);
                break;
        }
    });
    // Played once on track 0, replacing the idle or the previous note. The subscription is made
    // before the clip is set, so its completion finds the handler in place.
    if (Engine::TrackEntry* entry = state->SetAnimation(0, animation, false))
        entry->mixDuration = mixDuration;
}

void UIGameplayStage::BackToIdle(Singer singer) {
    Engine::SkeletonView* view = ViewOf(singer);
    if (!view || !view->AnimationState()) return;
    int& handler = HandlerOf(singer);
    // Unsubscribed before the idle starts, so that no completion of the looping idle can come back
    // here and restart it.
    if (handler) view->AnimationState()->Complete.Unsubscribe(handler);
    handler = 0;
    if (Engine::TrackEntry* entry = view->AnimationState()->SetAnimation(0, AnimatorParameters::IDLE, true))
        entry->mixDuration = mixDuration;
}

void UIGameplayStage::OnPlayerSongAction(int type, float) {
    Sing(Singer::Boy, SingAnimation(type));
}

void UIGameplayStage::OnPlayerSongMissAction(int type) {
    // Misses are not animated on a custom boy, who simply carries on with the current clip.
    if (isCustomMap) return;
    Sing(Singer::Boy, MissAnimation(type));
}

void UIGameplayStage::OnEnemySongAction(int type, float timeAlive) {
    if (!stageData) return;
    // Without a separate enemy the girl sings these notes. A stage without data plays nothing for
    // them, not even on the girl.
    if (!haveEnemy) {
        OnGirlSongAction(type, timeAlive);
        return;
    }
    Sing(Singer::Enemy, SingAnimation(type));
}

void UIGameplayStage::OnGirlSongAction(int type, float) {
    Sing(Singer::Girl, SingAnimation(type));
}

void UIGameplayStage::OnCompletePlayerAnimation(Engine::TrackEntry*) {
    BackToIdle(Singer::Boy);
}
void UIGameplayStage::OnCompleteEnemyAnimation(Engine::TrackEntry*) {
    BackToIdle(Singer::Enemy);
}
void UIGameplayStage::OnCompleteGirlAnimation(Engine::TrackEntry*) {
    BackToIdle(Singer::Girl);
}

}  // namespace Kestrel
