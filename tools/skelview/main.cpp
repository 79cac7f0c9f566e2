// Renders characters to PNG contact sheets with the offscreen renderer, so they can be looked at
// without a display. Usage: skelview CHARACTER_DIR OUTPUT_DIR [id...]
// For each character: <id>_<animation>.png (9 frames across the animation, left to right, top to
// bottom), <id>_skins.png (every skin at rest), and lineup.png with everyone side by side.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/SdlRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonRenderer.h"

using namespace Engine;

namespace {

// Vertex order is top-left, top-right, bottom-right, bottom-left, and the two triangles share the
// diagonal from 0 to 2. Giving both upper corners one colour and both lower corners another makes
// the gradient purely vertical.
void Quad(Renderer& r, Rect rc, Color top, Color bottom) {
    Vertex v[4] = {{{rc.x, rc.y}, top, {}},
                   {{rc.x + rc.width, rc.y}, top, {}},
                   {{rc.x + rc.width, rc.y + rc.height}, bottom, {}},
                   {{rc.x, rc.y + rc.height}, bottom, {}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    r.DrawTriangles(v, 4, idx, 6, nullptr);
}

// A stage-like cell: indigo gradient, a floor line the feet stand on.
void Cell(Renderer& r, Rect rc, float floorY) {
    Quad(r, rc, Color::Hex(0x241B4A), Color::Hex(0x14102B));
    Quad(r, {rc.x, floorY, rc.width, rc.y + rc.height - floorY}, Color::Hex(0x3A2C6E), Color::Hex(0x241B4A));
    // Drawn last so the 4-unit line, centred on floorY, covers the seam between wall and floor.
    Quad(r, {rc.x, floorY - 2, rc.width, 4}, Color::Hex(0x0B0818), Color::Hex(0x0B0818));
}

// Position and scale go in before UpdateWorldTransform, because the bones' world transforms are
// derived from them; drawing without that update would use the previous cell's placement. The
// skeleton keeps these values afterwards.
void DrawAt(Renderer& r, SkeletonRenderer& drawer, Skeleton& sk, float x, float y, float scale) {
    sk.x = x;
    sk.y = y;
    sk.scaleX = sk.scaleY = scale;
    sk.UpdateWorldTransform();
    drawer.Draw(r, sk);
}

// Ends the frame itself, so each call needs its own BeginFrame first. The path is printed only
// after a successful write, which makes stdout a list of the finished sheets.
bool Save(SdlRenderer& r, const std::filesystem::path& path) {
    r.EndFrame();
    if (!r.SaveScreenshot(path.string())) return false;
    std::printf("%s\n", path.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: skelview CHARACTER_DIR OUTPUT_DIR [id...]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1], out = argv[2];
    std::filesystem::create_directories(out);
    std::vector<std::string> ids;
    for (int i = 3; i < argc; ++i) ids.push_back(argv[i]);
    // Ids on the command line replace the directory scan. Either way an id is a file name without
    // .json.
    if (ids.empty())
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().extension() == ".json") ids.push_back(e.path().stem().string());
    // Directory iteration order is unspecified, so sorting keeps the lineup order stable between
    // runs. Ids given by hand are sorted too.
    std::sort(ids.begin(), ids.end());

    auto renderer = SdlRenderer::CreateOffscreen();
    if (!renderer) return 1;
    SkeletonRenderer drawer;
    std::vector<std::shared_ptr<const SkeletonData>> all;
    // A character that fails to load or a sheet that fails to save is counted and the run goes on;
    // any failure turns the exit code into 1.
    int failures = 0;
    for (const std::string& id : ids) {
        auto loaded = SkeletonData::Load((dir / (id + ".json")).string());
        if (!loaded) {
            std::fprintf(stderr, "%s\n", loaded.error.c_str());
            ++failures;
            continue;
        }
        // Shared ownership keeps the data alive for the lineup, after this iteration's skeleton is
        // gone.
        all.push_back(loaded.data);
        Skeleton sk(loaded.data);
        AnimationState state(loaded.data);
        const float cellW = CANVAS_WIDTH / 3.0f, cellH = CANVAS_HEIGHT / 3.0f, scale = 0.78f;
        for (const Animation& anim : loaded.data->animations) {
            renderer->BeginFrame(Color::Hex(0x14102B));
            for (int i = 0; i < 9; ++i) {
                // Index 5 lands in column 2, row 1. The 4 units taken off each side leave a gap
                // where the clear colour shows.
                Rect rc{(i % 3) * cellW, (i / 3) * cellH, cellW - 4, cellH - 4};
                Cell(*renderer, rc, rc.y + cellH - 40);
                TrackEntry* e = state.SetAnimation(0, anim.name, false);
                // Dividing by 8 makes the nine samples include both ends: a 1.6 second animation
                // is shown at 0, 0.2, 0.4 and so on up to 1.6.
                state.Update(anim.duration * i / 8.0f);
                state.Apply(sk);
                DrawAt(*renderer, drawer, sk, rc.x + cellW / 2, rc.y + cellH - 40, scale);
                (void)e;
                // Emptying the track lets the next cell start from time zero, so its Update can
                // take an absolute time instead of a step.
                state.ClearTracks();
            }
            std::string file = id + "_" + anim.name + ".png";
            // Spaces in the id are replaced as well as those in the animation name.
            for (char& c : file)
                if (c == ' ') c = '_';
            if (!Save(*renderer, out / file)) ++failures;
        }
        // Every skin, at rest.
        renderer->BeginFrame(Color::Hex(0x14102B));
        int n = 0;
        for (const auto& skin : loaded.data->skins) {
            if (n >= 9) break;
            Rect rc{(n % 3) * cellW, (n / 3) * cellH, cellW - 4, cellH - 4};
            Cell(*renderer, rc, rc.y + cellH - 40);
            sk.SetSkin(skin.get());
            // The skeleton still holds the last animation frame's pose, so it is reset before
            // drawing at rest.
            sk.SetToSetupPose();
            DrawAt(*renderer, drawer, sk, rc.x + cellW / 2, rc.y + cellH - 40, scale);
            ++n;
        }
        sk.SetSkin(nullptr);
        if (!Save(*renderer, out / (id + "_skins.png"))) ++failures;
    }
    // Everyone at once, to compare sizes and silhouettes.
    if (all.size() > 1) {
        renderer->BeginFrame(Color::Hex(0x14102B));
        const int perRow = 4;
        // Rounds up: 5 characters give (5 + 3) / 4 = 2 rows.
        const int rows = static_cast<int>((all.size() + perRow - 1) / perRow);
        const float cellW = CANVAS_WIDTH / static_cast<float>(perRow),
                    cellH = CANVAS_HEIGHT / static_cast<float>(rows);
        // Shrinks characters as rows get shorter: a cell 260 high gives 200 / 800 = 0.25, while
        // from 380 upwards the 0.4 cap applies.
        const float scale = std::min(0.4f, (cellH - 60) / 800.0f);
        for (size_t i = 0; i < all.size(); ++i) {
            Rect rc{(i % perRow) * cellW, (i / perRow) * cellH, cellW - 4, cellH - 4};
            Cell(*renderer, rc, rc.y + cellH - 30);
            // A new skeleton carries over no pose or skin from the earlier sheets.
            Skeleton sk(all[i]);
            DrawAt(*renderer, drawer, sk, rc.x + cellW / 2, rc.y + cellH - 30, scale);
        }
        if (!Save(*renderer, out / "lineup.png")) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
