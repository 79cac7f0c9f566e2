#pragma once
// A short message that fades in, stays and fades out by itself ("Not Enough Golds " in orange at the
// top centre for 2 seconds). Put it on an object under a canvas drawn above the screens; it builds
// its own rounded panel and label. A new message replaces the one showing. It runs on unscaled time
// so it still goes away while the game is paused. It never takes pointers.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine::UI {

class CanvasGroup;
class Image;
class Text;

class Toast final : public Behaviour {
public:
    enum class Position { Top, Center, Bottom };

    float fadeInSeconds = 0.2f;
    float fadeOutSeconds = 0.3f;
    int fontSize = 44;

    // Visible for `seconds` in all, fades included; the text in `color`.
    void Show(const std::string& text, float seconds = 2, Color color = Color::White(),
              Position position = Position::Top);
    // The same at an anchored position from the top centre of the canvas.
    void ShowAt(const std::string& text, float seconds, Color color, Vector2 anchoredFromTopCentre);
    void Hide();

    bool isShowing() const { return showing_; }
    float alpha() const;
    const std::string& text() const;
    Text* label() const { return label_.Get(); }
    Image* panel() const { return panel_.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void Build();
    float AlphaAt(float t) const;

    Ref<CanvasGroup> group_;
    Ref<Image> panel_;
    Ref<Text> label_;
    float elapsed_ = 0, duration_ = 0;
    bool showing_ = false;
};

}  // namespace Engine::UI
