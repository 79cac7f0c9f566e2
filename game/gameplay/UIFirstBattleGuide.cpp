/*
 * Keeps the guide's whole state in one card index, where -1 means hidden. Begin stops the time
 * scale and shows card 0, Next steps through the cards, and both Skip and the last Next end in
 * Finish, which records the guide as seen and lets time run again. While a card is up, Update
 * stops time again whenever something else has started it.
 */
#include "game/gameplay/UIFirstBattleGuide.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/input/LaneKeyBindings.h"
#include "engine/platform/TouchScreen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/gameplay/UIPause.h"
#include "game/player/PlayerDataManager.h"

namespace Kestrel {

void UIFirstBattleGuide::Awake() {
    if (btnNext) btnNext->onClick.Subscribe([this] { Next(); });
    if (btnSkip) btnSkip->onClick.Subscribe([this] { Skip(); });
}

// The check for an empty card list also protects Begin, because ShowCard indexes the list without
// a range check.
bool UIFirstBattleGuide::ShouldShow(const std::string& songID) const {
    const Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance();
    return songID == TUTORIAL_SONG && !cards.empty() && player && !player->GetTutorialGuideSeen();
}

void UIFirstBattleGuide::Begin() {
    gameObject()->SetActive(true);
    Engine::Time::SetTimeScale(0);
    ShowCard(0);
}

void UIFirstBattleGuide::Next() {
    // Once finished, card is -1, so a late click without this check would compute index 0 and open
    // the first card again.
    if (!IsShown()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    if (card + 1 < int(cards.size()))
        ShowCard(card + 1);
    else
        Finish();
}

void UIFirstBattleGuide::Skip() {
    if (!IsShown()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    Finish();
}

void UIFirstBattleGuide::ShowCard(int index) {
    card = index;
    const Card& c = cards[size_t(index)];
    if (textTitle) textTitle->SetText(c.title);
    if (textBody) textBody->SetText(c.body);
    if (textStep) textStep->SetText(fmt::format("{} / {}", index + 1, cards.size()));
    if (textNext) textNext->SetText(index + 1 < int(cards.size()) ? TEXT_NEXT : TEXT_START);
    // Rectangles are laid out for CANVAS_HEIGHT. For a card about the lanes, the parent's extra
    // height is added to y: a parent 200 units taller shifts the frame by 200. A card whose
    // rectangle has no width hides the frame.
    if (highlight) {
        Engine::GameObject* frame = highlight->gameObject()->parent();
        const float grow = c.atLanes && frame && frame->rectTransform()
                               ? frame->rectTransform()->rect().height - float(Engine::CANVAS_HEIGHT)
                               : 0;
        highlight->SetAnchoredPosition({c.highlight.x, c.highlight.y + grow});
        highlight->SetSizeDelta({c.highlight.width, c.highlight.height});
        highlight->gameObject()->SetActive(c.highlight.width > 0);
    }
    if (laneKeyHolder) laneKeyHolder->SetActive(c.laneKeys);
    // Labels are rebuilt with every card, so a changed binding shows from the next card on.
    for (int lane = 0; lane < 4; ++lane)
        if (laneKeyLabels[size_t(lane)]) laneKeyLabels[size_t(lane)]->SetText(LaneKeysText(lane));
    if (holdExample) holdExample->SetActive(c.holdExample);
}

void UIFirstBattleGuide::Finish() {
    card = -1;
    if (Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance()) player->SetTutorialGuideSeen();
    gameObject()->SetActive(false);
    // A battle paused meanwhile stays paused: its own Resume gives time back.
    if (!(pauseScreen && pauseScreen->IsShown())) Engine::Time::SetTimeScale(1);
}

void UIFirstBattleGuide::Update() {
    // Whatever gives time back while a card is up (a resume after an interruption) would start
    // the countdown behind it; the battle waits for the guide.
    if (!IsShown() || Engine::Time::timeScale() == 0) return;
    // The pause screen owns the time scale while it is shown; if time runs again after it closes,
    // the next Update stops it.
    if (pauseScreen && pauseScreen->IsShown()) return;
    Engine::Time::SetTimeScale(0);
}

std::string UIFirstBattleGuide::LaneKeysText(int lane) const {
    // On a phone the lanes are touched: key names would mean nothing there.
    if (Engine::TouchScreen::IsPrimaryInput()) return TEXT_TAP;
    // The defaults stand in when no bindings are wired, and must outlive the loop because bindings
    // may refer to them.
    const Engine::LaneKeyBindings defaults;
    const Engine::LaneKeyBindings& bindings = keys ? *keys : defaults;
    std::string text;
    for (Engine::Key key : bindings.KeysOf(lane)) {
        const std::string name = Engine::KeyName(key);
        // Nameless keys are skipped before the separator is added, so keys named D and Left give
        // "D / Left" with no stray slash.
        if (name.empty()) continue;
        if (!text.empty()) text += " / ";
        text += name;
    }
    return text.empty() ? TEXT_TAP : text;
}

}  // namespace Kestrel
