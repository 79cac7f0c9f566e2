#include <gtest/gtest.h>

#include <fstream>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Painter.h"

namespace Engine::Testing {
namespace {

class TextTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        fonts = std::make_unique<FontLibrary>(*renderer);
    }
    // Lit pixels (red channel over half) inside a rectangle of the last frame.
    int Lit(Rect r) {
        int n = 0;
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x = int(r.x); x < int(r.x + r.width); ++x) n += At(x, y).r > 0.5f;
        return n;
    }
    std::unique_ptr<FontLibrary> fonts;
};

TEST_F(TextTest, DrawsAlignedWrappedAndOutlinedText) {
    Font* title = fonts->Get(FontStyle::Bold, 96);
    Font* body = fonts->Get(FontStyle::Regular, 40);
    Font* number = fonts->Get(FontStyle::Bold, 400);
    ASSERT_TRUE(title && body && number);
    Painter p(*renderer);
    renderer->BeginFrame(Color::Hex(0x14102B));
    p.DrawPanel({40, 40, 1000, 600}, 28, Color::Hex(0x241B4A), 6, Color::Hex(0x0B0818));
    TextStyle centred;
    centred.align = TextAlign::Center;
    title->Draw(p, "SONG NAME", {40, 60, 1000, 120}, centred);
    TextStyle wrapped;
    wrapped.color = Color::Hex(0xB9B1E0);
    body->Draw(p,
               "The quick brown fox jumps over the lazy dog, and then it sings a long note until the "
               "battle bar tips its way. Ünïcödé wörks tøø.",
               {80, 200, 920, 400}, wrapped);
    TextStyle gold;
    gold.color = Color::Hex(0xFFC83D);
    gold.align = TextAlign::Right;
    gold.outlineWidth = 3;
    fonts->Get(FontStyle::Bold, 72)->Draw(p, "12,345", {40, 500, 960, 100}, gold);
    TextStyle huge;
    huge.align = TextAlign::Center;
    huge.verticalAlign = TextVerticalAlign::Middle;
    huge.outlineWidth = 8;
    number->Draw(p, "3", {0, 700, 1080, 900}, huge);
    renderer->EndFrame();
    EXPECT_TRUE(renderer->SaveScreenshot(ScreenshotPath("text.png")));
    ReadBack();
    EXPECT_GT(Lit({40, 60, 1000, 120}), 2000);  // the title drew
    // Centred: as much ink left of the middle as right of it, give or take a letter.
    int left = Lit({40, 60, 500, 120}), right = Lit({540, 60, 500, 120});
    EXPECT_NEAR(left, right, (left + right) / 5);
    // The huge number is centred both ways in its box, outline around it.
    EXPECT_GT(Lit({440, 1050, 200, 200}), 10000);
    EXPECT_EQ(Lit({0, 700, 300, 900}), 0);
}

TEST_F(TextTest, WrapsAtSpacesAndBreaksLongWords) {
    Font* font = fonts->Get(FontStyle::Regular, 40);
    ASSERT_NE(font, nullptr);
    float one = font->Measure("word").x;
    EXPECT_GT(one, 0);
    EXPECT_EQ(font->LineCount("word word word", one * 2.5f), 2);
    EXPECT_EQ(font->LineCount("word word word", 0), 1);
    EXPECT_EQ(font->LineCount("a\nb\nc", 1000), 3);
    EXPECT_GE(font->LineCount("averyveryverylongwordwithoutspaces", one), 5);
    Vector2 size = font->MeasureWrapped("word word word", one * 2.5f);
    EXPECT_LE(size.x, one * 2.5f);
    EXPECT_FLOAT_EQ(size.y, font->lineHeight() * 2);
    // Trailing spaces do not widen a line.
    EXPECT_FLOAT_EQ(font->Measure("word   ").x, one);
    // Broken UTF-8 draws a replacement, it does not stop the text.
    EXPECT_GT(font->Measure("ab\xC3").x, font->Measure("ab").x);
}

TEST_F(TextTest, VerticalAlignmentPlacesTheBlock) {
    Font* font = fonts->Get(FontStyle::Bold, 60);
    ASSERT_NE(font, nullptr);
    Painter p(*renderer);
    struct Case {
        TextVerticalAlign align;
        float inkFrom, inkTo;  // where the ink must be inside a 600 tall box at y 0
    };
    for (Case c : {Case{TextVerticalAlign::Top, 0, 120}, Case{TextVerticalAlign::Middle, 240, 360},
                   Case{TextVerticalAlign::Bottom, 480, 600}}) {
        renderer->BeginFrame(Color::Black());
        TextStyle style;
        style.verticalAlign = c.align;
        font->Draw(p, "HIT", {0, 0, 1080, 600}, style);
        renderer->EndFrame();
        ReadBack();
        EXPECT_GT(Lit({0, c.inkFrom, 1080, c.inkTo - c.inkFrom}), 500);
        EXPECT_EQ(Lit({0, 0, 1080, c.inkFrom}) + Lit({0, c.inkTo, 1080, 600 - c.inkTo}), 0);
    }
}

TEST_F(TextTest, FontIsFoundThroughTheSettingOrTheDefaults) {
    std::string error;
    auto regular = FontLibrary::Locate(FontStyle::Regular, "", &error);
    ASSERT_TRUE(regular.has_value()) << error;
    EXPECT_NE(regular->find("DejaVuSans"), std::string::npos);
    auto bold = FontLibrary::Locate(FontStyle::Bold, "", &error);
    ASSERT_TRUE(bold.has_value());
    EXPECT_NE(bold->find("Bold"), std::string::npos);
    // The setting wins when it names a readable file; a wrong one is reported and the default used.
    EXPECT_EQ(FontLibrary::Locate(FontStyle::Regular, *bold, &error), *bold);
    LogCapture log;
    EXPECT_EQ(FontLibrary::Locate(FontStyle::Regular, "/no/such/font.ttf", &error), *regular);
    EXPECT_TRUE(log.Contains("/no/such/font.ttf"));
    fonts->SetFontPath(FontStyle::Regular, *bold);
    Font* f = fonts->Get(FontStyle::Regular, 30);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->path(), *bold);
    EXPECT_EQ(fonts->Get(FontStyle::Regular, 30), f);  // cached per size
    EXPECT_NE(fonts->Get(FontStyle::Regular, 31), f);
}

TEST_F(TextTest, CjkAndAccentedTitlesDrawFromTheFallbackChain) {
    ASSERT_FALSE(FontLibrary::InstalledFallbacks(FontStyle::Regular).empty())
        << "no CJK face installed (scripts/setup.sh installs fonts-wqy-microhei)";
    Font* font = fonts->Get(FontStyle::Bold, 80);
    ASSERT_NE(font, nullptr);
    Painter p(*renderer);
    auto draw = [&](std::string_view text) {
        renderer->BeginFrame(Color::Black());
        font->Draw(p, text, {40, 100, 1000, 200}, TextStyle{});
        renderer->EndFrame();
        ReadBack();
        return pixels;
    };
    const auto sakura = draw("桜の歌");
    EXPECT_TRUE(renderer->SaveScreenshot(ScreenshotPath("text_cjk.png")));
    // Three real letters, not the three question marks a face without them shows.
    EXPECT_NE(sakura, draw("???"));
    EXPECT_GT(font->Measure("桜の歌").x, font->Measure("???").x * 1.5f);
    // On the main face's baseline: a CJK letter's ink stays within the line it shares with Latin.
    draw("Hi 桜 Hi");
    EXPECT_GT(Lit({40, 100, 1000, font->lineHeight()}), 1000);
    EXPECT_EQ(Lit({40, 100 + font->lineHeight(), 1000, 100}) + Lit({40, 0, 1000, 100}), 0);
    // Mixed scripts measure as the sum of their runs.
    EXPECT_NEAR(font->Measure("Café桜").x, font->Measure("Café").x + font->Measure("桜").x, 1.0f);

    struct Case {
        const char* text;
        bool drawable;
    };
    for (Case c : {Case{"Tutorial", true}, Case{"Ünïcödé Café", true}, Case{"桜の歌", true},
                   Case{"사랑 노래", true}, Case{"Sakura \xF4\x8F\xBF\xBD", false}, Case{"", true}}) {
        EXPECT_EQ(FontLibrary::CanDraw(c.text), c.drawable) << c.text;
        EXPECT_EQ(font->CanDraw(c.text), c.drawable) << c.text;
    }
}

TEST_F(TextTest, GlyphAtlasStaysBoundedAndRedrawsAfterStartingAgain) {
    Font* font = fonts->Get(FontStyle::Regular, 64);
    ASSERT_NE(font, nullptr);
    Painter p(*renderer);
    // A thousand different CJK letters fill more than the atlas may hold.
    std::string many;
    for (char32_t cp = 0x4E00; cp < 0x4E00 + 1000; ++cp) {
        many += char(0xE0 | (cp >> 12));
        many += char(0x80 | ((cp >> 6) & 0x3F));
        many += char(0x80 | (cp & 0x3F));
    }
    const std::string line = "桜の歌 Hi";
    auto draw = [&](Font* f) {
        renderer->BeginFrame(Color::Black());
        TextStyle style;
        style.outlineWidth = 2;
        f->Draw(p, line, {40, 100, 1000, 200}, style);
        renderer->EndFrame();
        ReadBack();
        return pixels;
    };
    const auto fresh = draw(font);
    for (size_t at = 0; at < many.size(); at += 3 * 40) {
        renderer->BeginFrame(Color::Black());
        font->Draw(p, std::string_view(many).substr(at, 3 * 40), {0, 0, 1080, 1920}, TextStyle{});
        renderer->EndFrame();
    }
    EXPECT_LE(font->pageCount(), Font::kMaxPages);
    EXPECT_GT(font->atlasResets(), 0);
    // A text laid while the atlas starts again draws whole, as it did into a fresh atlas.
    renderer->BeginFrame(Color::Black());
    font->Draw(p, many, {0, 0, 1080, 1920}, TextStyle{});
    renderer->EndFrame();
    EXPECT_EQ(draw(font), fresh);
}

TEST_F(TextTest, NotAFontIsAClearError) {
    LogCapture log;
    std::string path = ScreenshotPath("not_a_font.ttf");
    { std::ofstream(path) << "plain text"; }
    EXPECT_EQ(Font::Open(*renderer, path, 20), nullptr);
    EXPECT_TRUE(log.Contains("not_a_font.ttf"));
}

}  // namespace
}  // namespace Engine::Testing
