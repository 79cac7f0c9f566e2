/*
 * Animates a score fraction from empty towards its final value, moving the bar, a label and an
 * effect together and lighting stars on the way. Init stores the result and marks the fill
 * Running, and FillRoutine marks it Done when it ends. OnEnable reads that state to choose between
 * starting the fill over and putting back the stars that OnDisable noted. A star's own active flag
 * is the record of its being lit, so the flags must be cleared before a new fill.
 */
#include "game/gameplay/UIPointBar.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/GameConfig.h"
#include "game/core/SoundManager.h"

namespace Kestrel {

using Utils::GameConfig;

void UIPointBar::Init(int point_, int maxPoint_, Database::Difficult diff) {
    point = float(point_);
    maxPoint = float(maxPoint_);
    currentDiff = diff;
    // A maximum of zero or less gives a rate of 0 instead of a division by zero; 80 points of 100
    // give 0.8.
    ratePoint = maxPoint > 0 ? point / maxPoint : 0;
    if (textPoint) textPoint->SetText(fmt::format("{}", point_));
    SetPostionStar();
    SetStateStar();
    StopCoroutine(corFill);
    UnlightStars();
    // Set before the active check: on an inactive object no routine starts here, and OnEnable
    // later finds Running and starts it.
    fillState = FillState::Running;
    if (gameObject()->activeInHierarchy()) corFill = StartCoroutine(FillRoutine());
}

void UIPointBar::SetPostionStar() {
    // FillRoutine places the moving label with the same formula, so label and star line up when
    // the fill equals the threshold. With a length of 668 and an offset of 8, a threshold of 0.85
    // lands at 575.8.
    for (int k = 0; k < 3; ++k)
        if (starTransform[k])
            starTransform[k]->SetAnchoredPosition(
                {GameConfig::GetRateStarByDiff(k + 1, currentDiff) * barLength + barOffset, 0});
}

void UIPointBar::SetStateStar() {
    int d = int(currentDiff);
    // Keeps the index inside the six colours: 2 reads entries 4 and 5, and a value outside 0 to 2
    // falls back to the first pair.
    if (d < 0 || d > 2) d = 0;
    for (int k = 0; k < 3; ++k) {
        if (starImage[k]) starImage[k]->color = listSpriteStar[2 * d];
        if (starBackImage[k]) starBackImage[k]->color = listSpriteStar[2 * d + 1];
    }
}

float UIPointBar::Fill() const {
    return pointBar ? pointBar->fillAmount : 0;
}

// Counts the stars' own flags, which OnDisable clears, so a bar that has been hidden reports 0
// until it is enabled again.
int UIPointBar::LitStars() const {
    int lit = 0;
    for (auto* s : starImage)
        if (s && s->gameObject()->activeSelf()) ++lit;
    return lit;
}

Engine::Routine UIPointBar::FillRoutine() {
    if (pointBar) pointBar->fillAmount = 0;
    if (effectStar) effectStar->SetAnchoredPosition({-effectStartRange, 0});
    if (textPointTransform) textPointTransform->SetAnchoredPosition({barOffset, 0});
    co_await Engine::WaitForSeconds(0.6f);
    // The time since is read from the clock, not summed from frame steps: 39 steps of 1/60 s are
    // exactly 0.65 s, where a float sum falls short and the star at 0.65 would stay dark. It is
    // rounded once to the thresholds' precision, so 0.85 s meets the 0.85 threshold.
    const int64_t startNs = Engine::Time::scaledNanoseconds();
    float t = 0;
    // At speed 1 a rate of 0.8 runs for 0.8 s. A rate of 0 skips the loop, so the fill is Done
    // right after the opening delay. The speed is a divisor and has to be above 0.
    const float timeMax = ratePoint / progessStartSpeed;
    while (t < timeMax) {
        const float v = std::min(t * progessStartSpeed, 1.0f);
        for (int k = 0; k < 3; ++k) {
            // A star that is already active is passed over, so its sound plays once per fill. A
            // slow frame that crosses two thresholds lights both stars in the same pass.
            if (!starImage[k] || starImage[k]->gameObject()->activeSelf()) continue;
            if (v >= GameConfig::GetRateStarByDiff(k + 1, currentDiff)) {
                if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
                if (starTransform[k] && starTransform[k]->childCount() > 0)
                    starTransform[k]->GetChild(0)->gameObject()->SetActive(false);
                starImage[k]->gameObject()->SetActive(true);
            }
        }
        if (pointBar) pointBar->fillAmount = v;
        // Maps 0..1 onto -effectStartRange..effectStartRange: with a range of 330, a fill of 0.25
        // gives -165.
        if (effectStar) effectStar->SetAnchoredPosition({v * 2 * effectStartRange - effectStartRange, 0});
        if (textPointTransform) textPointTransform->SetAnchoredPosition({v * barLength + barOffset, 0});
        co_await Engine::NextFrame{};
        t = float(double(Engine::Time::scaledNanoseconds() - startNs) * 1e-9);
    }
    fillState = FillState::Done;
}

void UIPointBar::OnEnable() {
    if (fillState == FillState::Running) {
        // OnDisable stopped the routine before it could set Done, so the fill begins again from
        // empty.
        corFill = StartCoroutine(FillRoutine());
    } else if (fillState == FillState::Done) {
        for (int k = 0; k < 3; ++k) {
            if (!litWhenHidden[size_t(k)]) continue;
            if (starTransform[k] && starTransform[k]->childCount() > 0)
                starTransform[k]->GetChild(0)->gameObject()->SetActive(false);
            if (starImage[k]) starImage[k]->gameObject()->SetActive(true);
        }
    }
}

void UIPointBar::OnDisable() {
    StopCoroutine(corFill);
    // Noted before UnlightStars clears the very flags this reads; the other order would save three
    // dark stars.
    for (int k = 0; k < 3; ++k)
        litWhenHidden[size_t(k)] = starImage[k] && starImage[k]->gameObject()->activeSelf();
    UnlightStars();
}

void UIPointBar::UnlightStars() {
    for (int k = 0; k < 3; ++k) {
        if (starImage[k]) starImage[k]->gameObject()->SetActive(false);
        if (starTransform[k] && starTransform[k]->childCount() > 0)
            starTransform[k]->GetChild(0)->gameObject()->SetActive(true);
    }
}

}  // namespace Kestrel
