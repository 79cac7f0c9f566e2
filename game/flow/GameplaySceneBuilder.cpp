/*
 * Assembles the battle scene in code: managers, canvases, lanes, HUD, countdown, pause screen,
 * first-battle guide and both result screens. BuildGameplayScene drives it, calling one builder
 * per part, each of which makes objects under a parent and hands back the component or objects
 * later steps need. Templates and the skin pointer sit in one static BattleTemplates, which must
 * be filled before the builders that read it run. Since the parts refer to one another in circles,
 * WireBattleScene links them once all exist. Pool preloading comes last, so the notes, hit bursts,
 * rating words and coins are waiting before play starts.
 */
#include "game/flow/GameplaySceneBuilder.h"

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/skeleton/SkeletonView.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "game/content/DatabaseManager.h"
#include "game/content/SkinTextureData.h"
#include "game/core/CoinFly/CoinGraphic.h"
#include "game/core/CoinFly/EffectGetCoin.h"
#include "game/core/SceneContext.h"
#include "game/core/SimplePool.h"
#include "game/core/ui/UiFactory.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneDatabase.h"
#include "game/flow/UIController.h"
#include "game/gameplay/AudioAssistant.h"
#include "game/gameplay/AudioSpectrum.h"
#include "game/gameplay/ButtonPress.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/HitBurstEffect.h"
#include "game/gameplay/HitErrorBar.h"
#include "game/gameplay/HoldTrailGraphic.h"
#include "game/gameplay/LaneArrowGraphic.h"
#include "game/gameplay/LaneButtonGraphic.h"
#include "game/gameplay/LanePalette.h"
#include "game/gameplay/MusicNote.h"
#include "game/gameplay/OpponentIconGraphic.h"
#include "game/gameplay/PauseIconGraphic.h"
#include "game/gameplay/PauseKey.h"
#include "game/gameplay/RatingWordEffect.h"
#include "game/gameplay/SkeletonGraphic.h"
#include "game/gameplay/SpawnNoteManager.h"
#include "game/gameplay/StageBackdropGraphic.h"
#include "game/gameplay/UICountdown.h"
#include "game/gameplay/UIFirstBattleGuide.h"
#include "game/gameplay/UIGameplayInfo.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/gameplay/UIGameplayStage.h"
#include "game/gameplay/UIPause.h"
#include "game/gameplay/UIPointBar.h"
#include "game/gameplay/replay/ReplayViewer.h"
#include "game/results/ConfettiGraphic.h"
#include "game/results/DialGraphic.h"
#include "game/results/ForceBar.h"
#include "game/results/ResultReplay.h"
#include "game/results/StarGraphic.h"
#include "game/results/UiLose.h"
#include "game/results/UiWin.h"

namespace Kestrel::Scenes {

using namespace UiFactory;
using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

namespace {

// The battle's layout on the 1080 x 1920 canvas (y down). A taller canvas keeps the top bar, the
// stage and the battle bar at the top and the lane buttons at the bottom: the lanes between grow, so
// notes show for longer on the same travel (they start MoveLength above the buttons either way).
constexpr float TOP_BAR = 140;
// The y on which the singers' feet and the backdrop's floor both rest, so moving it moves the two
// together.
constexpr float FLOOR_Y = 980;
// Where the clipped note area begins, and the offset that inArea takes off when a canvas point
// becomes a point inside that area.
constexpr float NOTE_AREA_TOP = 1040;
// Above the advertisement banner strip (the bottom 120 units), so the buttons stay whole.
constexpr float BUTTON_LINE = 1668;
// Four lanes of 200 and three gaps of 24 take 872 of the 1080 units, leaving 104 free at each
// side.
constexpr float LANE_WIDTH = 200;
constexpr float LANE_GAP = 24;
// The lane button's box is made 20 larger than this each way, so 200 square: as wide as a lane,
// with the 24 gap still keeping neighbours apart.
constexpr float BUTTON_SIZE = 180;
constexpr float NOTE_SIZE = 170;
// Outer width of the battle bar. Its fills are inset by 6 at each end, which is why the icon
// travel is 12 shorter than this.
constexpr float BAR_WIDTH = 820;

// Canvas x of the middle of a lane, for lane 0 to 3 from the left. With a total of 872 the first
// centre is 104 + 100 = 204, and each further lane adds 224, giving 428, 652 and 876. The range is
// not checked.
float LaneCentreX(int lane) {
    const float total = 4 * LANE_WIDTH + 3 * LANE_GAP;
    return (1080 - total) / 2 + LANE_WIDTH / 2 + lane * (LANE_WIDTH + LANE_GAP);
}

// Templates live as long as the run; the pool keys on their addresses.
struct BattleTemplates {
    // Owned here; the spawner, the lane buttons and the coin effect hold plain pointers taken with
    // get(), so a template must outlive those that use it.
    std::unique_ptr<Engine::Template> note;
    std::unique_ptr<Engine::Template> hit[4];
    std::unique_ptr<Engine::Template> rating[3];
    std::unique_ptr<Engine::Template> coin;
    // Borrowed, not owned. BuildGameplayScene sets it before BuildStage and BuildLoseScreen, which
    // both dereference it without a null check.
    const SkinTextureData* skins = nullptr;  // the database's
};
// One instance made on first use and kept until the program ends, so the pointers handed out do
// not depend on any one scene object.
BattleTemplates& Templates() {
    static BattleTemplates templates;
    return templates;
}

// Each template wraps a function that builds one fresh object tree under the given parent and
// returns its root. The functions run later, long after this one has returned, so whatever they
// need is captured by value.
void MakeTemplates() {
    BattleTemplates& t = Templates();
    t.note = std::make_unique<Engine::Template>("MusicNote", [](Engine::Transform* parent) {
        GameObject* go = GameObject::CreateUI("MusicNote", parent);
        go->rectTransform()->SetSizeDelta({NOTE_SIZE, NOTE_SIZE});
        // The holder is made before the head, so the trail is drawn behind the arrow. It has no
        // size of its own and sits at the note's centre, which makes that centre the trail's
        // origin.
        GameObject* holder = GameObject::CreateUI("TrailHolder", go->transform());
        holder->rectTransform()->SetSizeDelta({0, 0});
        GameObject* trail = GameObject::CreateUI("Trail", holder->transform());
        // With y pointing down, a pivot of y = 1 is the bottom edge, so the trail grows upwards
        // from the note's centre as its height is raised. It starts at height 0, which is right
        // for a note without a hold.
        trail->rectTransform()->SetPivot({0.5f, 1.0f});
        trail->rectTransform()->SetSizeDelta({62, 0});
        auto* trailGraphic = trail->AddComponent<HoldTrailGraphic>();
        GameObject* head = GameObject::CreateUI("Head", go->transform());
        head->rectTransform()->Stretch();
        auto* arrow = head->AddComponent<LaneArrowGraphic>();
        auto* note = go->AddComponent<MusicNote>();
        note->imgNote = arrow;
        note->imgTrail = trailGraphic;
        note->transTrail = trail->rectTransform();
        return go;
    });
    for (int lane = 0; lane < 4; ++lane) {
        // One template per lane, as the lane is fixed in the graphic when the burst is built; a
        // pooled burst can then be reused without setting it again.
        t.hit[lane] = std::make_unique<Engine::Template>("HitBurst", [lane](Engine::Transform* parent) {
            GameObject* go = GameObject::CreateUI("HitBurst", parent);
            go->rectTransform()->SetSizeDelta({260, 260});
            auto* graphic = go->AddComponent<HitBurstGraphic>();
            graphic->lane = lane;
            auto* fx = go->AddComponent<HitBurstEffect>();
            fx->graphic = graphic;
            return go;
        });
    }
    // Indexed together with RatingWordEffect::WORDS and the rating array, so the three must keep
    // the same order.
    const Color ratingColours[3] = {Palette::Perfect, Palette::Good, Palette::NotBad};
    for (int idx = 0; idx < 3; ++idx) {
        t.rating[idx] =
            std::make_unique<Engine::Template>("RatingWord", [idx, ratingColours](Engine::Transform* parent) {
                GameObject* go = GameObject::CreateUI("RatingWord", parent);
                go->rectTransform()->SetSizeDelta({420, 110});
                // The first rating is set at 78 against 66 for the other two, so the best word
                // also stands out by size.
                auto* label =
                    AddText(go, RatingWordEffect::WORDS[idx], idx == 0 ? 78 : 66, ratingColours[idx]);
                label->SetOutline(5);
                auto* fx = go->AddComponent<RatingWordEffect>();
                fx->label = label;
                fx->group = go->AddComponent<Engine::UI::CanvasGroup>();
                // The words appear over the lanes, so they must let touches through to whatever
                // lies beneath them.
                fx->group->blocksRaycasts = false;
                return go;
            });
    }
    t.coin = std::make_unique<Engine::Template>("Coin", [](Engine::Transform* parent) {
        GameObject* go = GameObject::CreateUI("Coin", parent);
        go->rectTransform()->SetSizeDelta({72, 72});
        go->AddComponent<CoinGraphic>();
        return go;
    });
}

// A character on the stage: its shadow, then the skeleton drawn where its feet stand.
Engine::SkeletonView* MakeSinger(Engine::Transform* parent, const std::string& name, Vector2 feet,
                                 float scale, GameObject** shadow,
                                 std::shared_ptr<const Engine::SkeletonData> data) {
    // Made before the holder so that the figure is drawn over it, and 4 below the feet. It grows
    // with the singer: at scale 0.78 it measures 234 by about 44.
    GameObject* shadowGo =
        MakeBox(parent, name + "Shadow", {0, 0}, {feet.x, feet.y + 4}, {300 * scale, 56 * scale});
    AddImage(shadowGo, Color(0.02f, 0.01f, 0.06f, 0.45f), Engine::UI::Image::Shape::Ellipse)->raycastTarget =
        false;
    *shadow = shadowGo;
    // The holder carries the position and the inner view carries the scale, so the view's own
    // local position is measured from the feet and not from the canvas corner.
    GameObject* holder = MakeBox(parent, name, {0, 0}, feet, {10, 10});
    GameObject* view = GameObject::CreateUI("View", holder->transform());
    view->rectTransform()->SetSizeDelta({10, 10});
    view->transform()->SetLocalScale({scale, scale, 1});
    auto* skeleton = view->AddComponent<Engine::SkeletonView>();
    // May be null: the opponent is built without skeleton data, while the girl and the boy get
    // theirs from the skins.
    skeleton->skeletonDataAsset = std::move(data);
    auto* graphic = view->AddComponent<SkeletonGraphic>();
    graphic->view = skeleton;
    return skeleton;
}

// Passes its arguments straight on to MakeButton. Callers that need to keep hold of the label give
// an empty caption and add a text child of their own.
Engine::UI::Button* MakeRoundButton(Engine::Transform* parent, const std::string& name, Vector2 anchor,
                                    Vector2 pos, Vector2 size, Color color, const std::string& caption,
                                    int captionSize) {
    auto* button = MakeButton(parent, name, anchor, pos, size, color, caption, captionSize);
    return button;
}

// The Tutorial's first-battle guide on a canvas of its own above the battle: its dim takes every
// touch and lane key, so nothing tried while reading costs the player.
UIFirstBattleGuide* BuildFirstBattleGuide(Engine::UI::Camera* camera, const Engine::LaneKeyBindings* keys) {
    // Order 150 puts it over the gameplay canvas at 100 but under the result screens at 400 and
    // the coins at 900.
    GameObject* root = MakeCanvas("GuideCanvas", 150);
    root->GetComponent<Engine::UI::Canvas>()->SetWorldCamera(camera);
    AddImage(MakeFill(root->transform(), "Dim"), Color(0.02f, 0.01f, 0.06f, 0.6f));
    auto* guide = root->AddComponent<UIFirstBattleGuide>();
    // Null when the scene context has no input, so the guide cannot count on having key names to
    // show.
    guide->keys = keys;

    // Anchored and pivoted at the top left corner, the same way the card rectangles below are
    // written, so such a rectangle's corner and size fit it without conversion.
    GameObject* frame = MakeBox(root->transform(), "Highlight", {0, 0}, {0, 0}, {10, 10}, {0, 0});
    auto* frameImage =
        AddImage(frame, Palette::Gold.WithAlpha(0.1f), Engine::UI::Image::Shape::RoundedRectangle, 34, 8);
    frameImage->outlineColor = Palette::Gold;
    // The frame only marks a spot; touches on it go through to the dim behind it.
    frameImage->raycastTarget = false;
    guide->highlight = frame->rectTransform();

    // What points at the lane buttons stays with them at the bottom of a taller canvas.
    GameObject* atLanes =
        MakeBox(root->transform(), "AtLanes", {0.5f, 1}, {0, 0}, {1080, Engine::CANVAS_HEIGHT}, {0.5f, 1});
    // Fills a frame of the full design height, so lane positions can be used here as plain canvas
    // coordinates, without the shift that inArea makes for the real buttons.
    GameObject* laneKeys = MakeFill(atLanes->transform(), "LaneKeys");
    for (int lane = 0; lane < 4; ++lane) {
        // Centred at 1518 and 64 high, a plate ends at 1550, which is 18 above the top of the
        // 200-high button box below it.
        GameObject* plate = MakeBox(laneKeys->transform(), "Lane" + std::to_string(lane), {0, 0},
                                    {LaneCentreX(lane), BUTTON_LINE - 150}, {196, 64});
        AddImage(plate, Palette::Outline.WithAlpha(0.9f), Engine::UI::Image::Shape::RoundedRectangle, 24, 4)
            ->outlineColor = LanePalette::Lane(lane);
        // Left empty here; the guide keeps the label pointers, one per lane, so the text can be
        // filled in from the key bindings.
        guide->laneKeyLabels[size_t(lane)] =
            AddText(MakeFill(plate->transform(), "Keys"), "", 34, LanePalette::Lane(lane));
        guide->laneKeyLabels[size_t(lane)]->SetOutline(3);
    }
    guide->laneKeyHolder = laneKeys;

    // A hold as it falls: its arrow with the trail standing above it, in the down lane.
    GameObject* hold = MakeBox(atLanes->transform(), "HoldExample", {0, 0},
                               {LaneCentreX(1), BUTTON_LINE - 240}, {NOTE_SIZE, NOTE_SIZE});
    // Anchored to the middle of the note with its pivot on its bottom edge, like the trail of a
    // real note, so its 250 units rise from the arrow's centre. It comes before the head to be
    // drawn behind it.
    GameObject* trail = MakeBox(hold->transform(), "Trail", {0.5f, 0.5f}, {0, 0}, {62, 250}, {0.5f, 1.0f});
    trail->AddComponent<HoldTrailGraphic>()->lane = 1;
    GameObject* head = MakeFill(hold->transform(), "Head");
    head->AddComponent<LaneArrowGraphic>()->lane = 1;
    guide->holdExample = hold;

    // Spans y 240 to 880, so it stays clear of the highlighted areas, the highest of which starts
    // at 1010.
    GameObject* card = MakeBox(root->transform(), "Card", {0.5f, 0}, {0, 560}, {940, 640});
    AddPanel(card);
    guide->textStep =
        AddText(MakeBox(card->transform(), "Step", {1, 0}, {-70, 56}, {120, 50}), "", 32, Palette::TextDim);
    guide->textTitle =
        AddText(MakeBox(card->transform(), "Title", {0.5f, 0}, {0, 110}, {820, 100}), "", 70, Palette::Gold);
    guide->textTitle->SetOutline(6);
    guide->textBody = AddText(MakeBox(card->transform(), "Body", {0.5f, 0}, {0, 320}, {840, 300}), "", 44);
    guide->textBody->SetOutline(3);
    // Skip covers -400 to -60 and Next covers -20 to 400 around the card's middle: 40 between them
    // and 70 to either edge of the card.
    guide->btnSkip = MakeRoundButton(card->transform(), "Skip", {0.5f, 0}, {-230, 550}, {340, 120},
                                     Palette::Panel, "Skip", 48);
    guide->btnNext = MakeRoundButton(card->transform(), "Next", {0.5f, 0}, {190, 550}, {420, 120},
                                     Palette::BarPlayer, "", 50);
    // The button has an empty caption and this label instead, so the guide holds the text itself
    // and can change its wording from card to card.
    guide->textNext =
        AddText(MakeFill(guide->btnNext->transform(), "Caption"), UIFirstBattleGuide::TEXT_NEXT, 50);
    guide->textNext->SetOutline(4);

    // Reaches 20 beyond the outer lanes on both sides: from 204 - 100 - 20 = 84, with a width of
    // 672 + 200 + 40 = 912, to 996.
    const float lanesLeft = LaneCentreX(0) - LANE_WIDTH / 2 - 20,
                lanesWidth = LaneCentreX(3) - LaneCentreX(0) + LANE_WIDTH + 40;
    // From 1668 - 90 - 30 = 1548 down to 1788, so 30 clear above and below the 180-unit button
    // size.
    const Engine::Rect buttons{lanesLeft, BUTTON_LINE - BUTTON_SIZE / 2 - 30, lanesWidth, BUTTON_SIZE + 60};
    // Starts at x 50 and is 980 wide, from y 1010 to 1110. That is just high enough for the
    // 96-unit icons, which stand taller than the bar and reach from 1012 to 1108.
    const Engine::Rect bar{(1080 - BAR_WIDTH) / 2 - 80, NOTE_AREA_TOP - 30, BAR_WIDTH + 160, 100};
    // The second lane, from 1068 to 1788: high enough to take in the example hold, whose trail
    // begins at 1178, and the button it falls to.
    const Engine::Rect holdLane{LaneCentreX(1) - LANE_WIDTH / 2, BUTTON_LINE - 600, LANE_WIDTH,
                                600 + BUTTON_SIZE / 2 + 30};
    // Shown in this order. The last flag is set on the three cards whose rectangle is measured
    // from BUTTON_LINE, which moves with the bottom of a taller canvas, and left out for the
    // battle bar, which hangs from the top.
    guide->cards = {
        {"Four lanes",
         "Notes fall towards the four buttons. Hit each one just as it reaches its button: tap the button, "
         "or press its key.",
         buttons, true, false, true},
        {"Hold the long ones",
         "A note with a tail is a hold. Press when the arrow arrives and keep the button down until the tail "
         "has passed.",
         holdLane, false, true, true},
        {"The battle bar",
         "Hits push the bar your way, misses push it back. If your side runs out, you lose. Last to the end "
         "of the song to win!",
         bar, false, false},
        {"No note, no press",
         "A press with no note there costs you: it counts as a miss and pushes the bar back. Wait for the "
         "arrows!",
         buttons, false, false, true},
    };
    // Hidden until asked for; UIGameplayManager gets the pointer as its firstBattleGuide.
    root->SetActive(false);
    return guide;
}

// The stage: backdrop, then opponent, girl and boy standing on the floor line.
UIGameplayStage* BuildStage(Engine::Transform* canvas, BattleTemplates& t) {
    // Made first on the gameplay canvas, so the lanes and the HUD are drawn over it.
    GameObject* stageGo = MakeFill(canvas, "Stage");
    auto* backdrop = stageGo->AddComponent<StageBackdropGraphic>();
    // The same constant places the singers, so the painted floor and their feet agree.
    backdrop->floorY = FLOOR_Y;
    backdrop->SetBackground("backgrounds/block_party.png");
    auto* stage = stageGo->AddComponent<UIGameplayStage>();
    stage->bgStage = backdrop;
    stage->dataTextureSkin = t.skins;
    // A holder of their own keeps the singers and their shadows together, in front of the
    // backdrop.
    GameObject* singers = MakeFill(stageGo->transform(), "Singers");
    // Gets no skeleton here, as the opponent differs from battle to battle; the stage holds the
    // view and the skins it needs to dress it.
    stage->enemySkeletonView =
        MakeSinger(singers->transform(), "Enemy", {215, FLOOR_Y}, 0.78f, &stage->enemyShadow, nullptr);
    // Ten units higher and a little smaller than the two rivals, which makes her look as if she
    // stands behind them.
    stage->girlSkeletonView = MakeSinger(singers->transform(), "Girl", {540, FLOOR_Y - 10}, 0.74f,
                                         &stage->girlShadow, t.skins->girlSkeletonAsset);
    stage->boySkeletonView = MakeSinger(singers->transform(), "Boy", {865, FLOOR_Y}, 0.78f, &stage->boyShadow,
                                        t.skins->boySkeletonAsset);
    stage->boySkeletonView->flipX = true;  // faces the opponent
    // The pose the stage can return to after moving or scaling the boy. The position is local to
    // his holder, so it is not the canvas point {865, 980} passed above. Read these after
    // MakeSinger, which sets the scale.
    stage->boyPostionNormal = stage->boySkeletonView->transform()->localPosition();
    stage->boyScaleNormal = stage->boySkeletonView->transform()->localScale();
    return stage;
}

// The lanes: a dark panel with lane guides, then (clipped below the battle bar) the buttons, the
// opponent's notes, the player's notes and the effects, all in one frame.
struct Lanes {
    // The panel, the note area and the effects are siblings on the canvas, while the buttons and
    // both note containers are children of the note area.
    GameObject* panel = nullptr;
    GameObject* noteArea = nullptr;
    GameObject* buttons = nullptr;
    GameObject* enemyNotes = nullptr;
    GameObject* playerNotes = nullptr;
    GameObject* effects = nullptr;
};

Lanes BuildLanes(Engine::Transform* canvas) {
    Lanes lanes;
    // Stretched from NOTE_AREA_TOP to the bottom edge, so the dark panel grows with a taller
    // canvas.
    lanes.panel = MakeFill(canvas, "LanePanel", 0, NOTE_AREA_TOP, 0, 0);
    auto* panelImage = AddImage(lanes.panel, Color(0.05f, 0.03f, 0.12f, 0.62f));
    panelImage->gradient = Engine::Fill::Kind::Vertical;
    panelImage->gradientColor = Color(0.03f, 0.02f, 0.08f, 0.92f);
    panelImage->raycastTarget = false;
    for (int lane = 0; lane < 4; ++lane) {
        GameObject* guide = GameObject::CreateUI("Guide", lanes.panel->transform());
        // Anchored along the full height at the left edge. On a stretched axis the size is added
        // to the anchored span, so the height of 0 below means exactly as tall as the panel, while
        // the width stays a plain 200.
        guide->rectTransform()->SetAnchors({0, 0}, {0, 1});
        guide->rectTransform()->SetPivot({0.5f, 0});
        guide->rectTransform()->SetAnchoredPosition({LaneCentreX(lane), 0});
        guide->rectTransform()->SetSizeDelta({LANE_WIDTH, 0});
        auto* g = AddImage(guide, LanePalette::Lane(lane).WithAlpha(0.07f),
                           Engine::UI::Image::Shape::RoundedRectangle, 30);
        g->raycastTarget = false;
    }
    lanes.noteArea = MakeFill(canvas, "NoteArea", 0, NOTE_AREA_TOP, 0, 0);
    // Cuts off notes above NOTE_AREA_TOP, so one that starts higher up comes into view from under
    // the battle bar instead of crossing the stage.
    lanes.noteArea->AddComponent<Engine::UI::RectMask2D>();
    // The buttons and the notes share one frame held to the bottom, so a note and its button move
    // together if the canvas changes height mid-battle.
    auto atBottom = [&](const char* name) {
        // Anchor and pivot are both at the bottom centre, and the height is fixed. On a canvas of
        // the design height the frame covers the note area exactly; on a taller one the extra room
        // opens above it, where notes are still visible because the mask belongs to the area and
        // not to the frame.
        return MakeBox(lanes.noteArea->transform(), name, {0.5f, 1}, {0, 0},
                       {1080, Engine::CANVAS_HEIGHT - NOTE_AREA_TOP}, {0.5f, 1});
    };
    lanes.buttons = atBottom("Buttons");
    lanes.enemyNotes = atBottom("EnemyNotes");
    lanes.playerNotes = atBottom("PlayerNotes");
    // A child of the canvas and not of the note area, so the mask does not clip bursts and rating
    // words, and it is made after the area so they are drawn over the notes.
    lanes.effects = MakeFill(canvas, "Effects");
    return lanes;
}

// The battle's owner, its note spawner and the four lane buttons with their spawn points.
Zik::GameplayManager* BuildBattle(const SceneContext& context, Engine::UI::Camera* camera, const Lanes& lanes,
                                  BattleTemplates& t) {
    // Manager objects are created without a parent, apart from the canvases, so hiding part of the
    // interface does not switch them off.
    GameObject* gameplayGo = GameObject::Create("GameplayManager");
    auto* gameplay = gameplayGo->AddComponent<Zik::GameplayManager>();
    gameplay->GameplayCamera = camera;
    // Without a data directory the member keeps its default, instead of pointing at a bare
    // relative "replays" folder.
    if (!context.dataDir.empty()) gameplay->replayDirectory = context.dataDir / "replays";
    GameObject* spawnerGo = GameObject::Create("SpawnNoteManager");
    auto* spawner = spawnerGo->AddComponent<SpawnNoteManager>();
    // The two managers point at each other: the spawner gets its owner here and the owner gets the
    // spawner a few lines down. WireBattleScene later reaches the spawner through this link, so it
    // must be set.
    spawner->gameplayManger = gameplay;
    spawner->PlayerNoteContainer = lanes.playerNotes->rectTransform();
    spawner->EnemyNoteContainer = lanes.enemyNotes->rectTransform();
    spawner->NoteTemplate = t.note.get();
    gameplay->spawnNoteManager = spawner;
    // Pooled notes and effects are parented here as they play: room made now, not mid-battle.
    for (GameObject* parent : {lanes.playerNotes, lanes.enemyNotes, lanes.effects})
        parent->ReserveChildren(64);

    // Turns a canvas point into one inside the bottom-held frame: the first button's {204, 1668}
    // becomes {204, 628}.
    auto inArea = [](Vector2 canvasPoint) { return Vector2{canvasPoint.x, canvasPoint.y - NOTE_AREA_TOP}; };
    // Can be null, hence the check before binding. The lanes are then still built, just not tied
    // to the event system.
    Engine::UI::EventSystem* events = Engine::UI::EventSystem::current();
    for (int lane = 0; lane < 4; ++lane) {
        GameObject* b =
            MakeBox(lanes.buttons->transform(), "Lane" + std::to_string(lane), {0, 0},
                    inArea({LaneCentreX(lane), BUTTON_LINE}), {BUTTON_SIZE + 20, BUTTON_SIZE + 20});
        auto* face = b->AddComponent<LaneButtonGraphic>();
        face->lane = lane;
        auto* press = b->AddComponent<ButtonPress>();
        press->type = lane;
        press->buttonImage = face;
        // Every button receives all four bursts and all three rating words, so it can pick one by
        // index when a note is judged. The rating index follows the order set in MakeTemplates.
        for (int l = 0; l < 4; ++l) press->effectArrow[l] = t.hit[l].get();
        for (int r = 0; r < 3; ++r) press->effectGlorify[r] = t.rating[r].get();
        press->FxGlorifyOffset = {0, -170, 0};
        // Spawned effects go under the unclipped Effects layer rather than under the button, which
        // lies inside the mask.
        press->fxParent = lanes.effects->transform();
        // Pushed in lane order, so the position in the list equals the lane number.
        gameplay->ControlButtons.push_back(press);
        // Straight above the button by the manager's own MoveLength, in the same frame as the
        // button, so the distance between them stays the same on any canvas height. The value is
        // read once, here.
        GameObject* spawn =
            MakeBox(lanes.buttons->transform(), "Spawn" + std::to_string(lane), {0, 0},
                    inArea({LaneCentreX(lane), BUTTON_LINE - gameplay->MoveLength}), {10, 10});
        spawner->StartPosition[lane] = spawn->rectTransform();
        if (events) events->BindLaneButton(lane, b->rectTransform());
    }
    return gameplay;
}

// The top bar (song, difficulty, time) and the battle bar with its two icons.
void BuildTopBars(GameObject* hud, GameObject* topBar, UIGameplayInfo* info) {
    // In the order easy, normal, hard; the difficulty's colour is taken by position in this list.
    info->listColorDiff = {Palette::Easy, Palette::Normal, Palette::Hard};
    info->textSong = AddText(MakeBox(topBar->transform(), "Song", {0.5f, 0}, {0, 50}, {640, 70}), "",
                             UIGameplayInfo::SONG_SIZE);
    info->textSong->SetOutline(4);
    info->textDiff =
        AddText(MakeBox(topBar->transform(), "Difficulty", {0.5f, 0}, {0, 108}, {400, 44}), "", 36);
    info->textDiff->SetOutline(3);
    info->textTime =
        AddText(MakeBox(topBar->transform(), "Time", {1, 0}, {-110, 70}, {200, 70}), "00:00", 52);
    info->textTime->SetOutline(4);

    GameObject* bar =
        MakeBox(hud->transform(), "BattleBar", {0.5f, 0}, {0, NOTE_AREA_TOP + 20}, {BAR_WIDTH, 40});
    AddImage(bar, Palette::Outline, Engine::UI::Image::Shape::RoundedRectangle, 20)->raycastTarget = false;
    // Red and Green fill the same inset rectangle and grow from opposite ends, red from the left
    // and green from the right, so together they show how the bar is shared.
    GameObject* red = MakeFill(bar->transform(), "Red", 6, 6, 6, 6);
    info->RedBar = AddImage(red, Palette::BarOpponent);
    info->RedBar->type = Engine::UI::Image::Type::Filled;
    info->RedBar->fillMethod = Engine::FillMethod::Horizontal;
    info->RedBar->fillOrigin = Engine::UI::Image::OriginLeft;
    GameObject* green = MakeFill(bar->transform(), "Green", 6, 6, 6, 6);
    info->GreenBar = AddImage(green, Palette::BarPlayer);
    info->GreenBar->type = Engine::UI::Image::Type::Filled;
    info->GreenBar->fillMethod = Engine::FillMethod::Horizontal;
    info->GreenBar->fillOrigin = Engine::UI::Image::OriginRight;
    // Anchored at the bar's right end, so offset 0 is that end and moving towards the left takes a
    // negative offset.
    GameObject* icons = MakeBox(bar->transform(), "Icons", {1, 0.5f}, {0, 0}, {10, 10});
    info->IconContainer = icons->rectTransform();
    // The width of the fills, 820 - 12 = 808, negative because the icons move left from the right
    // end. Half way along is -404. Change it together with the insets of 6.
    info->iconMoveLength = -(BAR_WIDTH - 12);
    // Two 96-wide icons at -48 and +48 meet exactly at the container's centre, so the point
    // between them marks where the two colours meet.
    GameObject* icon = MakeBox(icons->transform(), "IconRed", {0.5f, 0.5f}, {-48, 0}, {96, 96});
    info->IconRed = icon->AddComponent<OpponentIconGraphic>();
    info->IconRed->raycastTarget = false;
    GameObject* boyIcon = MakeBox(icons->transform(), "IconGreen", {0.5f, 0.5f}, {48, 0}, {96, 96});
    auto* boyBadge = AddImage(boyIcon, Palette::BarPlayer, Engine::UI::Image::Shape::Ellipse, 0, 6);
    boyBadge->raycastTarget = false;
    AddText(MakeFill(boyIcon->transform(), "You"), "YOU", 28, Palette::Outline);
}

// The counters stand on a plate across the lanes: notes and their trails pass under it and the
// numbers stay readable. Under the lane buttons the hit-error bar; above the rating words the
// combo, from ten hits in a row on.
void BuildCounters(GameObject* hud, UIGameplayInfo* info) {
    GameObject* scoreRow =
        MakeBox(hud->transform(), "ScoreRow", {0.5f, 0}, {0, NOTE_AREA_TOP + 95}, {1000, 70});
    // Added to the row before the texts, so that it is drawn behind them.
    GameObject* counterPlate = MakeBox(scoreRow->transform(), "Plate", {0.5f, 0.5f}, {0, 0}, {960, 76});
    AddImage(counterPlate, Palette::BackgroundDeep.WithAlpha(0.92f),
             Engine::UI::Image::Shape::RoundedRectangle, 38, 4)
        ->raycastTarget = false;
    AddText(MakeBox(scoreRow->transform(), "ScoreCaption", {0, 0.5f}, {170, 0}, {200, 60}), "Score", 40,
            Palette::TextDim)
        ->SetOutline(3);
    info->textScore =
        AddText(MakeBox(scoreRow->transform(), "Score", {0, 0.5f}, {370, 0}, {260, 64}), "0", 52);
    info->textScore->SetOutline(4);
    AddText(MakeBox(scoreRow->transform(), "MissCaption", {1, 0.5f}, {-300, 0}, {160, 60}), "Miss", 40,
            Palette::TextDim)
        ->SetOutline(3);
    info->textMiss = AddText(MakeBox(scoreRow->transform(), "Miss", {1, 0.5f}, {-160, 0}, {160, 64}), "0", 52,
                             Palette::Hard);
    info->textMiss->SetOutline(4);

    // Anchored to the bottom edge like the buttons, hence the subtraction: 1668 + 116 - 1920 =
    // -136. Its 32 units run from 1768, where the button boxes end, to 1800, where the banner
    // strip begins, so there is no slack on either side.
    GameObject* errorBar = MakeBox(hud->transform(), "HitErrorBar", {0.5f, 1},
                                   {0, BUTTON_LINE + 116 - Engine::CANVAS_HEIGHT}, {640, 32});
    info->hitErrorBar = errorBar->AddComponent<HitErrorBar>();

    // Also held to the bottom, with its centre 345 above the button line, so it keeps its distance
    // from the buttons on a taller canvas.
    GameObject* comboGo = MakeBox(hud->transform(), "Combo", {0, 1},
                                  {540, BUTTON_LINE - 345 - Engine::CANVAS_HEIGHT}, {420, 170});
    info->comboHolder = comboGo;
    info->textCombo = AddText(MakeBox(comboGo->transform(), "Count", {0.5f, 0}, {0, 55}, {420, 110}), "0", 96,
                              Palette::Gold);
    info->textCombo->SetOutline(7);
    AddText(MakeBox(comboGo->transform(), "Caption", {0.5f, 0}, {0, 132}, {420, 50}), "COMBO", 38,
            Palette::TextMain)
        ->SetOutline(4);
    // Starts hidden; the info component holds it as comboHolder and can show it when the streak is
    // long enough.
    comboGo->SetActive(false);
}

// What BuildGameplayScene needs from the HUD: the root to hide it and hang the replay badge on,
// the info to wire up, and the button for the screen manager.
struct Hud {
    GameObject* root = nullptr;
    UIGameplayInfo* info = nullptr;
    Engine::UI::Button* pauseButton = nullptr;
};

// The heads-up display over the lanes, with the pause button that pauses `gameplay`.
Hud BuildHud(Engine::Transform* canvas, Zik::GameplayManager* gameplay) {
    Hud hud;
    hud.root = MakeFill(canvas, "HUD");
    GameObject* topBar = MakeBox(hud.root->transform(), "TopBar", {0, 0}, {0, 0}, {1080, TOP_BAR}, {0, 0});
    auto* topImage = AddImage(topBar, Color(0.04f, 0.03f, 0.1f, 0.78f));
    topImage->gradient = Engine::Fill::Kind::Vertical;
    topImage->gradientColor = Color(0.04f, 0.03f, 0.1f, 0.25f);
    topImage->raycastTarget = false;
    hud.info = hud.root->AddComponent<UIGameplayInfo>();
    // Both builders fill in members of the info component, so it has to be added before they are
    // called.
    BuildTopBars(hud.root, topBar, hud.info);
    BuildCounters(hud.root, hud.info);

    GameObject* pauseGo = MakeBox(hud.root->transform(), "Pause", {0, 0}, {80, 70}, {104, 104});
    auto* pauseFace = pauseGo->AddComponent<PauseIconGraphic>();
    hud.pauseButton = pauseGo->AddComponent<Engine::UI::Button>();
    hud.pauseButton->SetTargetGraphic(pauseFace);
    // The click handler keeps a Ref instead of a bare pointer and asks it at the moment of the
    // click, so a click that finds no manager any more does nothing.
    Engine::Ref<Zik::GameplayManager> battle(gameplay);
    hud.pauseButton->onClick.Subscribe([battle] {
        if (Zik::GameplayManager* g = battle.Get()) g->Pause();
    });
    return hud;
}

// Says, under the top bar, that what plays is a replay and not the player's hands.
GameObject* BuildReplayBadge(GameObject* hud) {
    // Centred at 190 and 64 high, so it begins 18 below the top bar. As a child of the HUD it
    // disappears whenever the HUD is hidden.
    GameObject* badge = MakeBox(hud->transform(), "ReplayBadge", {0.5f, 0}, {0, TOP_BAR + 50}, {300, 64});
    AddImage(badge, Palette::Hard.WithAlpha(0.9f), Engine::UI::Image::Shape::RoundedRectangle, 32)
        ->raycastTarget = false;
    AddText(MakeFill(badge->transform(), "Text"), "REPLAY", 44)->SetOutline(3);
    // Off by default, since an ordinary battle has no badge; the replay viewer is given the
    // pointer to show it.
    badge->SetActive(false);
    return badge;
}

// Two large labels share one place over a light dim, one for the start of the song and one for
// going on after a pause. Neither the dim nor the labels take touches, so the controls underneath
// stay within reach while the count runs.
UICountdown* BuildCountdown(Engine::Transform* canvas) {
    GameObject* countdownGo = MakeFill(canvas, "Countdown");
    auto* countdown = countdownGo->AddComponent<UICountdown>();
    GameObject* dim = MakeFill(countdownGo->transform(), "Dim");
    countdown->imageBG = AddImage(dim, Color(0.03f, 0.02f, 0.08f, 0.45f));
    countdown->imageBG->raycastTarget = false;
    countdown->imageStart = AddText(
        MakeBox(countdownGo->transform(), "Start", {0.5f, 0}, {0, 560}, {900, 460}), "", 400, Palette::Gold);
    countdown->imageStart->SetOutline(14);
    countdown->imageStart->gameObject()->AddComponent<Engine::UI::CanvasGroup>()->blocksRaycasts = false;
    countdown->imagePause = AddText(
        MakeBox(countdownGo->transform(), "Resume", {0.5f, 0}, {0, 560}, {900, 460}), "", 400, Palette::Gold);
    countdown->imagePause->SetOutline(14);
    countdown->imagePause->gameObject()->AddComponent<Engine::UI::CanvasGroup>()->blocksRaycasts = false;
    return countdown;
}

// A dim over the whole canvas with a panel of three buttons. The dim is left as a touch target,
// unlike most decoration here, so touches beside the panel do not reach the battle. It is the last
// full layer built on this canvas and so lies on top.
UIPause* BuildPauseScreen(Engine::Transform* canvas) {
    GameObject* pauseScreen = MakeFill(canvas, "PauseScreen");
    AddImage(pauseScreen, Color(0, 0, 0, 0.6f));
    GameObject* pausePanel = MakeBox(pauseScreen->transform(), "Panel", {0.5f, 0.5f}, {0, -40}, {760, 820});
    AddPanel(pausePanel);
    AddText(MakeBox(pausePanel->transform(), "Title", {0.5f, 0}, {0, 110}, {700, 120}), "Paused", 96,
            Palette::Gold)
        ->SetOutline(6);
    auto* uiPause = pauseScreen->AddComponent<UIPause>();
    // The buttons are 140 high and 180 apart, which leaves 40 between them; the last ends 90 above
    // the panel's bottom edge.
    uiPause->buttonResume = MakeRoundButton(pausePanel->transform(), "Resume", {0.5f, 0}, {0, 300},
                                            {560, 140}, Palette::BarPlayer, "Resume", 56);
    uiPause->buttonRestart = MakeRoundButton(pausePanel->transform(), "Restart", {0.5f, 0}, {0, 480},
                                             {560, 140}, Palette::LaneUp, "Restart", 56);
    uiPause->buttonHome = MakeRoundButton(pausePanel->transform(), "Home", {0.5f, 0}, {0, 660}, {560, 140},
                                          Palette::LaneLeft, "Home", 56);
    pauseScreen->SetActive(false);
    return uiPause;
}

// The win screen's score bar: the fill, the three stars that light along it, the score under them.
UIPointBar* BuildPointBar(GameObject* winPanel) {
    GameObject* pointGo = MakeBox(winPanel->transform(), "PointBar", {0.5f, 0}, {0, 290}, {700, 56});
    auto* pointBar = pointGo->AddComponent<UIPointBar>();
    AddImage(pointGo, Palette::Outline, Engine::UI::Image::Shape::RoundedRectangle, 28);
    // The 8-unit inset at each end gives a fill of 700 - 16 = 684, the barLength below, and is
    // itself the barOffset. Stars and score can only line up with the fill while these numbers
    // agree.
    GameObject* fillGo = MakeFill(pointGo->transform(), "Fill", 8, 8, 8, 8);
    pointBar->pointBar = AddImage(fillGo, Palette::Gold);
    pointBar->pointBar->type = Engine::UI::Image::Type::Filled;
    pointBar->pointBar->fillMethod = Engine::FillMethod::Horizontal;
    pointBar->barLength = 684;
    pointBar->barOffset = 8;
    // Goes in pairs, a star's colour followed by the panel colour that the unlit stars are drawn
    // in.
    pointBar->listSpriteStar = {Palette::Easy,  Palette::Panel, Palette::Normal,
                                Palette::Panel, Palette::Hard,  Palette::Panel};
    GameObject* glow = MakeBox(pointGo->transform(), "Glow", {0.5f, 0.5f}, {0, 0}, {60, 60});
    AddImage(glow, Color(1, 1, 1, 0.5f), Engine::UI::Image::Shape::Ellipse)->raycastTarget = false;
    pointBar->effectStar = glow->rectTransform();
    // Half of the 684-unit fill. The glow is anchored at the bar's centre, so going this far
    // either way brings it to one end of the fill or the other.
    pointBar->effectStartRange = 342;
    for (int k = 0; k < 3; ++k) {
        // All three markers start at the bar's left end; the point bar holds their transforms, so
        // they can be moved along it once the score needed for each star is known.
        GameObject* marker =
            MakeBox(pointGo->transform(), "Star" + std::to_string(k + 1), {0, 0.5f}, {0, -10}, {10, 10});
        GameObject* unlit = MakeBox(marker->transform(), "Unlit", {0.5f, 0.5f}, {0, 0}, {96, 96});
        auto* back = unlit->AddComponent<UI::StarGraphic>();
        back->color = Palette::Panel;
        GameObject* lit = MakeBox(marker->transform(), "Lit", {0.5f, 0.5f}, {0, 0}, {110, 110});
        auto* litStar = lit->AddComponent<UI::StarGraphic>();
        pointBar->starTransform[size_t(k)] = marker->rectTransform();
        pointBar->starBackImage[size_t(k)] = back;
        pointBar->starImage[size_t(k)] = litStar;
        // The lit star lies over the slightly smaller unlit one and stays hidden until it is
        // earned.
        lit->SetActive(false);
    }
    // The score rides under the stars (they reach 55 below the bar's centre) and is drawn after
    // them, on a plate of its own, so no star ever covers a digit.
    GameObject* scoreHolder = MakeBox(pointGo->transform(), "ScoreHolder", {0, 0.5f}, {0, 0}, {10, 10});
    pointBar->textPointTransform = scoreHolder->rectTransform();
    // With its centre 100 below the bar's and a height of 64, the plate starts at 68, leaving 13
    // under the lowest star tip.
    GameObject* scorePlate = MakeBox(scoreHolder->transform(), "Plate", {0.5f, 0.5f}, {0, 100}, {210, 64});
    AddImage(scorePlate, Palette::Outline.WithAlpha(0.85f), Engine::UI::Image::Shape::RoundedRectangle, 32)
        ->raycastTarget = false;
    pointBar->textPoint = AddText(MakeFill(scorePlate->transform(), "Score"), "0", 46, Palette::Gold);
    pointBar->textPoint->SetOutline(4);
    return pointBar;
}

// The multiplier dial: eight sectors with their values and the swinging needle.
UI::ForceBar* BuildForceDial(GameObject* winPanel) {
    GameObject* dialGo = MakeBox(winPanel->transform(), "ForceBar", {0.5f, 0}, {0, 725}, {400, 400});
    dialGo->AddComponent<UI::DialGraphic>();
    auto* forceBar = dialGo->AddComponent<UI::ForceBar>();
    for (int i = 0; i < 8; ++i) {
        // Middle of sector i as an angle for cos and sin. The -90 makes 0 point to the top, as y
        // grows downwards. For i = 0 it is 315 + 22.5 - 90 = 247.5 degrees, so the label lands
        // near {-57, -139}, just left of the top. Each step takes off 45, so the values run
        // anticlockwise and i = 7 ends just right of the top.
        const float mid = (315.0f - 45.0f * i + 22.5f - 90.0f) * Engine::Mathf::Deg2Rad;
        GameObject* lbl = MakeBox(dialGo->transform(), "Value" + std::to_string(i), {0.5f, 0.5f},
                                  {std::cos(mid) * 150.0f, std::sin(mid) * 150.0f}, {110, 60});
        auto* text = AddText(lbl, "", 40);
        text->SetOutline(3);
        // Pushed in sector order, so a sector's index also finds its label.
        forceBar->textValues.push_back(text);
    }
    // Centred on the dial, so turning its transform swings it about the dial's middle. Made after
    // the labels, it is drawn over them.
    GameObject* needle = MakeBox(dialGo->transform(), "Needle", {0.5f, 0.5f}, {0, 0}, {60, 340});
    needle->AddComponent<UI::NeedleGraphic>();
    forceBar->handle = needle->rectTransform();
    return forceBar;
}

UI::UiWin* BuildWinScreen() {
    // Order 400 lifts it over the battle and the guide, while the coins at 900 can still fly
    // across it.
    GameObject* winGo = MakeCanvas("WinCanvas", 400);
    AddImage(MakeFill(winGo->transform(), "Dim"), Color(0.03f, 0.02f, 0.08f, 0.55f));
    GameObject* confetti = MakeFill(winGo->transform(), "Confetti");
    confetti->AddComponent<UI::ConfettiGraphic>();
    // Its top edge is at 1020 - 660 = 360, and the children below are placed from there. The
    // Replay button's 1380 is therefore canvas y 1740, from 1695 to 1785: 15 below the panel's end
    // at 1680 and 15 above the banner strip.
    GameObject* winPanel = MakeBox(winGo->transform(), "Panel", {0.5f, 0}, {0, 1020}, {940, 1320});
    AddPanel(winPanel);
    AddText(MakeBox(winPanel->transform(), "Title", {0.5f, 0}, {0, 100}, {880, 140}), "You Win!", 110,
            Palette::Gold)
        ->SetOutline(8);
    // The point bar and the dial are built into the panel first and handed to UiWin afterwards,
    // which keeps their inner layout out of this function.
    UIPointBar* pointBar = BuildPointBar(winPanel);
    auto* winDetail = AddText(MakeBox(winPanel->transform(), "Detail", {0.5f, 0}, {0, 468}, {860, 84}), "",
                              30, Palette::TextDim, Engine::UI::TextAnchor::MiddleCenter, false);
    winDetail->SetOutline(2);
    UI::ForceBar* forceBar = BuildForceDial(winPanel);

    auto* win = winGo->AddComponent<UI::UiWin>();
    win->forceBar = forceBar;
    win->uiPointBar = pointBar;
    win->effectWin = confetti;
    win->txtDetail = winDetail;
    win->btnX3Coin = MakeRoundButton(winPanel->transform(), "Multiply", {0.5f, 0}, {0, 1008}, {620, 140},
                                     Palette::LaneUp, "", 52);
    // The amount is a separate label, so it can be updated without rebuilding the button, whose
    // own caption is left empty. The Collect button is made the same way.
    win->txtCoinBonus = AddText(MakeFill(win->btnX3Coin->transform(), "Bonus"), "+0", 60);
    win->txtCoinBonus->SetOutline(4);
    AddText(MakeBox(win->btnX3Coin->transform(), "Ad", {1, 0}, {-60, 24}, {100, 40}), "AD", 30, Palette::Gold)
        ->SetOutline(3);
    win->btnCollectGold = MakeRoundButton(winPanel->transform(), "Collect", {0.5f, 0}, {0, 1190}, {520, 120},
                                          Palette::BarPlayer, "", 48);
    win->txtCoin = AddText(MakeFill(win->btnCollectGold->transform(), "Text"), "Collect +50", 50);
    win->txtCoin->SetOutline(4);
    // Under the panel, clear of its edge and of the banner below.
    win->btnReplay = MakeRoundButton(winPanel->transform(), "Replay", {0.5f, 0}, {0, 1380}, {360, 90},
                                     Palette::LaneDown, UI::ResultReplay::LABEL, 42);
    CentreOnTallCanvas(winGo);
    // Switched off only when the whole tree is in place; the screen is reached later through the
    // pointer returned here.
    winGo->SetActive(false);
    return win;
}

UI::UiLose* BuildLoseScreen(BattleTemplates& t) {
    GameObject* loseGo = MakeCanvas("LoseCanvas", 400);
    auto* loseBg = AddImage(MakeFill(loseGo->transform(), "Background"), Color::Hex(0x0C0820));
    loseBg->gradient = Engine::Fill::Kind::Vertical;
    loseBg->gradientColor = Color::Hex(0x2A1440);
    // A pale ellipse from y 1070 to 1230, made before the singer so that his feet at 1200 stand
    // within the light.
    GameObject* spot = MakeBox(loseGo->transform(), "Spot", {0.5f, 0}, {0, 1150}, {700, 160});
    AddImage(spot, Color(1, 0.85f, 0.5f, 0.12f), Engine::UI::Image::Shape::Ellipse);
    AddText(MakeBox(loseGo->transform(), "Title", {0.5f, 0}, {0, 300}, {1000, 160}), "You Lose", 130,
            Palette::Hard)
        ->SetOutline(9);
    AddText(MakeBox(loseGo->transform(), "Caption", {0.5f, 0}, {0, 420}, {1000, 70}),
            "The crowd wants a rematch!", 46, Palette::TextDim);
    // MakeSinger writes the shadow through this pointer without checking it, so it needs somewhere
    // to go even though this screen does not use it again.
    GameObject* dropShadow = nullptr;
    Engine::SkeletonView* boyDie =
        MakeSinger(loseGo->transform(), "Boy", {540, 1200}, 1.05f, &dropShadow, t.skins->boySkeletonAsset);
    auto* lose = loseGo->AddComponent<UI::UiLose>();
    lose->boyDieSkeletonView = boyDie;
    lose->dataTextureSkin = t.skins;
    lose->txtDetail = AddText(MakeBox(loseGo->transform(), "Detail", {0.5f, 0}, {0, 1318}, {900, 84}), "", 30,
                              Palette::TextDim, Engine::UI::TextAnchor::MiddleCenter, false);
    lose->txtDetail->SetOutline(2);
    lose->btnRetry = MakeRoundButton(loseGo->transform(), "Retry", {0.5f, 0}, {0, 1450}, {600, 150},
                                     Palette::BarPlayer, "Retry", 60);
    // Home and Replay share the row under Retry.
    lose->btnHome = MakeRoundButton(loseGo->transform(), "Home", {0.5f, 0}, {-200, 1640}, {380, 150},
                                    Palette::LaneLeft, "Home", 60);
    // Centres 400 apart and widths of 380 leave 20 between Home and Replay.
    lose->btnReplay = MakeRoundButton(loseGo->transform(), "Replay", {0.5f, 0}, {200, 1640}, {380, 150},
                                      Palette::LaneDown, UI::ResultReplay::LABEL, 56);
    CentreOnTallCanvas(loseGo);
    loseGo->SetActive(false);
    return lose;
}

// The coins that fly to the gold counter: made once, shared with the lobby side when it has them.
EffectGetCoin* BuildCoinFly(BattleTemplates& t) {
    if (!EffectGetCoin::Instance()) {
        GameObject* coinCanvas = MakeCanvas("CoinFly", 900);
        // This canvas lies above all the others built here, so its raycaster is turned off to keep
        // it from taking touches meant for the buttons below.
        coinCanvas->GetComponent<Engine::UI::GraphicRaycaster>()->SetEnabled(false);
        auto* coins = coinCanvas->AddComponent<EffectGetCoin>();
        coins->CoinTemplate = t.coin.get();
        coins->CoinScaleMin = {0.4f, 0.4f, 1};
        // An invisible marker near the top right corner that gives the coins a point to fly to.
        coins->EndPos =
            MakeBox(coinCanvas->transform(), "GoldCounter", {1, 0}, {-150, 70}, {10, 10})->transform();
        return coins;
    }
    // An effect that already exists keeps its own canvas, target and template; only a missing
    // template is filled in.
    if (!EffectGetCoin::Instance()->CoinTemplate) EffectGetCoin::Instance()->CoinTemplate = t.coin.get();
    return EffectGetCoin::Instance();
}

// The scene's objects that work together, each handed the others it works with.
struct BattleScene {
    // Plain pointers without defaults. BuildGameplayScene fills the struct by position, so the
    // order of the fields here and of the values there must be changed together.
    Zik::GameplayManager* gameplay;
    Zik::AudioAssistant* music;
    Zik::UIGameplayManager* screen;
    UIGameplayStage* stage;
    UIGameplayInfo* info;
    UICountdown* countdown;
    UIPause* pause;
    UIFirstBattleGuide* guide;
    Zik::ReplayViewer* viewer;
    UI::UiWin* win;
    UI::UiLose* lose;
};

// Runs once every part exists, because the links go both ways: the battle needs its screen and the
// screen needs its battle, so no building order could set them all. It relies on BuildBattle
// having set the spawner and filled ControlButtons.
void WireBattleScene(const BattleScene& s) {
    s.gameplay->music = s.music;
    s.gameplay->screen = s.screen;
    s.gameplay->spawnNoteManager->stage = s.stage;
    // The buttons were made along with the lanes, before there was a screen; this gives each one
    // the battle it reports to and the stage it plays to.
    for (ButtonPress* press : s.gameplay->ControlButtons) {
        press->battle = s.gameplay;
        press->stage = s.stage;
    }
    s.screen->battle = s.gameplay;
    s.info->battle = s.gameplay;
    // The one link checked before use, as the info component may be without an error bar.
    if (s.info->hitErrorBar) s.info->hitErrorBar->battle = s.gameplay;
    s.countdown->battle = s.gameplay;
    s.countdown->screen = s.screen;
    s.pause->screen = s.screen;
    s.pause->replayViewer = s.viewer;
    s.guide->pauseScreen = s.pause;
    s.viewer->battle = s.gameplay;
    s.viewer->screen = s.screen;
    // Win and lose screens get the same battle, screen and viewer, so a replay can be started from
    // either.
    s.win->battle = s.lose->battle = s.gameplay;
    s.win->screen = s.lose->screen = s.screen;
    s.win->replayViewer = s.lose->replayViewer = s.viewer;
}

}  // namespace

// Builds the whole scene from top to bottom; the order matters. Templates and skins come first,
// since later builders read them, then the managers and canvases, then the wiring and last the
// pool. The Scene argument is not used.
void BuildGameplayScene(Engine::Scene&) {
    const SceneContext& context = SceneContext::Current();
    // Has to come before BuildBattle, BuildCoinFly and the preloading, which all take the address
    // of a template.
    MakeTemplates();
    BattleTemplates& t = Templates();
    // The skins the master scene's database read at start-up, shared with the lobby.
    static const SkinTextureData noSkins;
    Zik::DatabaseManager* database = SceneDatabase();
    t.skins = database ? &database->dataTextureSkin : &noSkins;

    // Managers: the battle's camera, its music and the spectrum the stage dances to.
    GameObject* cameraGo = GameObject::Create("GameplayCamera");
    auto* camera = cameraGo->AddComponent<Engine::UI::Camera>();
    camera->depth = 1;
    GameObject* music = GameObject::Create("AudioAssistant");
    auto* assistant = music->AddComponent<Zik::AudioAssistant>();
    // Song and voice have separate sources under one object, so the voice can be handled apart
    // from the backing music.
    assistant->songMusic =
        GameObject::Create("Song", music->transform())->AddComponent<Engine::AudioSource>();
    assistant->voiceMusic =
        GameObject::Create("Voice", music->transform())->AddComponent<Engine::AudioSource>();
    GameObject::Create("AudioSpectrum")->AddComponent<AudioSpectrum>();

    // The gameplay canvas, drawn in this order: stage, lanes, HUD, countdown, pause screen.
    GameObject* canvasGo = MakeCanvas("GameplayCanvas", 100);
    auto* canvas = canvasGo->GetComponent<Engine::UI::Canvas>();
    canvas->SetWorldCamera(camera);
    auto* raycaster = canvasGo->GetComponent<Engine::UI::GraphicRaycaster>();
    UIGameplayStage* stage = BuildStage(canvasGo->transform(), t);
    const Lanes lanes = BuildLanes(canvasGo->transform());
    Zik::GameplayManager* gameplay = BuildBattle(context, camera, lanes, t);
    // Needs the manager from BuildBattle, because its pause button calls Pause on it.
    const Hud hud = BuildHud(canvasGo->transform(), gameplay);
    UICountdown* countdown = BuildCountdown(canvasGo->transform());
    UIPause* uiPause = BuildPauseScreen(canvasGo->transform());
    // Passes null when there is no input, so a scene without one can still be built.
    UIFirstBattleGuide* guide =
        BuildFirstBattleGuide(camera, context.input ? &context.input->bindings() : nullptr);

    auto* root = canvasGo->AddComponent<Zik::UIGameplayManager>();
    root->firstBattleGuide = guide;
    root->my = canvas;
    root->pauseButton = hud.pauseButton;
    root->uiPause = uiPause;
    root->uiCountdown = countdown;
    root->uiGameplayInfo = hud.info;
    root->uiGameplayStage = stage;
    root->gameplayRaycaster = raycaster;
    // The stage is left out of this list, so the singers can still be seen through the win
    // screen's half-clear dim.
    root->hiddenOnWin = {lanes.panel, lanes.noteArea, lanes.effects, hud.root};
    auto* pauseKey = canvasGo->AddComponent<Zik::PauseKey>();
    pauseKey->input = context.input;
    pauseKey->screen = root;
    // Shares the canvas object with the screen manager and the pause key. Its badge hangs under
    // the HUD, so the HUD must already be built.
    auto* viewer = canvasGo->AddComponent<Zik::ReplayViewer>();
    viewer->input = context.input;
    viewer->badge = BuildReplayBadge(hud.root);

    UI::UiWin* win = BuildWinScreen();
    UI::UiLose* lose = BuildLoseScreen(t);
    win->coinFly = BuildCoinFly(t);
    WireBattleScene(
        {gameplay, assistant, root, stage, hud.info, countdown, uiPause, guide, viewer, win, lose});

    // The result screens belong to the screen hub of the master scene.
    if (Zik::GameManager* game = Zik::GameManager::Instance(); game && game->uiController) {
        // Done only when a game manager with a controller is present; otherwise the result screens
        // exist but are not registered anywhere here.
        game->uiController->uiWin = win;
        game->uiController->uiLose = lose;
    }

    // Switched off after the canvas, the guide and the battle manager have been given the camera;
    // they keep their pointers to it while it is inactive.
    cameraGo->SetActive(false);
    // Sized for the catalogue's densest moments, so even a first battle spawns and parents
    // without allocating.
    constexpr int NOTES = 64, HITS_PER_LANE = 8, RATINGS_EACH = 6;
    // The same 64 as the room reserved in each note container, so raise the two together.
    SimplePool::Preload(t.note.get(), NOTES);
    // Eight for each of the four lanes makes 32 bursts; the ratings below come to 3 x 6 = 18
    // words.
    for (auto& hit : t.hit) SimplePool::Preload(hit.get(), HITS_PER_LANE);
    for (auto& rating : t.rating) SimplePool::Preload(rating.get(), RATINGS_EACH);
    SimplePool::Preload(t.coin.get(), 12);
}

}  // namespace Kestrel::Scenes
