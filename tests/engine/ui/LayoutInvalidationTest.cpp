// Layout runs only when something it reads changed. Every kind of change must still reach it: after
// each change below, the layout a frame leaves must be exactly the one a forced full pass gives.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/core/LayoutInvalidation.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine {
// GoogleTest finds this by argument-dependent lookup, so it must stay in Rect's namespace. It
// makes a failed comparison of rectangle lists print readable numbers.
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}
}  // namespace Engine

namespace Engine::UI::Testing {
namespace {

// Has a size but no pixels, which is enough for a sprite whose dimensions layout reads.
class FixedTexture final : public Texture {
public:
    FixedTexture(int w, int h) : w_(w), h_(h) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }

private:
    int w_, h_;
};

// A panel stretched over part of the canvas; inside it a list whose rows are sized by the list
// (widths) and by themselves (heights), the list growing with its rows; a row of two icons.
struct ListScreen {
    // Builds the hierarchy and lets it settle, so each test starts from a finished layout with no
    // change pending.
    ListScreen() {
        canvas = MakeCanvas("Canvas");
        root = canvas->gameObject()->transform();
        panel = GameObject::CreateUI("Panel", root);
        panel->rectTransform()->Stretch(40, 100, 40, 300);
        list = GameObject::CreateUI("List", panel->transform());
        // The anchors span the parent's width at y 0 and the pivot's y is 0 too, so that edge
        // stays put when the fitter changes the list's height.
        list->rectTransform()->SetAnchors({0, 0}, {1, 0});
        list->rectTransform()->SetPivot({0.5f, 0});
        group = list->AddComponent<VerticalLayoutGroup>();
        group->spacing = 10;
        group->childControlWidth = group->childForceExpandWidth = true;
        group->childControlHeight = true;
        fitter = list->AddComponent<ContentSizeFitter>();
        fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 3; ++i)
            rows.push_back(Box("Row" + std::to_string(i), list->transform(), {0, 0, 10, 100}));
        element = rows[1]->AddComponent<LayoutElement>();
        // Differs from the other rows' 100, so a case that alters or ignores this element has a
        // visible effect.
        element->preferredHeight = 150;
        loose = Box("Loose", list->transform(), {0, 0, 10, 90})->AddComponent<LayoutElement>();
        // Sits among the rows but takes no place in the list until this element is switched off,
        // which one case does.
        loose->ignoreLayout = true;
        icons = GameObject::CreateUI("Icons", root);
        icons->rectTransform()->Place({0, 1}, {0, 1}, {0, 0}, {600, 80});
        icons->AddComponent<HorizontalLayoutGroup>()->childControlWidth = true;
        icon = Box("Icon", icons->transform(), {0, 0, 10, 80})->GetComponent<Image>();
        text = GameObject::CreateUI("Label", icons->transform())->AddComponent<Text>();
        text->SetText("Hello");
        // A direct child of the canvas that no layout group controls. One test moves it into the
        // list, the other uses it to show that outside moves cost no layout.
        stranger = Box("Stranger", root, {500, 500, 100, 100});
        Settle();
    }

    // Frames until layout has nothing left to do, so that a change meets a layout at rest.
    void Settle() {
        // Runs at least two frames and at most ten. The version is noted before each frame, so the
        // loop ends once a whole frame has passed without changing it.
        for (int i = 0; i < 10 && (i < 2 || LayoutRebuilder::Version() != settledAt); ++i) {
            settledAt = LayoutRebuilder::Version();
            app.RunFrame();
        }
        // Reached after ten frames without rest as well, and then fails the test instead of
        // letting it go on unnoticed.
        EXPECT_EQ(LayoutRebuilder::Version(), settledAt) << "layout did not come to rest";
    }

    // Every rectangle under the canvas, in hierarchy order.
    std::vector<Rect> Rects() const {
        std::vector<Rect> out;
        // A std::function because the lambda has to call itself by name.
        std::function<void(GameObject*)> walk = [&](GameObject* g) {
            // World rectangles make a parent's move show up in its children. Nothing here tests
            // whether an object is active, so one that is switched off keeps its entry.
            if (g->rectTransform()) out.push_back(g->rectTransform()->WorldRect());
            for (auto& c : g->children()) walk(c.get());
        };
        walk(canvas->gameObject());
        return out;
    }

    // Declared before events, so it is destroyed after it.
    Application app;
    EventSystem events;
    uint64_t settledAt = 0;
    Canvas* canvas = nullptr;
    Transform* root = nullptr;
    GameObject* panel = nullptr;
    GameObject* list = nullptr;
    GameObject* icons = nullptr;
    GameObject* stranger = nullptr;
    VerticalLayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
    LayoutElement* loose = nullptr;
    Text* text = nullptr;
    Image* icon = nullptr;
    // These are plain pointers; the hierarchy owns the objects. After a case destroys a row its
    // pointer here dangles, which is why Rects walks the children instead.
    std::vector<GameObject*> rows;
};

TEST(LayoutInvalidationTest, EveryChangeLayoutReadsIsLaidOutByTheNextFrame) {
    auto sprite = [](int w, int h) { return Sprite::FromTexture(std::make_shared<FixedTexture>(w, h)); };
    struct Case {
        const char* name;
        std::function<void(ListScreen&)> change;
        // Set for moves that the group puts back: the final rectangles must then equal the first
        // ones, where the other cases must differ.
        bool endsAsItBegan = false;  // the change is undone by layout itself
    };
    const Case cases[] = {
        {"row's own height",
         [](ListScreen& t) {
             // Row 0 grows from 100 to 130, which must also shift the rows after it and lengthen
             // the list.
             t.rows[0]->rectTransform()->SetSizeDelta({10, 130});
         }},
        {"row's anchors",
         [](ListScreen& t) {
             t.rows[2]->rectTransform()->SetAnchors({0, 0}, {0, 1});
         }},
        {"row's pivot",
         [](ListScreen& t) {
             // The pivot changes how the position is expressed, not where the group places the
             // rectangle.
             t.rows[0]->rectTransform()->SetPivot({1, 1});
         },
         true},
        {"row moved by hand",
         [](ListScreen& t) {
             t.rows[0]->rectTransform()->SetAnchoredPosition({300, 300});
         },
         true},
        {"row moved through its transform",
         [](ListScreen& t) {
             t.rows[2]->transform()->SetLocalPosition({7, 9, 0});
         },
         true},
        {"panel around the list resized",
         [](ListScreen& t) { t.panel->rectTransform()->Stretch(100, 100, 250, 300); }},
        {"canvas-level offsets",
         [](ListScreen& t) {
             t.panel->rectTransform()->SetOffsetMax({-5, -5});
         }},
        {"row added",
         [](ListScreen& t) {
             Box("Added", t.list->transform(), {0, 0, 10, 60});
         }},
        {"row removed", [](ListScreen& t) { Object::DestroyImmediate(t.rows[0]); }},
        {"row destroyed at the frame's end", [](ListScreen& t) { Object::Destroy(t.rows[2]); }},
        {"rows reordered", [](ListScreen& t) { t.rows[2]->transform()->SetAsFirstSibling(); }},
        {"row switched off", [](ListScreen& t) { t.rows[1]->SetActive(false); }},
        {"row without a graphic switched off",
         [](ListScreen& t) {
             GameObject* plain = GameObject::CreateUI("Plain", t.list->transform());
             plain->rectTransform()->SetSizeDelta({10, 100});
             // Settling first leaves the switch-off as the only pending change; otherwise the
             // layout owed for the new row could hide a missed one.
             t.Settle();
             plain->SetActive(false);
         }},
        {"row moved into the list from elsewhere",
         [](ListScreen& t) { t.stranger->transform()->SetParent(t.list->transform(), false); }},
        {"row moved out of the list",
         [](ListScreen& t) { t.rows[0]->transform()->SetParent(t.panel->transform(), false); }},
        {"label's text", [](ListScreen& t) { t.text->SetText("A much longer label than before"); }},
        {"label's font size", [](ListScreen& t) { t.text->SetFontSize(90); }},
        {"spacing assigned", [](ListScreen& t) { t.group->spacing = 33; }},
        {"padding assigned",
         [](ListScreen& t) {
             t.group->padding = {5, 6, 7, 8};
         }},
        {"alignment assigned",
         [](ListScreen& t) {
             t.icons->GetComponent<HorizontalLayoutGroup>()->childAlignment = TextAnchor::UpperRight;
         }},
        {"element's height assigned", [](ListScreen& t) { t.element->preferredHeight = 40; }},
        {"element ignores layout", [](ListScreen& t) { t.element->ignoreLayout = true; }},
        {"element switched off", [](ListScreen& t) { t.loose->SetEnabled(false); }},
        {"fitter's mode assigned",
         [](ListScreen& t) {
             t.fitter->verticalFit = ContentSizeFitter::FitMode::Unconstrained;
             // Changing the mode alone would leave the list at the height it already has. The new
             // height makes it visible whether the fitter still acts.
             t.list->rectTransform()->SetSizeDelta({0, 20});
         }},
        {"fitter switched off and the list resized",
         [](ListScreen& t) {
             t.fitter->SetEnabled(false);
             t.list->rectTransform()->SetSizeDelta({0, 20});
         }},
        {"group off, rows moved, group on",
         [](ListScreen& t) {
             t.group->SetEnabled(false);
             // Moved while the group is off, so switching it on again must itself bring about the
             // layout that returns the row to its place.
             t.rows[0]->rectTransform()->SetAnchoredPosition({400, 400});
             t.group->SetEnabled(true);
         },
         true},
        {"list switched off and on with a new row",
         [](ListScreen& t) {
             t.list->SetActive(false);
             // Added while the list is inactive, so the new row has to be picked up when the list
             // comes back.
             Box("Late", t.list->transform(), {0, 0, 10, 70});
             t.list->SetActive(true);
         }},
        {"icon's sprite assigned", [sprite](ListScreen& t) { t.icon->sprite = sprite(120, 80); }},
        {"group added to a plain object",
         [](ListScreen& t) { t.panel->AddComponent<VerticalLayoutGroup>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh screen for each case keeps one change from affecting the next.
        ListScreen screen;
        const std::vector<Rect> before = screen.Rects();
        c.change(screen);
        screen.app.RunFrames(2);  // a destroy at a frame's end is laid out by the next
        const std::vector<Rect> framed = screen.Rects();
        // framed is a copy taken before the forced passes. If the frames had left any layout
        // undone, these would move something and the comparison would fail.
        Canvas::ForceUpdateCanvases();
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(framed, screen.Rects());
        // A change with no effect would pass the check above without proving anything. This one
        // demands a visible difference, or an exact return where the case says so.
        EXPECT_EQ(before == framed, c.endsAsItBegan) << "the case does not show what it is about";
    }
}

TEST(LayoutInvalidationTest, StillFramesAndMovesOutsideLayoutRunNoLayout) {
    ListScreen s;
    auto& app = s.app;
    auto* stranger = s.stranger;
    auto* list = s.list;
    auto& rows = s.rows;
    auto* text = s.text;
    app.RunFrame();
    // The baseline for the whole test: the idle frames and the harmless changes below share one
    // check, so layout caused by any of them would raise the version past it.
    const uint64_t settled = LayoutRebuilder::Version();
    app.RunFrames(3);
    stranger->rectTransform()->SetAnchoredPosition({20, 30});  // a note falling: nothing lays it out
    stranger->rectTransform()->SetSizeDelta({90, 90});
    list->rectTransform()->SetAnchoredPosition({0, 50});  // a scrolled list's content keeps its rows
    // Scale and colour alter how things look but not the sizes layout works with.
    rows[0]->transform()->SetLocalScale({2, 2, 1});
    text->color = Color::Hex(0xFF0000);
    app.RunFrames(2);
    EXPECT_EQ(LayoutRebuilder::Version(), settled);

    // The counterpart to the check above: growing a row by a single unit does raise the version,
    // even before another frame runs, so the equality was not due to a counter that stands still.
    rows[0]->rectTransform()->SetSizeDelta({10, 101});
    EXPECT_GT(LayoutRebuilder::Version(), settled);
}

}  // namespace
}  // namespace Engine::UI::Testing
