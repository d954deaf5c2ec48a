/*
 * Builds the Carrom table screen in code: the player panels, top bar, buttons, announcements,
 * result graphics and popups. Small helpers place the nodes, and BuildUnder stores the pointers to
 * them in one GamePlayUIManager, which the caller gets back. The screen's root stays inactive
 * while those pointers are filled in and is switched on as the last step. Popups hang beside the
 * root on the canvas, not below it. Creation order matters throughout, because later siblings are
 * drawn over earlier ones.
 */
#include "games/carrom/ui/screen/CarromScreenSceneBuilder.h"

#include <string>

#include "common/popups/PopupBox.h"
#include "common/popups/PopupWidgets.h"
#include "common/utilities/ImageAnimation.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/carrom/ui/popups/BoXGameStartTimerPopup.h"
#include "games/carrom/ui/popups/BoXStatusDialog.h"
#include "games/carrom/ui/popups/CarromPopupTable.h"
#include "games/carrom/ui/screen/CameraManager.h"
#include "games/carrom/ui/screen/GamePlayUIManager.h"
#include "games/carrom/ui/screen/GameplayUserDetails.h"
#include "games/carrom/ui/screen/NetworkIndicator.h"
#include "games/carrom/ui/sound/CarromSoundSceneBuilder.h"

namespace Korvell::Games::Carrom {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

// kPanel and kInk are also the default colours of Picture and Label, so a change here reaches
// callers that pass no colour.
constexpr Color kPanel = Color::FromBytes(30, 38, 58, 235);
constexpr Color kInk = Color::FromBytes(245, 246, 250);
constexpr Color kMuted = Color::FromBytes(170, 178, 196);
constexpr Color kGold = Color::FromBytes(250, 200, 40);
constexpr Color kButton = Color::FromBytes(58, 70, 100);

// The offsets inside BuildPanel are tuned to this size: the 960 wide timer track, for one, leaves
// 20 free on each side. Changing it means going over those offsets and the distances of both
// panels from the screen edges.
constexpr Vector2 kPanelSize{1000, 250};

// The anchor is a fraction of the parent, with (0, 0) at the bottom left and (1, 1) at the top
// right; `at` moves the node's centre away from that point. Nodes anchored to the top therefore
// use a negative y.
GameObject* Node(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size) {
    return Common::UI::PopupWidgets::NodeAt(parent, name, anchor, at, size);
}

// Pictures ignore touches by default, so decoration lying over a button does not take its taps.
// Something that must react has to turn raycastTarget on again, as ButtonNode does.
Engine::Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                       Vector2 at, Vector2 size, Color colour = kPanel) {
    auto* image = Node(parent, name, anchor, at, size)->AddComponent<Engine::Image>();
    image->sprite = sprite;
    image->color = colour;
    image->raycastTarget = false;
    return image;
}

Engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vector2 anchor,
                    Vector2 at, Vector2 size, int fontSize, Color colour = kInk,
                    Engine::TextAnchor align = Engine::TextAnchor::MiddleCenter) {
    return Common::UI::PopupWidgets::LabelAt(parent, name, text, anchor, at, size, fontSize, colour, align);
}

// Builds a button from a Picture, whose touch setting it has to reverse. The caption is a child of
// the same size as the button, and an empty caption creates no label at all, which the trophy
// button uses.
Engine::Button* ButtonNode(GameObject* parent, const std::string& name, const std::string& sprite,
                           const std::string& caption, Vector2 anchor, Vector2 at, Vector2 size) {
    Engine::Image* image = Picture(parent, name, sprite, anchor, at, size, kButton);
    image->type = Engine::ImageType::Sliced;
    image->raycastTarget = true;
    if (!caption.empty()) {
        Label(&image->gameObject(), "Text", caption, {0.5f, 0.5f}, {0, 0}, size, 30)->bold = true;
    }
    return image->gameObject().AddComponent<Engine::Button>();
}

// The panel's catalogue of emojis: one inactive child per id, a picture sequence each.
GameObject* EmojiLibrary(GameObject* parent) {
    GameObject* holder = Node(parent, "EmojiHolder", {0.5f, 0.5f}, {0, 0}, {150, 150});
    for (const std::string& id : CarromPopupTable::EmojiIds()) {
        Engine::Image* face = Picture(holder, id, "emoji_" + id, {0.5f, 0.5f}, {0, 0}, {150, 150}, Color::white());
        // The child carries the emoji's id both as its object name and in the animation, and the
        // ids come from the same list that the emoji picker gets, so each emoji on offer has an
        // entry here.
        auto* animation = face->gameObject().AddComponent<Common::Utilities::ImageAnimation>();
        animation->id = id;
        animation->rendererDelegate = face;
        animation->doLoopAnimation = true;
        animation->waitDelayDestroy = 3.0f;
        // All four frames are the same sprite, so the sequence shows a still picture.
        for (int frame = 0; frame < 4; ++frame) {
            animation->_textureArray.push_back("emoji_" + id);
        }
        // The animation and its object are both switched off, and the holder follows below, so a
        // catalogue entry neither plays nor shows where it stands.
        animation->SetEnabled(false);
        face->gameObject().SetActive(false);
    }
    holder->SetActive(false);
    return holder;
}

// One panel. The local one sits at the bottom with its emoji above it; the opponent's at
// the top with its emoji below it.
GameplayUserDetails* BuildPanel(GameObject* root, const std::string& name, bool bottom) {
    // Offsets are measured to the panel's centre, and the panel is 250 high. The local one covers
    // 50 to 300 above the bottom edge, which leaves room for the version line; the opponent's
    // covers 110 to 360 below the top edge, which clears the top bar.
    const Vector2 anchor{0.5f, bottom ? 0.0f : 1.0f};
    const Vector2 at{0, bottom ? 175.0f : -235.0f};
    Engine::Image* background = Picture(root, name, "ui_carrom_panel", anchor, at, kPanelSize, kPanel);
    background->type = Engine::ImageType::Sliced;
    GameObject* p = &background->gameObject();
    auto* panel = p->AddComponent<GameplayUserDetails>();

    panel->playerAvatarImage = Picture(p, "PlayerAvatar", "ui_carrom_avatar", {0, 0.5f}, {125, 10}, {180, 180},
                                       Color::FromBytes(200, 206, 220));
    panel->playerNameLbl = Label(p, "PlayerName", "", {0, 1}, {440, -60}, {400, 64}, 48, kInk,
                                 Engine::TextAnchor::MiddleLeft);
    panel->playerNameLbl->bold = true;
    panel->turnTimerLbl = Label(p, "TurnTimerText", "0", {0, 1}, {125, -28}, {120, 48}, 40, kGold);
    panel->turnTimerLbl->bold = true;
    Engine::Image* track = Picture(p, "TurnTimerTrack", "ui_timer_track", {0.5f, 0}, {0, 18}, {960, 16},
                                   Color::FromBytes(14, 18, 28));
    track->type = Engine::ImageType::Sliced;
    // Same place and size as the track, and created after it so that the fill is drawn over the
    // dark strip.
    panel->turnTimer = Picture(p, "TurnTimer", "ui_turn_timer", {0.5f, 0}, {0, 18}, {960, 16}, Color::white());
    panel->turnTimer->type = Engine::ImageType::Filled;

    // The score: the coin colour on its base, the queen marker and the number.
    panel->scoreCarromMenBase =
        Picture(p, "ScoreCarromMenBase", "Circle", {1, 0.5f}, {-260, 10}, {110, 110}, Color::FromBytes(90, 60, 30));
    // The coin is 90 wide on a base of 110 with the same centre, which leaves a rim of 10 around
    // it. It must be created after the base, or the base would cover it.
    panel->scoreCarromMen =
        Picture(p, "ScoreCarromMen", "ui_carrom_puck_white", {1, 0.5f}, {-260, 10}, {90, 90}, Color::white());
    panel->scoreLbl = Label(p, "ScoreLbl", "0", {1, 0.5f}, {-135, 10}, {130, 100}, 72, kInk);
    panel->scoreLbl->bold = true;
    panel->kingCarromMen =
        Picture(p, "KingCarromMen", "ui_carrom_queen", {1, 0.5f}, {-345, 10}, {60, 60}, Color::white());
    // The freestyle number and its queen marker take up much the same space as the normal score,
    // so with both sets visible one is drawn over the other. Neither set is switched off here.
    panel->FreestyleScoreLbl = Label(p, "FreestyleScoreLbl", "0", {1, 0.5f}, {-150, 10}, {200, 100}, 72, kGold);
    panel->FreestyleScoreLbl->bold = true;
    panel->FreestylekingCarromMen =
        Picture(p, "FreestyleKingCarromMen", "ui_carrom_queen", {1, 0.5f}, {-290, 10}, {60, 60}, Color::white());
    panel->TargetScoreLbl = Label(p, "TargetScoreLbl", "", {1, 0}, {-150, 50}, {200, 40}, 26, kMuted);

    // Three skip indicators and the rounds won (best of three).
    panel->skipsContainer = Node(p, "SkipsContainer", {0, 0}, {440, 80}, {400, 50});
    Label(panel->skipsContainer, "SkipsTitle", "Skips", {0, 0.5f}, {50, 0}, {100, 40}, 26, kMuted,
          Engine::TextAnchor::MiddleLeft);
    // The indicators are stored from left to right, at x 130, 180 and 230. They are 34 wide, so 16
    // stays free between neighbours, and the index in the vector is the position in the row.
    for (int i = 0; i < 3; ++i) {
        panel->skipsIndicators.push_back(Picture(panel->skipsContainer, "SkipIndicator" + std::to_string(i),
                                                 "Circle", {0, 0.5f}, {130 + 50 * static_cast<float>(i), 0},
                                                 {34, 34}, kGold));
    }
    panel->roundScoreLbl = Label(p, "RoundScoreLbl", "0", {0, 0}, {760, 80}, {90, 50}, 36, kGold);
    panel->roundScoreLbl->bold = true;
    // The title is a child of the number, so hiding or moving the number takes the title along.
    Label(&panel->roundScoreLbl->gameObject(), "RoundsTitle", "Rounds", {0, 0.5f}, {-60, 0}, {110, 40}, 24, kMuted);

    // The place lies outside the panel, on the side towards the board. It is 150 high and its
    // centre is 90 from the panel's edge, so a gap of 15 remains. Each panel also gets its own
    // emoji catalogue.
    panel->emojiPlace = Node(p, "EmojiPlace", {0, bottom ? 1.0f : 0.0f}, {125, bottom ? 90.0f : -90.0f}, {150, 150});
    panel->emojiHolder = EmojiLibrary(p);
    return panel;
}

// A banner over the board (the colour and break announcements).
GameObject* Banner(GameObject* root, const std::string& name, const std::string& text, Color colour) {
    // The text colour follows the band's red channel alone: 240 of 255 is about 0.94 and gets dark
    // ink, 26 is about 0.10 and gets light ink. A strong red band would thus count as bright too.
    // Banners start hidden.
    Engine::Image* band = Picture(root, name, "ui_carrom_banner", {0.5f, 0.5f}, {0, 0}, {900, 180}, colour);
    band->type = Engine::ImageType::Sliced;
    Label(&band->gameObject(), "Text", text, {0.5f, 0.5f}, {0, 0}, {880, 160}, 64,
          colour.r > 0.7f ? Color::FromBytes(20, 20, 24) : kInk)
        ->bold = true;
    band->gameObject().SetActive(false);
    return &band->gameObject();
}

}  // namespace

// Creates a canvas of its own, stretched over the screen, and leaves the rest to BuildUnder, which
// also accepts an existing canvas.
GamePlayUIManager* CarromScreenSceneBuilder::Build(Engine::Camera* camera) {
    GameObject* canvas = GameObject::Create("CarromTableCanvas");
    canvas->AddComponent<Engine::Canvas>()->sortingOrder = 5;
    canvas->AddComponent<Engine::RectTransform>()->Stretch();
    return BuildUnder(canvas, camera);
}

GamePlayUIManager* CarromScreenSceneBuilder::BuildUnder(GameObject* canvas, Engine::Camera* camera) {
    using Common::UI::PopupWidgets;
    GameObject* root = Node(canvas, "GamePlayUI", {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Inactive until the end of this method, so the screen is not live while the manager's
    // pointers are still being set. New widgets belong between this line and the final SetActive.
    root->SetActive(false);
    auto* ui = root->AddComponent<GamePlayUIManager>();

    // The camera that turns the board for the Top player.
    if (camera == nullptr) {
        camera = Engine::Camera::main();
    }
    // With neither a given camera nor a main one, camManager is not assigned here, and the rest of
    // the screen is built all the same.
    if (camera != nullptr) {
        // The component goes on the camera's own object, which is outside root, so switching root
        // off does not switch it off.
        auto* cameras = camera->gameObject().AddComponent<CameraManager>();
        cameras->gameplayCamera = camera;
        ui->camManager = cameras;
    }

    // Top bar: network bars, room code and prize, settings.
    GameObject* bars = Node(root, "NetworkIndicator", {0, 1}, {90, -50}, {120, 60});
    auto* network = bars->AddComponent<NetworkIndicator>();
    // One picture per strength, 0 to 4, each with four bars 15, 30, 45 and 60 high. A bar's centre
    // is at half its height, so all stand on the same base line. Strength 3 has bars 0 to 2 green
    // and bar 3 grey.
    for (int strength = 0; strength <= 4; ++strength) {
        GameObject* image = Node(bars, "Strength" + std::to_string(strength), {0.5f, 0.5f}, {0, 0}, {120, 60});
        for (int bar = 0; bar < 4; ++bar) {
            const float height = 15.0f * static_cast<float>(bar + 1);
            Picture(image, "Bar" + std::to_string(bar), "ui_signal_bar", {0, 0},
                    {15 + 28 * static_cast<float>(bar), height / 2}, {20, height},
                    bar < strength ? Color::FromBytes(80, 200, 110) : Color::FromBytes(70, 76, 92));
        }
        // Only the picture for strength 0 is visible at first.
        image->SetActive(strength == 0);
        // The index in this list equals the strength, so the loop's order must stay as it is.
        network->networkStrengthImages.push_back(image);
    }
    ui->networkIndicator = network;
    ui->GameRoomCodeLbl = Label(root, "GameRoomCodeLbl", "", {0.5f, 1}, {-120, -50}, {420, 56}, 30, kMuted);
    ui->prizeContainer = Node(root, "PrizeContainer", {0.5f, 1}, {230, -50}, {300, 70});
    Picture(ui->prizeContainer, "PrizeIcon", "ui_carrom_trophy", {0, 0.5f}, {30, 0}, {56, 56}, kGold);
    ui->PrizePoolLbl = Label(ui->prizeContainer, "PrizePoolLbl", "", {0, 0.5f}, {150, 0}, {180, 60}, 40, kGold);
    ui->PrizePoolLbl->bold = true;
    // An invisible button over the whole prize container, so a tap on the icon or the amount
    // counts as a tap on the button. It is created last to lie on top of both.
    ui->trophyButton = ButtonNode(ui->prizeContainer, "TrophyButton", "ui_transparent", "", {0.5f, 0.5f}, {0, 0},
                                  {300, 70});
    // ButtonNode has given the image the normal button colour; zero alpha hides it, while its
    // raycastTarget stays on and still takes touches.
    ui->trophyButton->gameObject().GetComponent<Engine::Image>()->color = Color(0, 0, 0, 0);
    ui->SettingsButton = ButtonNode(root, "SettingsButton", "ui_settings_button", "Settings", {1, 1},
                                    {-110, -50}, {180, 70});

    // The opponent's panel and the info line above the board.
    ui->opponentPlayerUIDetails = BuildPanel(root, "OpponentPanel", false);
    // Covers 372 to 452 below the top edge, just under the opponent's panel, which ends at 360.
    ui->GameInfoText = Label(root, "GameInfoText", "", {0.5f, 1}, {0, -412}, {1040, 80}, 38, kInk);
    ui->GameInfoText->bold = true;

    // Below the board: the local panel, the emoji and info buttons, the version line.
    ui->localPlayerUIDetails = BuildPanel(root, "LocalPanel", true);
    // The row at 340 starts just above the local panel: a height of 70 puts the button at 305 to
    // 375, and the panel ends at 300.
    ui->EmojiButton = ButtonNode(root, "EmojiButton", "ui_emoji_button", "Emoji", {1, 0}, {-110, 340}, {160, 70});
    ui->infoButton = ButtonNode(root, "InfoButton", "ui_info_button", "i", {0, 0}, {70, 340}, {70, 70});
    ui->PrizeWinnerLbl = Label(root, "PrizeWinnerLbl", "", {0, 0}, {190, 340}, {140, 50}, 30, kGold,
                               Engine::TextAnchor::MiddleLeft);
    ui->AppVersionText = Label(root, "AppVersionText", "", {0, 0}, {200, 20}, {380, 30}, 20, kMuted,
                               Engine::TextAnchor::MiddleLeft);

    // Over the board: the rule panel of freestyle, banners, the result.
    ui->freestyleRulePanel =
        &Picture(root, "FreestyleRulePanel", "ui_popup_box", {0.5f, 0.5f}, {0, 0}, {860, 420}, kPanel)->gameObject();
    GameObject* rules = ui->freestyleRulePanel;
    Label(rules, "Title", "Points", {0.5f, 1}, {0, -55}, {800, 70}, 48, kGold)->bold = true;
    // Each row holds the address of the manager's field for that coin's value, so the loop below
    // creates the label and stores it in the right field in one go.
    const struct {
        const char* name;
        const char* sprite;
        float x;
        Engine::Text** value;
    } values[] = {{"White", "ui_carrom_puck_white", -280, &ui->whiteValueText},
                  {"Black", "ui_carrom_puck_black", 0, &ui->blackValueText},
                  {"Red", "ui_carrom_queen", 280, &ui->redValueText}};
    for (const auto& v : values) {
        // Coin and number sit on either side of the column's x: for White, at -280, the coin is at
        // -340 and the number at -230.
        Picture(rules, std::string(v.name) + "Coin", v.sprite, {0.5f, 0.5f}, {v.x - 60, 20}, {90, 90}, Color::white());
        *v.value = Label(rules, std::string(v.name) + "Value", "", {0.5f, 0.5f}, {v.x + 50, 20}, {120, 80}, 52, kInk);
    }
    ui->winConditionText = Label(rules, "WinCondition", "", {0.5f, 0}, {0, 70}, {820, 70}, 36, kInk);
    ui->youAreWhiteAnim = Banner(root, "YouAreWhiteAnim", "You are White", Color::FromBytes(240, 236, 226));
    ui->youAreBlackAnim = Banner(root, "YouAreBlackAnim", "You are Black", Color::FromBytes(26, 26, 30));
    ui->YouBreakPanelFreeStyle = Banner(root, "YouBreakPanelFreeStyle", "You break!", Color::FromBytes(46, 120, 67));
    ui->OpponentBreakPanelFreeStyle =
        Banner(root, "OpponentBreakPanelFreeStyle", "Opponent breaks", Color::FromBytes(120, 60, 60));
    // An empty, hidden place with the same size as the animation template created next.
    ui->WinAnimHolder = Node(root, "WinAnimHolder", {0.5f, 0.5f}, {0, 120}, {360, 360});
    ui->WinAnimHolder->SetActive(false);
    // The picture starts with frame 0, and the loop below lists ui_carrom_win_0 to ui_carrom_win_3
    // as the sequence. A further frame needs both its sprite and a higher loop limit.
    Engine::Image* winFrame = Picture(root, "WinAnimTemplate", "ui_carrom_win_0", {0.5f, 0.5f}, {0, 0},
                                      {360, 360}, kGold);
    auto* winAnimation = winFrame->gameObject().AddComponent<Common::Utilities::ImageAnimation>();
    winAnimation->rendererDelegate = winFrame;
    winAnimation->doLoopAnimation = true;
    winAnimation->waitDelayDestroy = 30.0f;
    for (int frame = 0; frame < 4; ++frame) {
        winAnimation->_textureArray.push_back("ui_carrom_win_" + std::to_string(frame));
    }
    // The template is switched off twice, component and object, so it neither runs nor shows until
    // both are on.
    winAnimation->SetEnabled(false);
    winFrame->gameObject().SetActive(false);
    ui->WinAnimTemplate = &winFrame->gameObject();
    // The result texts and LoseAnim are left active by this method, unlike the banners and the win
    // template.
    ui->winText = &Label(root, "WinText", "YOU WON!", {0.5f, 0.5f}, {0, -160}, {900, 140}, 96, kGold)->gameObject();
    ui->winText->GetComponent<Engine::Text>()->bold = true;
    ui->LoseAnim = Node(root, "LoseAnim", {0.5f, 0.5f}, {0, 0}, {10, 10});
    ui->loseText =
        &Label(root, "LoseText", "YOU LOST", {0.5f, 0.5f}, {0, -160}, {900, 140}, 96, kMuted)->gameObject();
    ui->loseText->GetComponent<Engine::Text>()->bold = true;

    // The popups, above everything else.
    Common::UI::PopupBox::SetStatusRecord(nullptr);
    // A sibling of root, created after it, so the popups are drawn over the whole table screen and
    // do not depend on root being active.
    GameObject* popups = PopupWidgets::Node(canvas, "Popups", {0.5f, 0.5f}, {0, 0});
    ui->priceInfoPopupBox = Common::UI::PriceInfoPopupBox::CreateUnder(popups, CarromPopupTable::PrizeInfo());
    ui->emojiPopupBox = Common::UI::EmojiPopupBox::CreateUnder(popups, CarromPopupTable::Emoji());
    ui->quitPopupBox = Common::UI::QuitPopupBox::CreateUnder(popups, CarromPopupTable::Quit());
    // After the quit popup so that the question draws above the settings panel.
    ui->settingsPopupBox = Common::UI::SettingsPopupBox::CreateUnder(popups, ui->quitPopupBox,
                                                                     CarromPopupTable::Settings());
    // The quit popup has to exist first because the settings popup takes a pointer to it, so it is
    // moved behind the settings here. The popups created below come later still and are drawn
    // above both.
    ui->quitPopupBox->gameObject().SetParent(popups, false);  // last child: drawn on top
    ui->boXStatusDialog = BoXStatusDialog::CreateUnder(popups);
    ui->boXGameStartTimerPopup = BoXGameStartTimerPopup::CreateUnder(popups);
    ui->genericPopup = Common::UI::GenericPopup::CreateUnder(popups, CarromPopupTable::Generic());
    ui->genericPopup->gameObject().SetName("CarromGenericPopupTemplate");

    // The sound objects are built before root is switched on, so they are already there when the
    // screen goes live.
    CarromSoundSceneBuilder::Build(nullptr);
    root->SetActive(true);
    return ui;
}

}  // namespace Korvell::Games::Carrom
