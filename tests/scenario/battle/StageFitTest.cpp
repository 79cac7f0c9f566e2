// Every singer of the catalogue, on the battle stage where the game puts it, stays inside the
// canvas through each of its animations: a lean or a raised arm never leaves the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonView.h"
#include "game/content/DatabaseManager.h"
#include "game/flow/GameSession.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/gameplay/UIGameplayStage.h"

namespace {

using namespace Kestrel;

// The widest the view reaches over an animation, sampled every 20 ms, in canvas units.
Engine::Rect Reach(Engine::SkeletonView& view, const Engine::Animation& animation) {
    // Not looped, so the last step cannot wrap round to the first pose.
    view.AnimationState()->SetAnimation(0, animation.name, false);
    float minX = 1e9f, maxX = -1e9f;
    // The small slack keeps the final sample when repeated additions of 0.02 drift just past the
    // duration. A 0.1 s animation gives six samples, 0 to 0.1, and one of zero length still gives
    // one. The first update advances by 0 to measure the opening pose.
    for (float t = 0; t <= animation.duration + 1e-4f; t += 0.02f) {
        view.Update(t == 0 ? 0.0f : 0.02f);
        view.UpdatePlacement();
        const Engine::Rect b = view.skeleton()->Bounds();
        minX = std::min(minX, b.x);
        maxX = std::max(maxX, b.x + b.width);
    }
    // Only x and width carry a result; y and height are placeholders.
    return {minX, 0, maxX - minX, 0};
}

TEST(StageFit, EverySingerStaysInsideTheCanvasInEveryPose) {
    Scenes::SessionOptions options;
    options.assetsDir = KESTREL_SOURCE_DIR "/assets";
    Scenes::GameSession session(options);
    session.Start();
    // Startup takes several frames, so the session runs until the database and the battle screen
    // both exist. The null check comes first in the chain because Instance() may still be empty.
    ASSERT_TRUE(session.RunUntil(
        [] {
            return Zik::DatabaseManager::Instance() && Zik::DatabaseManager::Instance()->IsInitialzed &&
                   Zik::UIGameplayManager::Instance();
        },
        60));
    UIGameplayStage* stage = Zik::UIGameplayManager::Instance()->uiGameplayStage;
    ASSERT_NE(stage, nullptr);

    // A set of pointers, so a character who sings several songs is measured once.
    std::set<const Database::CharacterDatabase*> characters;
    for (const Database::CategoryData& category : Zik::DatabaseManager::Instance()->CategoriesInOrder())
        for (const Database::SongData* song : category.songs)
            if (const auto* c = Zik::DatabaseManager::Instance()->GetCharacterInfo(song->song);
                c && c->characterName != "girl")
                characters.insert(c);
    // Guards against an empty or nearly empty catalogue, with which the loop below would pass
    // without measuring much.
    ASSERT_GE(characters.size(), 5u);
    for (const Database::CharacterDatabase* character : characters) {
        // Each character is put on the stage by the game's own call, so its placement is the one
        // being tested. The view is fetched again after every change.
        stage->ChangeEnemyMashup(*character);
        Engine::SkeletonView& view = *stage->enemySkeletonView;
        ASSERT_TRUE(view.IsValid()) << character->characterName;
        for (const Engine::Animation& a : view.skeleton()->data().animations) {
            const Engine::Rect reach = Reach(view, a);
            EXPECT_GE(reach.x, 0) << character->characterName << " \"" << a.name << "\" leaves the left edge";
            // 1080 is the right edge in canvas units: a reach starting at 100 and 900 wide ends at
            // 1000 and passes.
            EXPECT_LE(reach.x + reach.width, 1080) << character->characterName << " \"" << a.name << "\"";
        }
    }
    // These two views stand on the stage already, so they are measured without a character change.
    for (Engine::SkeletonView* view : {stage->boySkeletonView, stage->girlSkeletonView}) {
        ASSERT_TRUE(view->IsValid());
        for (const Engine::Animation& a : view->skeleton()->data().animations) {
            const Engine::Rect reach = Reach(*view, a);
            EXPECT_GE(reach.x, 0) << a.name;
            EXPECT_LE(reach.x + reach.width, 1080) << a.name;
        }
    }
}

}  // namespace
