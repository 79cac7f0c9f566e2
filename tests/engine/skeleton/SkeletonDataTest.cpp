/*
 * Checks how skeleton JSON becomes data and how a Skeleton poses that data. The first tests parse
 * good text and look at the bones, slots, skins and triangles that come out; a table of broken
 * texts then checks that parsing fails with the file name and a useful reason. Two tests go
 * through real paths with Load. The last ones build a Skeleton on the shared fixture, change
 * bones, skins or attachments, and read back world positions and slot state, which need
 * UpdateWorldTransform or SetSlotsToSetupPose to be called after the change.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/engine/skeleton/Fixture.h"

namespace Engine {
namespace {

TEST(SkeletonData, ParsesBonesSlotsSkinsAndAnimations) {
    auto r = SkeletonData::Parse(Testing::TINY_SKELETON, "tiny.json");
    // ASSERT leaves the test on failure, which matters here because the next line dereferences the
    // data. EXPECT would carry on into it.
    ASSERT_TRUE(r) << r.error;
    const SkeletonData& d = *r.data;
    EXPECT_EQ(d.name, "tiny");
    ASSERT_EQ(d.bones.size(), 2u);
    // The JSON names the parent, but the parsed bone holds its index in the bones list: "root" is
    // 0.
    EXPECT_EQ(d.bones[1].parent, 0);
    EXPECT_FLOAT_EQ(d.bones[1].x, 100);
    ASSERT_EQ(d.slots.size(), 2u);
    EXPECT_EQ(d.slots[1].attachment, "fist");
    ASSERT_EQ(d.skins.size(), 2u);
    EXPECT_EQ(d.skins[0]->name(), "default");  // default first, the rest in written order
    EXPECT_EQ(d.skins[1]->name(), "red");
    ASSERT_NE(d.FindAnimation("turn"), nullptr);
    EXPECT_FLOAT_EQ(d.FindAnimation("turn")->duration, 1);
    // Without an explicit duration the last key sets it.
    EXPECT_FLOAT_EQ(d.FindAnimation("step")->duration, 1);
    // Shapes become triangles at load time; a mesh keeps its vertex colours.
    const Attachment* open = d.DefaultSkin()->GetAttachment(1, "open");
    // The first argument is the slot's index, not its name: 1 is "hand". The result is checked for
    // null because a lookup can find nothing.
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->indices.size(), 3u);
    // "#0000FF" has no alpha digits, and the parsed colour is fully opaque.
    EXPECT_EQ(open->colors[2], Color(0, 0, 1, 1));
    const Attachment* fist = d.DefaultSkin()->GetAttachment(1, "fist");
    EXPECT_EQ(fist->indices.size(), 6u);  // a quad by ear clipping
}

// The outline and the fill live in one attachment as triangles in a row. Triangles are painted in
// order, so the black outline vertices have to come first and the white fill last, or the outline
// would cover the fill.
TEST(SkeletonData, OutlinedShapesDrawTheOutlineFirst) {
    auto r = SkeletonData::Parse(
        R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"a"}],
      "skins":{"default":{"attachments":{"s":{"a":{"type":"ellipse","width":100,"height":50,"color":"#FFFFFF",
      "outline":6,"outlineColor":"#000000"}}}}}})",
        "outline.json");
    ASSERT_TRUE(r) << r.error;
    const Attachment* a = r.data->DefaultSkin()->GetAttachment(0, "a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->colors.front(), Color::Black());
    EXPECT_EQ(a->colors.back(), Color::White());
    float maxX = 0;
    for (Vector2 v : a->vertices) maxX = std::max(maxX, v.x);
    // The width of 100 gives a radius of 50, and the outline of 6 is added outside it: 50 + 6 =
    // 56. The tolerance allows for float rounding.
    EXPECT_NEAR(maxX, 56, 0.01);
}

// One broken text. The name serves as the failure message and, after clean-up, as part of the
// test's name, so two cases need names that still differ once punctuation and spaces become
// underscores.
struct BadCase {
    const char* name;
    const char* json;
    const char* reason;  // must appear in the error
};

class SkeletonDataErrors : public ::testing::TestWithParam<BadCase> {};

// Runs once for each BadCase in the list below. It compares a fragment of the reason, not the
// whole message, so the wording around the fragment may change freely.
TEST_P(SkeletonDataErrors, NameTheFileAndTheReason) {
    const BadCase& c = GetParam();
    auto r = SkeletonData::Parse(c.json, "chars/bad.json");
    ASSERT_FALSE(r) << c.name;
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test:
    // the error must open with the path given to Parse.
    EXPECT_EQ(r.error.rfind("chars/bad.json: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
}

// BONES and SLOT are pieces of JSON without the outer braces. The compiler joins neighbouring
// string literals, so a case writes "{" BONES and then a raw string that starts with a comma and
// closes the object.
#define BONES R"("bones":[{"name":"root"}])"
#define SLOT R"("slots":[{"name":"s","bone":"root"}])"
// Cases past the first few start from valid bones, and where needed a valid slot, so that parsing
// gets as far as the one wrong value. The mesh case has six numbers, which make three vertices
// with indices 0 to 2, so 3 is just past the end. The polygon case has three numbers, which cannot
// be split into x, y pairs.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonDataErrors,
    ::testing::Values(
        BadCase{"not json", "{\"bones\": [", "not valid JSON"},
        BadCase{"not an object", "[1,2]", "must be an object"}, BadCase{"no bones", "{}", "bones: missing"},
        BadCase{"unknown parent", R"({"bones":[{"name":"a","parent":"b"}]})", "parent \"b\""},
        BadCase{"duplicate bone", R"({"bones":[{"name":"a"},{"name":"a"}]})", "duplicate bone"},
        BadCase{"bone number", R"({"bones":[{"name":"a","x":"ten"}]})", "\"x\" must be a number"},
        BadCase{"slot bone", R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"z"}]})",
                "unknown bone \"z\""},
        BadCase{"bad colour", "{" BONES R"(,"slots":[{"name":"s","bone":"root","color":"red"}]})",
                "bad colour"},
        BadCase{"attachment type",
                "{" BONES "," SLOT R"(,"skins":{"default":{"attachments":{"s":{"a":{"type":"star"}}}}}})",
                "unknown attachment type \"star\""},
        BadCase{"rect size",
                "{" BONES "," SLOT
                R"(,"skins":{"default":{"attachments":{"s":{"a":{"type":"rect","width":0,"height":5}}}}}})",
                "must be positive"},
        BadCase{"mesh index",
                "{" BONES "," SLOT R"(,"skins":{"default":{"attachments":{"s":{"a":{"type":"mesh",
                "vertices":[0,0,1,0,0,1],"triangles":[0,1,3]}}}}}})",
                "index 3 is out of range"},
        BadCase{"polygon points",
                "{" BONES "," SLOT
                R"(,"skins":{"default":{"attachments":{"s":{"a":{"type":"polygon","vertices":[0,0,1]}}}}}})",
                "x, y pairs"},
        BadCase{"skin slot", "{" BONES "," SLOT R"(,"skins":{"blue":{"colors":{"nope":"#FFFFFF"}}}})",
                "unknown slot \"nope\""},
        BadCase{"missing setup attachment",
                "{" BONES R"(,"slots":[{"name":"s","bone":"root","attachment":"gone"}]})",
                "attachment \"gone\" is in no skin"},
        BadCase{"key order",
                "{" BONES R"(,"animations":{"a":{"bones":{"root":{"rotate":[{"time":1},{"time":0.5}]}}}}})",
                "animations.a.bones.root.rotate: key times must not decrease"},
        BadCase{"curve",
                "{" BONES
                R"(,"animations":{"a":{"bones":{"root":{"rotate":[{"time":0,"curve":"bouncy"}]}}}}})",
                "unknown curve \"bouncy\""},
        BadCase{"animated bone", "{" BONES R"(,"animations":{"a":{"bones":{"tail":{"rotate":[]}}}}})",
                "unknown bone \"tail\""},
        BadCase{"negative duration", "{" BONES R"(,"animations":{"a":{"duration":-1}}})",
                "must not be negative"}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "not
        // json" becomes "not_json". The cast to unsigned char is needed because isalnum is
        // undefined for negative char values.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(SkeletonData, LoadNamesAMissingFile) {
    // Load has to report a file it cannot open through the result, in the same "path: reason" form
    // that Parse uses.
    auto r = SkeletonData::Load("/nonexistent/boy.json");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error, "/nonexistent/boy.json: cannot open the file");
}

TEST(SkeletonData, LoadTakesTheNameFromTheFileWhenUnnamed) {
    // The process id in the folder name keeps test processes that run side by side from writing to
    // the same file.
    auto dir =
        std::filesystem::temp_directory_path() / ("kestrel_skeleton_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = (dir / "rook.json").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Load opens the path. Keeping it in a variable would leave the text in its buffer.
    std::ofstream(path) << R"({"bones":[{"name":"root"}]})";
    auto r = SkeletonData::Load(path);
    ASSERT_TRUE(r) << r.error;
    // The text has no "skeleton" block, so the name comes from the file name without folder or
    // extension.
    EXPECT_EQ(r.data->name, "rook");
    EXPECT_EQ(r.data->path, path);
}

TEST(Skeleton, WorldTransformRotatesClockwiseOnScreenAndMirrors) {
    Skeleton sk(Testing::TinyData());
    // The arm sits at (100, 0) from the root. Turned by 90 it lands at (0, 100), and the
    // skeleton's own position makes that (500, 1100).
    sk.bones()[0].rotation = 90;  // y points down, so +90 turns +x into +y
    sk.x = 500;
    sk.y = 1000;
    // World values are worked out here, not when a field is set, so each change to a bone or to
    // the skeleton needs this call before worldX and worldY are read.
    sk.UpdateWorldTransform();
    EXPECT_NEAR(sk.bones()[1].worldX, 500, 1e-3);
    EXPECT_NEAR(sk.bones()[1].worldY, 1100, 1e-3);
    sk.bones()[0].rotation = 0;
    // The arm is at 100 * -2 + 500 = 300. A point 10 further along its x axis is at 110 * -2 + 500
    // = 280, so it moves left on screen.
    sk.scaleX = -2;  // flipped and doubled
    sk.UpdateWorldTransform();
    EXPECT_NEAR(sk.bones()[1].worldX, 300, 1e-3);
    EXPECT_NEAR(sk.bones()[1].LocalToWorld({10, 0}).x, 280, 1e-3);
}

TEST(Skeleton, SkinReplacesAttachmentsAndColoursAndSetupPoseRestores) {
    Skeleton sk(Testing::TinyData());
    // This reference is used through the whole test, so the calls below have to change the slots
    // in place and not rebuild the list.
    Slot& hand = sk.slots()[1];
    EXPECT_EQ(hand.attachment->type, AttachmentType::Polygon);
    EXPECT_EQ(hand.color, Color::White());

    ASSERT_TRUE(sk.SetSkin("red"));
    EXPECT_EQ(hand.attachment->type, AttachmentType::Ellipse);        // same name, the skin's shape
    EXPECT_EQ(sk.slots()[0].attachment->type, AttachmentType::Rect);  // not in the skin: default's
    // The skin's colour for the slot is checked after this call, since the setup pose is where a
    // skin's colour takes the place of the slot's own.
    sk.SetSlotsToSetupPose();
    EXPECT_EQ(hand.color, Color(1, 0, 0, 1));

    hand.color = Color(0, 0, 1, 1);
    // "open" exists only in the default skin, so with red active this checks that a lookup by name
    // falls back to it.
    ASSERT_TRUE(sk.SetAttachment("hand", "open"));
    EXPECT_EQ(hand.attachment->type, AttachmentType::Mesh);
    // The setup pose names "fist", and red has its own fist, so both the mesh and the blue set
    // above have to give way to red's ellipse and colour.
    sk.SetSlotsToSetupPose();
    EXPECT_EQ(hand.attachment->type, AttachmentType::Ellipse);
    EXPECT_EQ(hand.color, Color(1, 0, 0, 1));

    // An unknown name is refused without side effects: red stays active.
    EXPECT_FALSE(sk.SetSkin("purple"));
    EXPECT_EQ(sk.skin()->name(), "red");
    EXPECT_FALSE(sk.SetAttachment("hand", "claw"));

    // The default skin has no colour for the hand, so the setup pose goes back to the slot's own
    // white and not to the last skin's red.
    ASSERT_TRUE(sk.SetSkin("default"));
    sk.SetSlotsToSetupPose();
    EXPECT_EQ(hand.attachment->type, AttachmentType::Polygon);
    EXPECT_EQ(hand.color, Color::White());
}

}  // namespace
}  // namespace Engine
