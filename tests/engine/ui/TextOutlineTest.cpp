// An outlined label fades as a whole: the outline's alpha follows the label colour's alpha, so a
// faded word ("GO!" of the countdown) leaves no silhouette behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestSupport.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"

namespace Engine::UI::Testing {
namespace {

class TextOutlineTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        renderer = SdlRenderer::CreateOffscreen();
        ASSERT_NE(renderer, nullptr);
        ui = std::make_unique<UIRenderer>(*renderer, &app);
        ui->clearColor = Color::Black();
        GameObject* go = GameObject::CreateUI("Go", root);
        go->rectTransform()->Place({0, 0}, {0, 0}, {100, 100}, {800, 400});
        label = go->AddComponent<Text>();
        label->SetText("GO!");
        label->SetFontSize(220);
        label->SetBold(true);
        label->alignment = TextAnchor::MiddleCenter;
        // Black letters with a white outline over black: whatever shows is the outline.
        label->color = Color::Black();
        label->SetOutline(12, Color::White());
    }
    // The brightest red channel inside the label's box.
    float Brightest() {
        app.RunFrame();
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(renderer->ReadPixels(pixels));
        float best = 0;
        for (int y = 100; y < 500; ++y)
            for (int x = 100; x < 900; ++x)
                best = std::max(best, PixelCanvas::Unpack(pixels[size_t(y) * CANVAS_WIDTH + size_t(x)]).r);
        return best;
    }

    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<UIRenderer> ui;
    Text* label = nullptr;
};

TEST_F(TextOutlineTest, OutlineAlphaFollowsTheLabelColour) {
    EXPECT_GT(Brightest(), 0.95f);  // opaque: the outline shows in full
    label->color.a = 0.25f;
    const float faded = Brightest();
    EXPECT_GT(faded, 0.1f);
    EXPECT_LT(faded, 0.3f);
    label->color.a = 0;
    EXPECT_EQ(Brightest(), 0);  // fully transparent: nothing at all
}

}  // namespace
}  // namespace Engine::UI::Testing
