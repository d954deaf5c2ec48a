/*
 * Creates the whole table screen in code and hands its parts to the GamePlayUIManager through that
 * object's fields. Build makes the player panels, top row, prize section, info line, bottom
 * controls, score badges and pawn choice popup under an inactive root, then switches the root on.
 * BuildWithPopups adds a canvas around that, creates the popups and connects the board. The board
 * reaches the screen through callbacks set in ConnectBoard, so it needs no knowledge of the
 * screen's classes.
 */
#include "games/ludo/ui/screen/LudoScreenSceneBuilder.h"

#include <array>
#include <string>

#include "common/utilities/ImageAnimation.h"
#include "common/utilities/MobileHaptics.h"
#include "common/popups/PopupWidgets.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/ludo/board/BoardManager.h"
#include "games/ludo/dice/DiceStage.h"
#include "games/ludo/dice/DiceStageDriver.h"
#include "games/ludo/dice/PlayerDiceUI.h"
#include "games/ludo/game/GamePlayUIManager.h"
#include "games/ludo/themes/LudoThemeCatalogue.h"
#include "games/ludo/ui/popups/LudoPopupTable.h"
#include "games/ludo/ui/popups/LudoPopupsSceneBuilder.h"
#include "games/ludo/ui/popups/ReportPopupBox.h"
#include "games/ludo/ui/screen/NetworkIndicator.h"
#include "games/ludo/ui/screen/PlayerUI.h"
#include "games/ludo/ui/screen/ScorePopUpManager.h"
#include "games/ludo/ui/screen/ScoreTileManager.h"
#include "games/ludo/ui/screen/SelectPawn.h"

namespace Korvell::Games::Ludo {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

// The first two and kButton are the default tints of the helpers below: Picture uses kPanel, Label
// uses kInk and ButtonNode uses kButton.
constexpr Color kPanel = Color::FromBytes(24, 30, 46, 235);
constexpr Color kInk = Color::FromBytes(245, 246, 250);
constexpr Color kMuted = Color::FromBytes(170, 178, 196);
constexpr Color kButton = Color::FromBytes(58, 70, 100);
constexpr Color kGold = Color::FromBytes(250, 200, 40);
// This order becomes the index order of the choice popup's sprite lists, so moving a name changes
// which sprite an index selects.
constexpr std::array<const char*, 4> kColourNames = {"blue", "red", "green", "yellow"};

// Panel places, clockwise from the bottom left (the local player's).
constexpr std::array<Vector2, 4> kPanelAnchors = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
constexpr Vector2 kPanelSize{420, 160};
// Half the panel's width is 210, so 230 leaves a margin of 20 at the side.
constexpr float kPanelInset = 230;  // from the screen's side to the panel's centre
// Half the panel's height is 80, so 280 stays free between the panel and the screen's edge for the
// rows of buttons and texts.
constexpr float kPanelRise = 360;   // from the screen's bottom or top to the panel's centre

// Emojis with a frame animation (the others are single pictures).
bool IsAnimatedEmoji(const std::string& id) {
    // An id listed here needs four frame pictures, because EmojiLibrary queues them by name.
    return id == "laugh" || id == "love" || id == "clap";
}

GameObject* Node(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size) {
    return Common::UI::PopupWidgets::NodeAt(parent, name, anchor, at, size);
}

Engine::Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                       Vector2 at, Vector2 size, Color colour = kPanel) {
    auto* image = Node(parent, name, anchor, at, size)->AddComponent<Engine::Image>();
    image->sprite = sprite;
    image->color = colour;
    image->type = Engine::ImageType::Sliced;
    // Decoration must not catch taps meant for what lies beneath it. Callers that need taps turn
    // this back on, and those that need a fill change the image type afterwards.
    image->raycastTarget = false;
    return image;
}

Engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vector2 anchor,
                    Vector2 at, Vector2 size, int fontSize, Color colour = kInk,
                    Engine::TextAnchor align = Engine::TextAnchor::MiddleCenter) {
    return Common::UI::PopupWidgets::LabelAt(parent, name, text, anchor, at, size, fontSize, colour, align);
}

Engine::Button* ButtonNode(GameObject* parent, const std::string& name, const std::string& sprite,
                           const std::string& caption, Vector2 anchor, Vector2 at, Vector2 size,
                           Color colour = kButton) {
    Engine::Image* image = Picture(parent, name, sprite, anchor, at, size, colour);
    // Picture turned this off, and without it the button would get no taps.
    image->raycastTarget = true;
    // An empty caption adds no label object at all.
    if (!caption.empty()) {
        Label(&image->gameObject(), "Text", caption, {0.5f, 0.5f}, {0, 0}, size, 30)->bold = true;
    }
    return image->gameObject().AddComponent<Engine::Button>();
}

// Makes one entry per emoji id under a hidden holder: an outer object named with the "Emoji_"
// prefix and, inside it, the face named with the bare id. Code that looks entries up by name
// depends on both spellings.
Engine::GameObject* EmojiLibrary(GameObject* parent) {
    GameObject* holder = Node(parent, "EmojiHolder", {0.5f, 0.5f}, {0, 0}, {140, 140});
    for (const std::string& id : LudoPopupTable::EmojiIds()) {
        GameObject* entry = Node(holder, "Emoji_" + id, {0.5f, 0.5f}, {0, 0}, {120, 120});
        Engine::Image* face = Picture(entry, id, "emoji_" + id, {0.5f, 0.5f}, {0, 0}, {120, 120},
                                      Color::FromBytes(250, 200, 40));
        Label(&face->gameObject(), "Label", id, {0.5f, 0.5f}, {0, 0}, {120, 40}, 22,
              Color::FromBytes(40, 30, 10));
        if (IsAnimatedEmoji(id)) {
            auto* animation = face->gameObject().AddComponent<Common::Utilities::ImageAnimation>();
            animation->id = id;
            animation->rendererDelegate = face;
            // The frames are queued in playing order, for example emoji_clap_0, emoji_clap_1,
            // emoji_clap_2 and emoji_clap_3.
            for (int frame = 0; frame < 4; ++frame) {
                animation->_textureArray.push_back("emoji_" + id + "_" + std::to_string(frame));
            }
            // Added switched off, so the frames don't run until the animation is enabled.
            animation->SetEnabled(false);
        }
    }
    holder->SetActive(false);
    return holder;
}

// Builds one player's panel and fills the fields of its PlayerUI. The index picks the corner, and
// from the corner follow the side the die sits on and whether emojis appear above or below the
// panel.
PlayerUI* BuildPanel(GameObject* root, int index, BoardManager* board) {
    const Vector2 anchor = kPanelAnchors[static_cast<std::size_t>(index)];
    // Offsets always point into the screen: index 0, bottom left, gives (230, 360), and index 2,
    // top right, gives (-230, -360).
    const Vector2 at{anchor.x == 0 ? kPanelInset : -kPanelInset, anchor.y == 0 ? kPanelRise : -kPanelRise};
    const bool left = anchor.x == 0;
    const bool bottom = anchor.y == 0;
    Engine::Image* background =
        Picture(root, "PlayerPanel" + std::to_string(index), "ui_player_panel", anchor, at, kPanelSize);
    GameObject* panelObject = &background->gameObject();
    auto* panel = panelObject->AddComponent<PlayerUI>();
    panel->boardManager = board;

    auto* states = panelObject->AddComponent<Engine::Animator>();
    states->AddState("Idle");
    states->AddState("ActiveAnim");
    states->AddState("DeActivateAnim", 0.3f, false);
    states->AddState("InActiveIdle");
    // The one transition that needs no request: when the deactivating state ends, the panel
    // settles in InActiveIdle.
    states->AddExitTransition("DeActivateAnim", "InActiveIdle");
    panel->activeAnim = states;

    panel->profileMask = Node(panelObject, "ProfileMask", {0, 0.5f}, {80, 8}, {120, 120});
    panel->playerImage = Picture(panel->profileMask, "PlayerImage", "Circle", {0.5f, 0.5f}, {0, 0},
                                 {112, 112}, Color::FromBytes(200, 206, 220));
    panel->timerImage = Picture(panelObject, "TimerImage", "ui_turn_timer", {0.5f, 0}, {0, 14},
                                {kPanelSize.x - 40, 10}, Color::green());
    // Replaces the sliced type set by Picture, so the bar can shrink by its fill amount as the
    // turn runs out.
    panel->timerImage->type = Engine::ImageType::Filled;
    panel->timerTextObj = Node(panel->profileMask, "TimerTextObj", {0.5f, 0}, {0, -6}, {70, 36});
    panel->turnTimerText =
        Label(panel->timerTextObj, "TurnTimerText", "", {0.5f, 0.5f}, {0, 0}, {70, 36}, 28);
    panel->turnTimerText->bold = true;

    panel->userDetailsBar = Node(panelObject, "UserDetailsBar", {0, 1}, {285, -80}, {260, 150});
    panel->playerName = Label(panel->userDetailsBar, "PlayerName", "", {0, 1}, {125, -30}, {250, 50}, 36,
                              kInk, Engine::TextAnchor::MiddleLeft);
    panel->playerName->bold = true;
    panel->scoreTitleText = Label(panel->userDetailsBar, "ScoreTitle", "Score", {0, 1}, {40, -80}, {80, 36},
                                  24, kMuted, Engine::TextAnchor::MiddleLeft);
    panel->playerScore = Label(panel->userDetailsBar, "PlayerScore", "00", {0, 1}, {115, -80}, {70, 40}, 32,
                               kInk, Engine::TextAnchor::MiddleLeft);
    panel->playerScore->bold = true;
    panel->remainingSkipsObj =
        Node(panel->userDetailsBar, "RemainingSkipsObj", {0, 1}, {205, -80}, {110, 40});
    panel->remainingSkips = Label(panel->remainingSkipsObj, "RemainingSkips", "3 Left", {0.5f, 0.5f}, {0, 0},
                                  {110, 40}, 26, kMuted);
    // Skip marks stand at x = 20, 50 and 80 and life marks at 150, 180 and 210. Both lists are
    // filled from left to right, so an index counts marks from the left.
    for (int i = 0; i < 3; ++i) {
        panel->remainingSkipsImages.push_back(
            &Picture(panel->userDetailsBar, "SkipMark" + std::to_string(i), "ui_skip_mark", {0, 1},
                     {20 + 30 * static_cast<float>(i), -125}, {22, 22}, kGold)
                 ->gameObject());
        panel->totalLivesImages.push_back(
            &Picture(panel->userDetailsBar, "LifeMark" + std::to_string(i), "ui_life_mark", {0, 1},
                     {150 + 30 * static_cast<float>(i), -125}, {22, 22}, Color::FromBytes(90, 96, 120))
                 ->gameObject());
    }
    panel->rankTitleText =
        Label(panel->userDetailsBar, "RankTitle", "Rank", {0, 1}, {40, -80}, {80, 36}, 24, kGold);
    panel->rankText = Label(panel->userDetailsBar, "RankText", "", {0, 1}, {115, -80}, {70, 40}, 32, kGold);
    // The rank title and value stand exactly where the score title and value do, so they start
    // hidden; showing them means hiding the score pair.
    panel->rankTitleText->gameObject().SetActive(false);
    panel->rankText->gameObject().SetActive(false);

    // The panel die, on the side towards the middle of the screen.
    const Vector2 dieAnchor{left ? 1.0f : 0.0f, 0.5f};
    // The die's backing is 96 wide, so a shift of 52 puts it 4 units outside the panel's edge (52
    // - 48). The sign flips for panels on the right.
    const Vector2 dieAt{left ? 52.0f : -52.0f, 0};
    panel->activePlayerDiceBg =
        &Picture(panelObject, "ActiveDiceBg", "ui_dice_bg", dieAnchor, dieAt, {96, 96}, kGold)->gameObject();
    Engine::Image* die =
        Picture(panelObject, "PanelDie", "Dice1", dieAnchor, dieAt, {80, 80}, Color::white());
    die->preserveAspect = true;
    panel->diceImage = die;
    auto* dieStates = die->gameObject().AddComponent<Engine::Animator>();
    dieStates->AddState(PlayerUI::kDieIdle);
    dieStates->AddState(PlayerUI::kDieRolling, 0.6f, true);
    dieStates->AddTriggerTransition("", PlayerUI::kDieRolling, "AnimateRoll");
    // Triggers and states are paired by number: "Roll4" leads to the state "Dice4". Both names
    // have to stay in step with the code that fires the triggers.
    for (int face = 1; face <= 6; ++face) {
        dieStates->AddState("Dice" + std::to_string(face));
        dieStates->AddTriggerTransition("", "Dice" + std::to_string(face), "Roll" + std::to_string(face));
    }
    // Leads back to idle from the rolling state only; a die already resting on a face has no
    // transition for it here.
    dieStates->AddTriggerTransition(PlayerUI::kDieRolling, PlayerUI::kDieIdle, "Reset");
    panel->diceAnimator = dieStates;

    // The score-change bubble over the score.
    panel->scoreAnimObj = Node(panelObject, "ScoreAnim", {0, 1}, {320, 10}, {120, 50});
    panel->scoreAddOrRemoveText =
        Label(panel->scoreAnimObj, "ScoreChange", "", {0.5f, 0.5f}, {0, 0}, {120, 50}, 36, kGold);
    panel->scoreAddOrRemoveText->bold = true;
    // Hidden until there is a score change to show.
    panel->scoreAnimObj->SetActive(false);

    // A black sheet at 45 percent over the full panel, switched off until the panel has to look
    // inactive.
    panel->deactivatedObj = &Picture(panelObject, "Finished", "ui_panel_dim", {0.5f, 0.5f}, {0, 0},
                                     kPanelSize, Color(0, 0, 0, 0.45f))
                                 ->gameObject();
    panel->deactivatedObj->SetActive(false);

    // Emojis show beside the panel, towards the board.
    panel->emojiLocator = Node(panelObject, "EmojiLocator", {0.5f, bottom ? 1.0f : 0.0f},
                               {0, bottom ? 90.0f : -90.0f}, {140, 140});
    panel->emojiPlace = Node(panel->emojiLocator, "EmojiPlace", {0.5f, 0.5f}, {0, 0}, {140, 140});
    // Every panel has its own copy of the library, so two players' emojis can show at once.
    panel->emojiHolder = EmojiLibrary(panelObject);
    return panel;
}

// Builds the bubble that asks which score to use for a pawn. It is returned still active, because
// Build hides it after the screen has been switched on.
UI::ScorePopUpManager* BuildChoicePopup(GameObject* root, Engine::RectTransform* canvasRect) {
    GameObject* popupObject = Node(root, "PawnChoicePopup", {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* popup = popupObject->AddComponent<UI::ScorePopUpManager>();
    popup->canvasRect = canvasRect;
    // An alpha of 0.01 makes it almost invisible, yet it is still an image that can receive taps.
    Engine::Image* dismisser =
        Picture(popupObject, "BgDismisser", "ui_dim", {0.5f, 0.5f}, {0, 0}, {0, 0}, Color(0, 0, 0, 0.01f));
    dismisser->raycastTarget = true;
    dismisser->gameObject().AddComponent<Engine::Button>();  // swallows taps beside the bubble
    popup->BgDismisser = &dismisser->gameObject();
    // Anchored to the lower left corner, so its position counts from there, like a screen point.
    // The place given here is just a start, since the popup is shown at a point passed by the
    // board.
    Engine::Image* bubble = Picture(popupObject, "ChoiceBubble", "ui_choice_panel", {0, 0}, {540, 960},
                                    {220, 160}, Color::FromBytes(250, 250, 252));
    popup->parentImage = bubble;
    popup->rootParentPanelRect = &bubble->rectTransform();
    auto* toast = bubble->gameObject().AddComponent<UI::SelectPawn>();
    // The popup and its toast share this one rect, so moving it through either moves the same
    // bubble.
    toast->ToastRect = popup->rootParentPanelRect;
    toast->image = bubble;
    popup->rootParentToast = toast;
    popup->parentPanelRect = Node(&bubble->gameObject(), "ChoiceGrid", {0.5f, 0.5f}, {0, 0}, {0, 0})
                                 ->GetComponent<Engine::RectTransform>();
    popup->toastObject = Node(popupObject, "ChoiceButtonTemplate", {0.5f, 0.5f}, {0, 0}, {170, 110});
    // A template is not meant to be seen itself, so it stays inactive.
    popup->toastObject->SetActive(false);
    // Both lists grow together, so one index gives a matching panel and button: index 0 is blue in
    // each.
    for (const char* colour : kColourNames) {
        popup->ButtonPanelSprite.push_back(std::string("ui_choice_panel_") + colour);
        popup->ButtonSprite.push_back(std::string("ui_choice_button_") + colour);
    }
    return popup;
}

}  // namespace

// Makes the screen under the given canvas and returns its controller. Board and dice are borrowed,
// not owned. The popup fields are left unset here; BuildWithPopups fills them.
GamePlayUIManager* LudoScreenSceneBuilder::Build(Engine::GameObject* canvas, BoardManager* board,
                                                 DiceStageDriver* dice) {
    // Built inactive so that the controller wakes with every reference in place.
    GameObject* root = Node(canvas, "GamePlayScreen", {0.5f, 0.5f}, {0, 0}, {0, 0});
    root->SetActive(false);
    auto* ui = root->AddComponent<GamePlayUIManager>();
    ui->uiCanvas = root;
    // Without a canvas this is null, and the choice popup and score badges receive the same null
    // further down.
    ui->canvasRect = canvas != nullptr ? canvas->GetComponent<Engine::RectTransform>() : nullptr;

    for (int i = 0; i < 4; ++i) {
        // The slot number is the place on the screen, so slot 0 is the bottom left panel.
        ui->playerUIs[static_cast<std::size_t>(i)] = BuildPanel(root, i, board);
    }

    // Top row: exit, report, the match clock, network bars, rules, settings.
    ui->exitButton = ButtonNode(root, "ExitButton", "ui_exit", "X", {0, 1}, {70, -60}, {96, 96});
    ui->reportAnIssueButton =
        ButtonNode(root, "ReportButton", "ui_report", "!", {0, 1}, {185, -60}, {96, 96});
    ui->GameTimerPopup =
        &Picture(root, "GameTimerPopup", "ui_clock", {0.5f, 1}, {0, -60}, {300, 90})->gameObject();
    ui->GameTimerText =
        Label(ui->GameTimerPopup, "GameTimerText", "00 : 00", {0.5f, 0.5f}, {0, 0}, {300, 90}, 44);
    ui->GameTimerText->bold = true;
    GameObject* bars = Node(root, "NetworkIndicator", {1, 1}, {-330, -60}, {90, 60});
    ui->networkIndicator = bars->AddComponent<NetworkIndicator>();
    // The five bars lie on the same spot with fills of 0.2, 0.4, 0.6, 0.8 and 1.0. Their place in
    // the list is their strength, and the two weakest are red.
    for (int i = 0; i < 5; ++i) {
        Engine::Image* bar =
            Picture(bars, "NetworkBar" + std::to_string(i), "ui_network_" + std::to_string(i), {0.5f, 0.5f},
                    {0, 0}, {90, 60}, i <= 1 ? Color::FromBytes(220, 70, 60) : Color::FromBytes(70, 190, 90));
        // The bar's strength reads as its width.
        bar->type = Engine::ImageType::Filled;
        bar->SetFillAmount(0.2f + 0.2f * static_cast<float>(i));
        ui->networkIndicator->networkStrengthImages.push_back(bar);
    }
    ui->RulesPanel = ButtonNode(root, "RulesButton", "ui_rules", "?", {1, 1}, {-185, -60}, {96, 96});
    ui->SettingsButton = ButtonNode(root, "SettingsButton", "ui_settings", "=", {1, 1}, {-70, -60}, {96, 96});

    // The prize section; a tap opens the prize information.
    Engine::Image* reward = Picture(root, "RewardSection", "ui_reward", {0.5f, 1}, {0, -160}, {760, 90});
    // The prize button is added to this picture directly, so the picture itself has to take taps.
    reward->raycastTarget = true;
    ui->rewardSection = &reward->gameObject();
    ui->prizeInfoButton = reward->gameObject().AddComponent<Engine::Button>();
    GameObject* content = Node(ui->rewardSection, "RewardContent", {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The three parts are all placed at zero because the group sets them in a row. They need 20 +
    // 240 + 10 + 240 + 10 + 220 = 740 of the section's 760 units.
    auto* fitter = content->AddComponent<Engine::LayoutGroup>();
    fitter->axis = Engine::LayoutGroup::Axis::Horizontal;
    fitter->paddingLeft = 20;
    fitter->spacing = 10;
    ui->rewardSectionContentFitter = fitter;
    GameObject* winner = Node(content, "WinnerPart", {0, 1}, {0, 0}, {240, 90});
    Label(winner, "WinnerTitle", "Winner", {0, 1}, {60, -45}, {110, 60}, 26, kMuted);
    ui->winnerTextLabel = Label(winner, "WinnerTextLabel", "", {0, 1}, {180, -45}, {120, 60}, 34, kGold);
    ui->winnerTextLabel->bold = true;
    // Title and amount share one parent, so a match without a runner-up prize can drop both by
    // hiding a single object.
    ui->runnerUpParent = Node(content, "RunnerUpParent", {0, 1}, {0, 0}, {240, 90});
    Label(ui->runnerUpParent, "RunnerUpTitle", "Runner-up", {0, 1}, {70, -45}, {130, 60}, 26, kMuted);
    ui->runnerTextLabel =
        Label(ui->runnerUpParent, "RunnerTextLabel", "", {0, 1}, {190, -45}, {110, 60}, 34, kGold);
    ui->runnerTextLabel->bold = true;
    GameObject* total = Node(content, "TotalPart", {0, 1}, {0, 0}, {220, 90});
    // The boxes for two and four players take the same spot, so showing one properly means hiding
    // the other.
    ui->infoBox2mem = &Picture(total, "InfoBox2Players", "ui_info_box_2", {0, 1}, {40, -45}, {60, 60},
                               Color::FromBytes(70, 110, 170))
                           ->gameObject();
    ui->infoBox4mem = &Picture(total, "InfoBox4Players", "ui_info_box_4", {0, 1}, {40, -45}, {60, 60},
                               Color::FromBytes(120, 80, 170))
                           ->gameObject();
    ui->WinnerAmountText = Label(total, "WinnerAmountText", "", {0, 1}, {140, -45}, {140, 60}, 34);
    ui->WinnerAmountText->bold = true;
    ui->rewardSection->SetActive(false);

    // The info line.
    Engine::Image* infoBg =
        Picture(root, "GameInfoTextBg", "ui_info_bg", {0.5f, 1}, {0, -245}, {1000, 80}, Color(0, 0, 0, 0.6f));
    ui->GameInfoTextBg = &infoBg->gameObject();
    ui->GameInfoText = Label(ui->GameInfoTextBg, "GameInfoText", "", {0.5f, 0.5f}, {0, 0}, {980, 76}, 32);
    // Hiding the background hides its child text too, so no empty bar is left on the screen.
    ui->GameInfoTextBg->SetActive(false);

    // The classic hint over the board's lower edge.
    Engine::Image* hint = Picture(root, "ToastMessage_Classic", "ui_toast", {0.5f, 0}, {0, 560}, {820, 90},
                                  Color::FromBytes(40, 46, 66, 230));
    Label(&hint->gameObject(), "Text", "Roll a six to bring a pawn out of the yard.", {0.5f, 0.5f}, {0, 0},
          {800, 80}, 30);
    ui->ToastMessage_Classic = &hint->gameObject();

    // Bottom: the roll button between the local panels, the score button and chat.
    ui->rollDiceButton = ButtonNode(root, "RollDiceButton", "ui_roll_button", "ROLL", {0.5f, 0}, {0, 190},
                                    {170, 170}, Color::FromBytes(46, 160, 67));
    auto* shine = ui->rollDiceButton->gameObject().AddComponent<Engine::ClipPlayer>();
    shine->AddClip("ShineIdle", 1.0f, true);
    shine->AddClip("ButtonShineAnim", 0.8f, true);
    ui->buttonAnimation = shine;
    ui->scoreButton =
        ButtonNode(root, "ScoreButton", "ui_score_button", "HOLD FOR SCORES", {0.5f, 0}, {0, 55}, {340, 80});
    // Two fields differ only in the case of their first letter: scoreButton is the button
    // component and ScoreButton is the object it sits on.
    ui->ScoreButton = &ui->scoreButton->gameObject();
    // The parent carries the place on the screen, and the button is centred in it, so hiding or
    // moving the parent takes the button along.
    ui->chatButtonParent = Node(root, "ChatButtonParent", {1, 0}, {-90, 190}, {110, 110});
    ui->ChatButton =
        ButtonNode(ui->chatButtonParent, "ChatButton", "ui_chat", "Chat", {0.5f, 0.5f}, {0, 0}, {110, 110});
    ui->identifierText = Label(root, "IdentifierText", "", {0, 0}, {290, 18}, {560, 30}, 20, kMuted,
                               Engine::TextAnchor::MiddleLeft);
    ui->gameIdText = Label(root, "GameIdText", "", {1, 0}, {-190, 18}, {360, 30}, 20, kMuted,
                           Engine::TextAnchor::MiddleRight);

    // The score badges over the board while the score button is held.
    GameObject* badgePanel = Node(root, "ScoreBadgePanel", {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* badgeTemplate = Node(root, "ScoreBadgeTemplate", {0.5f, 0.5f}, {0, 0}, {72, 72});
    badgeTemplate->SetActive(false);
    // Sits on the score button's own object, next to the button whose holding shows the badges.
    // The panel and template it uses are separate objects under the root.
    auto* tiles = ui->ScoreButton->AddComponent<UI::ScoreTileManager>();
    tiles->scoreButton = ui->scoreButton;
    tiles->panel = badgePanel;
    tiles->toastObject = badgeTemplate;
    tiles->canvasRect = ui->canvasRect;
    tiles->boardManager = board;
    // The code is the index into the list: entry 7 is ui_score_badge_7. Skipping or reordering a
    // code would shift the badges after it.
    for (int code = 0; code < 10; ++code) {
        tiles->ScoreImageSprite.push_back("ui_score_badge_" + std::to_string(code));
    }
    ui->scoreTileManager = tiles;

    // The local player's dice (recorded throws when the scene has them).
    ui->playerDiceUI = Node(root, "PlayerDiceUI", {0.5f, 0.5f}, {0, 0}, {1, 1})->AddComponent<PlayerDiceUI>();
    if (dice != nullptr) {
        // Points into the driver's stage, so the driver must live as long as this screen uses it.
        // Without a driver the field keeps its default.
        ui->playerDiceUI->_recordableDiceManager = &dice->Stage().Manager();
    }

    UI::ScorePopUpManager* choice = BuildChoicePopup(root, ui->canvasRect);

    // The plain buttons and the frames wear the theme's colours.
    for (Engine::Button* button : {ui->exitButton, ui->reportAnIssueButton, ui->RulesPanel,
                                   ui->SettingsButton, ui->scoreButton, ui->ChatButton}) {
        Themes::LudoThemeCatalogue::ThemeScreenPart(button->gameObject(), Themes::ScreenPart::Button);
    }
    for (GameObject* frame : {ui->GameTimerPopup, ui->rewardSection}) {
        Themes::LudoThemeCatalogue::ThemeScreenPart(*frame, Themes::ScreenPart::Frame);
    }
    // The root goes on while the badge panel and choice popup are still active, so components
    // below them wake with the rest. Hiding these two first would leave them asleep until they
    // were first shown.
    root->SetActive(true);
    badgePanel->SetActive(false);
    choice->gameObject().SetActive(false);
    // Starts at the full-width bar, whose index is 4, until a measured strength replaces it.
    ui->networkIndicator->UpdateStrength(4);
    return ui;
}

// Builds a complete table screen on a new canvas. The popups are created after the screen, so they
// come later among the canvas's children.
GamePlayUIManager* LudoScreenSceneBuilder::BuildWithPopups(BoardManager* board, DiceStageDriver* dice) {
    GameObject* canvas = GameObject::Create("LudoTableCanvas");
    canvas->AddComponent<Engine::Canvas>()->sortingOrder = 5;
    canvas->AddComponent<Engine::RectTransform>()->Stretch();
    GamePlayUIManager* ui = Build(canvas, board, dice);
    const LudoPopupsSceneBuilder::Popups popups = LudoPopupsSceneBuilder::Build(canvas);
    // Build has already switched the screen on, so these fields are filled after the controller
    // woke. Its waking code can't count on them.
    ui->settingsPopup = popups.settings;
    ui->quitPopup = popups.quit;
    ui->priceInfoPopup = popups.prizeInfo;
    ui->emojiPopup = popups.emoji;
    ui->rulesPopup = popups.rules;
    ui->reportPopup = popups.report;
    // Reads through the report popup without a check, so the popup builder has to return one.
    ui->reportIssue = popups.report->form;
    // The screen can be built without a board; the callbacks are then not set.
    if (board != nullptr) {
        ConnectBoard(*board);
    }
    return ui;
}

// Fills the board's host callbacks. None of them captures anything: the popup, haptics and camera
// are looked up at each call, so the callbacks hold no pointer to a screen that may be gone.
void LudoScreenSceneBuilder::ConnectBoard(BoardManager& board) {
    board.host.showScorePopUp = [](Engine::Vector3 screenPoint, const std::vector<int>& scores, int count,
                                   PawnType colour, std::function<void(int)> onChosen) {
        // With no popup present the request is dropped, and onChosen is then not called.
        if (auto* popup = UI::ScorePopUpManager::Instance()) {
            popup->ShowScorePopUp(scores, count, screenPoint, colour, std::move(onChosen));
        }
    };
    board.host.hideScorePopUp = [] {
        if (auto* popup = UI::ScorePopUpManager::Instance()) {
            popup->Hide();
        }
    };
    board.host.strongHaptic = [] { Common::Utilities::MobileHaptics::GetInstance()->High(); };
    board.host.lightHaptic = [] { Common::Utilities::MobileHaptics::GetInstance()->Low(); };
    board.host.worldToScreen = [](Engine::Vector3 world) {
        const Engine::Camera* camera = Engine::Camera::main();
        // With no main camera the world point is returned unchanged, so the caller gets a point in
        // world units.
        return camera != nullptr ? camera->WorldToScreenPoint(world) : world;
    };
}

}  // namespace Korvell::Games::Ludo
