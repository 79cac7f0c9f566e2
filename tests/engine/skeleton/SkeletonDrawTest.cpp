/*
 * Checks what a skeleton sends to the screen, first through SkeletonRenderer alone and then
 * through the SkeletonView component in a running Application. A fake renderer keeps the submitted
 * triangles, so the tests can compare positions, colours and the number of draw calls without a
 * window. The renderer tests pose a Skeleton by hand and pass it in. The view test lets frames
 * advance the animation, then places the object and draws it.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/skeleton/SkeletonView.h"
#include "tests/engine/skeleton/Fixture.h"

namespace Engine {
namespace {

// Records what a skeleton sends to the renderer.
class RecordingRenderer : public Renderer {
public:
    void BeginFrame(Color) override {}
    void EndFrame() override {}
    std::shared_ptr<Texture> CreateTexture(int, int, const uint32_t*) override { return nullptr; }
    std::shared_ptr<Texture> LoadTexture(const std::string&) override { return nullptr; }
    // Copies the arrays, so they can be read after the drawing code has gone on to other work.
    // Each call replaces the last one's data while calls keeps counting, so the stored vertices
    // show the whole picture only when calls is 1.
    void DrawTriangles(const Vertex* v, int vertexCount, const int* idx, int indexCount,
                       const Texture* texture, BlendMode) override {
        ++calls;
        vertices.assign(v, v + vertexCount);
        indices.assign(idx, idx + indexCount);
        textured = texture != nullptr;
    }
    void SetClip(std::optional<Rect>) override {}
    bool SaveScreenshot(const std::string&) override { return false; }

    int calls = 0;
    bool textured = false;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

TEST(SkeletonRenderer, DrawsEveryShownAttachmentInOneCall) {
    Skeleton sk(Testing::TinyData());
    sk.x = 200;
    sk.y = 300;
    sk.UpdateWorldTransform();
    SkeletonRenderer drawer;
    RecordingRenderer out;
    drawer.Draw(out, sk, Color(1, 1, 1, 0.5f));
    ASSERT_EQ(out.calls, 1);
    EXPECT_FALSE(out.textured);
    // rect fan (4 edges) + quad (2) triangles
    EXPECT_EQ(out.indices.size(), (4 + 2) * 3u);
    // Two attachments share one vertex list, so the second one's indices must be shifted past the
    // first one's vertices. This catches an index that runs off the end.
    for (int i : out.indices) ASSERT_LT(i, static_cast<int>(out.vertices.size()));
    // The hand's quad is on the arm, 100 to the right; its green is tinted to half alpha.
    const Vertex& last = out.vertices.back();
    // The fist's last corner is (0, 10) on the arm: 200 + 100 + 0 = 300 across and 300 + 0 + 10 =
    // 310 down.
    EXPECT_NEAR(last.position.x, 300, 1e-3);
    EXPECT_NEAR(last.position.y, 310, 1e-3);
    EXPECT_EQ(last.color, Color(0, 1, 0, 0.5f));
}

TEST(SkeletonRenderer, SkipsHiddenSlotsAndReusesItsBuffers) {
    Skeleton sk(Testing::TinyData());
    SkeletonRenderer drawer;
    drawer.Build(sk);
    const int all = drawer.TriangleCount();
    // Taken after the first Build, when the buffer has already held both attachments. Later builds
    // need no more room than that, so the address must stay the same.
    const Vertex* buffer = drawer.vertices().data();
    // A slot with zero alpha adds no triangles at all, which leaves the 4 of the torso's fan.
    sk.slots()[1].color.a = 0;
    drawer.Build(sk);
    EXPECT_EQ(drawer.TriangleCount(), 4);
    sk.slots()[1].color.a = 1;
    for (int i = 0; i < 10; ++i) drawer.Build(sk);
    EXPECT_EQ(drawer.TriangleCount(), all);
    EXPECT_EQ(drawer.vertices().data(), buffer);  // no reallocation once warm
    // With both slots emptied there is nothing to send, and Draw must skip the renderer call
    // instead of passing an empty list.
    ASSERT_TRUE(sk.SetAttachment("body", ""));
    ASSERT_TRUE(sk.SetAttachment("hand", ""));
    RecordingRenderer out;
    drawer.Draw(out, sk);
    EXPECT_EQ(out.calls, 0);
}

TEST(SkeletonView, FollowsScaledTimeAndDrawsAtItsTransform) {
    Application app;
    GameObject* go = GameObject::Create("boy");
    auto* view = go->AddComponent<SkeletonView>();
    // The starting animation is set before the data, because SetSkeletonData is the step that
    // starts it: track 0 is expected to be busy straight afterwards.
    view->startingAnimation = "beat";
    view->SetSkeletonData(Testing::TinyData());
    ASSERT_TRUE(view->IsValid());
    ASSERT_NE(view->AnimationState()->GetCurrent(0), nullptr);

    int completions = 0;
    view->AnimationState()->Complete.Subscribe([&](TrackEntry*) { ++completions; });
    // "beat" lasts 0.5 seconds and the frame counts here go by 60 frames a second, so 30 frames
    // bring exactly one completion.
    app.RunFrames(30);
    EXPECT_EQ(completions, 1);
    Time::SetTimeScale(0);  // the pause screen
    app.RunFrames(60);
    EXPECT_EQ(completions, 1);
    Time::SetTimeScale(1);
    // The view's own speed works on top of the global time scale: 15 frames at double speed cover
    // 0.5 seconds, one more "beat".
    view->timeScale = 2;
    app.RunFrames(15);
    EXPECT_EQ(completions, 2);

    // Rebuilding with new data keeps the handlers and the state object.
    Engine::AnimationState* state = view->AnimationState();
    view->SetSkeletonData(Testing::TinyData());
    EXPECT_EQ(view->AnimationState(), state);
    // At double speed 30 frames cover the one second of "turn", so it completes once. It does not
    // loop, so the arm stays at 90 degrees for the checks below.
    view->AnimationState()->SetAnimation(0, "turn", false);
    app.RunFrames(30);
    EXPECT_EQ(completions, 3);

    go->transform()->SetLocalPosition({540, 980});
    go->transform()->SetLocalScale({0.5f, 0.5f, 1});
    view->flipX = true;
    view->color = Color(1, 1, 1, 0.25f);
    RecordingRenderer out;
    // No frame runs between the transform changes and this call, so Draw itself has to pick up the
    // new position, scale, flip and colour.
    view->Draw(out);
    ASSERT_EQ(out.calls, 1);
    EXPECT_NEAR(out.vertices.front().position.x, 540, 1e-3);  // the torso's centre at the root
    EXPECT_NEAR(out.vertices.front().position.y, 980, 1e-3);
    // The arm bone sits 100 to the right, halved and mirrored to the left; "turn" ended at 90
    // degrees, so its +x points down and its +y points (mirrored) right.
    const Bone& arm = view->skeleton()->bones()[1];
    EXPECT_NEAR(arm.worldX, 540 - 50, 1e-2);
    EXPECT_NEAR(arm.worldY, 980, 1e-2);
    // The point 10 along the arm's x axis turns to point down and is halved, giving 5.
    EXPECT_NEAR(arm.LocalToWorld({10, 0}).y, 980 + 5, 1e-2);
    EXPECT_NEAR(arm.LocalToWorld({0, 10}).x, 540 - 50 + 5, 1e-2);
    EXPECT_FLOAT_EQ(out.vertices.back().color.a, 0.25f);

    EXPECT_TRUE(view->SetSkin("red"));
    EXPECT_FALSE(view->SetSkin("gold"));
    view->SetSlotsToSetupPose();
    // An update with no elapsed time applies the animation again. "turn" has keys for the arm's
    // rotation only, so the ellipse from the red skin must survive it.
    view->Update(0);
    EXPECT_EQ(view->skeleton()->slots()[1].attachment->type, AttachmentType::Ellipse);
}

}  // namespace
}  // namespace Engine
