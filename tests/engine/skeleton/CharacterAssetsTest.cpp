#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace Engine {
namespace {

// The names the game plays (its AnimatorParameters); every character must have the first five.
const std::vector<std::string> SING = {"idle", "iii", "ooo", "aaa", "eee"};
const std::vector<std::string> PLAYER_ONLY = {"sad iii", "sad ooo", "sad aaa", "sad eee", "mic drop"};

std::string CharacterPath(const std::string& id) {
    return std::string(KESTREL_SOURCE_DIR) + "/assets/characters/" + id + ".json";
}

struct CharacterCase {
    const char* id;
    bool player;   // boy and his stage replacement: misses and "mic drop" too
    int minSkins;  // named skins besides "default"
};

class CharacterAssets : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterAssets, LoadWithTheGamesAnimationsAndDraw) {
    const CharacterCase& c = GetParam();
    auto r = SkeletonData::Load(CharacterPath(c.id));
    ASSERT_TRUE(r) << r.error;
    std::vector<std::string> names = SING;
    if (c.player) names.insert(names.end(), PLAYER_ONLY.begin(), PLAYER_ONLY.end());
    for (const std::string& n : names)
        EXPECT_NE(r.data->FindAnimation(n), nullptr) << c.id << " lacks \"" << n << "\"";
    EXPECT_GE(static_cast<int>(r.data->skins.size()) - 1, c.minSkins);

    // Standing (or sitting on the speakers) about 600-720 units tall, tall hats and hair aside,
    // feet on the root.
    Skeleton sk(r.data);
    sk.UpdateWorldTransform();
    Rect b = sk.Bounds();
    EXPECT_GE(b.height, 560) << c.id;
    EXPECT_LE(b.height, 880) << c.id;
    EXPECT_NEAR(b.y + b.height, 0, 12) << c.id;

    // Every animation poses into a drawable figure, start to end, and one-shots end near the rest
    // pose so returning to idle does not jump.
    AnimationState state(r.data);
    SkeletonRenderer drawer;
    for (const Animation& a : r.data->animations) {
        EXPECT_GT(a.duration, 0) << c.id << " " << a.name;
        for (float t : {0.0f, 0.5f, 1.0f}) {
            state.SetAnimation(0, a.name, false);
            state.Update(a.duration * t);
            state.Apply(sk);
            sk.UpdateWorldTransform();
            drawer.Build(sk);
            EXPECT_GT(drawer.TriangleCount(), 200) << c.id << " " << a.name << " at " << t;
            state.ClearTracks();
        }
        if (a.name == "mic drop") continue;
        state.SetAnimation(0, a.name, false);
        state.Update(a.duration);
        state.Apply(sk);
        for (const Bone& bone : sk.bones())
            EXPECT_NEAR(bone.rotation, bone.data->rotation, 0.01) << c.id << " " << a.name;
        state.ClearTracks();
    }
    for (const auto& skin : r.data->skins) {
        ASSERT_TRUE(sk.SetSkin(skin->name()));
        sk.SetToSetupPose();
        sk.UpdateWorldTransform();
        drawer.Build(sk);
        EXPECT_GT(drawer.TriangleCount(), 200) << c.id << " skin " << skin->name();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, CharacterAssets,
    ::testing::Values(CharacterCase{"boy", true, 7}, CharacterCase{"girl", false, 6},
                      CharacterCase{"boy_custom", true, 0}, CharacterCase{"dj_rook", false, 0},
                      CharacterCase{"madame_vex", false, 0}, CharacterCase{"captain_brass", false, 0},
                      CharacterCase{"lil_spark", false, 0}, CharacterCase{"the_baron", false, 0},
                      CharacterCase{"nova_k", false, 0}, CharacterCase{"grizzle", false, 0},
                      CharacterCase{"echo_twins", false, 0}),
    [](const ::testing::TestParamInfo<CharacterCase>& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace Engine
