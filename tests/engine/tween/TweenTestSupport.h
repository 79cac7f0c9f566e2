#pragma once
// Small targets for tween tests: a canvas-group-like alpha, a filled image, a tinted graphic.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace Engine::Testing {

class FakeGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) {
        alpha_ = a;
        ++writes;
    }
    int writes = 0;

private:
    float alpha_ = 1;
};

class FakeImage : public Component {
public:
    float fillAmount() const { return fill_; }
    void SetFillAmount(float f) { fill_ = f; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

private:
    float fill_ = 0;
    Color color_ = Color::White();
};

// The engine's UI keeps these as plain fields.
class FieldGraphic : public Component {
public:
    Color color = Color::White();
    float fillAmount = 1;
    float alpha = 1;
};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { TweenManager::SetCapacity(200, 125); }
    Application app;
};

}  // namespace Engine::Testing
