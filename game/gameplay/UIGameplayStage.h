#pragma once
// The battle's stage: background, the boy, the girl and the opponent with their shadows. Turns
// the battle's sing events into one-shot animations after which each singer returns to idle.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/content/CharacterDatabase.h"

namespace Engine {
class SkeletonView;
class GameObject;
class TrackEntry;
}  // namespace Engine

namespace Kestrel {

class StageBackdropGraphic;
struct SkinTextureData;

class UIGameplayStage final : public Engine::Behaviour {
public:
    // Authored references.
    StageBackdropGraphic* bgStage = nullptr;
    Engine::SkeletonView* girlSkeletonView = nullptr;
    Engine::GameObject* girlShadow = nullptr;
    Engine::SkeletonView* boySkeletonView = nullptr;
    Engine::GameObject* boyShadow = nullptr;
    Engine::SkeletonView* enemySkeletonView = nullptr;
    Engine::GameObject* enemyShadow = nullptr;
    float mixDuration = 0.05f;
    Engine::Vector3 boyScaleNormal{1, 1, 1};
    Engine::Vector3 boyPostionNormal{0, 0, 0};
    const SkinTextureData* dataTextureSkin = nullptr;

    void Init(const Database::StageInfo* stageData);
    void GetCurrentEquipData();
    void GetCurrentEnemyData();
    void ChangeEnemyMashup(const Database::CharacterDatabase& charData);
    void OnPlayerSongAction(int type, float timeAlive);
    void OnPlayerSongMissAction(int type);
    void OnEnemySongAction(int type, float timeAlive);
    void OnGirlSongAction(int type, float timeAlive);
    void OnCompletePlayerAnimation(Engine::TrackEntry* entry);
    void OnCompleteEnemyAnimation(Engine::TrackEntry* entry);
    void OnCompleteGirlAnimation(Engine::TrackEntry* entry);

    bool HaveEnemy() const { return haveEnemy; }
    bool IsCustomMap() const { return isCustomMap; }
    const Database::StageInfo* StageData() const { return stageData; }
    // The character the opponent view shows now (the stage's, or a mashup draw).
    const Database::CharacterDatabase* CurrentEnemy() const { return currentEnemy; }

    static const char* SingAnimation(int lane);
    static const char* MissAnimation(int lane);

private:
    enum class Singer { Boy, Girl, Enemy };
    void Sing(Singer singer, const char* animation);
    void BackToIdle(Singer singer);
    Engine::SkeletonView* ViewOf(Singer singer) const;
    int& HandlerOf(Singer singer);

    bool haveEnemy = false;
    bool isCustomMap = false;
    const Database::StageInfo* stageData = nullptr;
    const Database::CharacterDatabase* currentEnemy = nullptr;
    int boyHandler = 0, girlHandler = 0, enemyHandler = 0;
    // Where the opponent's shadow was authored; it follows the character's offset and scale.
    std::optional<Engine::Vector3> enemyShadowHome;
};

}  // namespace Kestrel
