// A name on one line of its label: kept at its size when it fits, shrunk when it is a little too
// long, cut with an ellipsis (whole characters only) when it is much too long. Measured with the
// text measure of runs without a renderer, which grows with size and length as a font's does.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ui/LabelFit.h"

namespace {

TEST(LabelFit, ANameKeepsItsSizeShrinksOrIsCutToStayOnOneLine) {
    Engine::Application app;
    Engine::GameObject* go = Engine::GameObject::CreateUI("Name");
    go->rectTransform()->SetSizeDelta({470, 64});
    auto* label = go->AddComponent<Engine::UI::Text>();
    struct Case {
        const char* label;
        std::string name;
        int size;  // the size it is drawn at
        bool cut;  // ends in an ellipsis
    };
    const Case cases[] = {
        {"fits", "Tin Roof", 46, false},
        {"a little long", "Harbour Lights At Dawn", 38, false},
        {"much too long", "The Very Long Name Of A Song Somebody Downloaded Last Night", 30, true},
        {"wide characters", "夜の歌夜の歌夜の歌夜の歌夜の歌夜の歌夜の歌夜の歌夜の歌夜の歌", 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Kestrel::UI::FitOnOneLine(*label, c.name, 46, 30);
        EXPECT_EQ(label->fontSize(), c.size);
        EXPECT_LE(label->preferredWidth(), 470.0f);
        EXPECT_FALSE(label->wrap());
        const std::string& shown = label->text();
        EXPECT_EQ(shown.ends_with("\u2026"), c.cut) << shown;
        if (!c.cut) continue;
        // A start of the name, whole characters, with no space left before the ellipsis.
        const std::string kept = shown.substr(0, shown.size() - std::string("\u2026").size());
        EXPECT_TRUE(c.name.starts_with(kept)) << shown;
        EXPECT_TRUE(kept.size() == c.name.size() ||
                    (static_cast<unsigned char>(c.name[kept.size()]) & 0xC0) != 0x80)
            << shown;
        EXPECT_FALSE(kept.ends_with(" ")) << shown;
    }
    // A row used again for a short name comes back to the full size.
    Kestrel::UI::FitOnOneLine(*label, "Tin Roof", 46, 30);
    EXPECT_EQ(label->fontSize(), 46);
    EXPECT_EQ(label->text(), "Tin Roof");
}

}  // namespace
