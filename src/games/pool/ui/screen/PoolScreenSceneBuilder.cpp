/*
 * Builds the pool table screen in code: camera, canvas, player panels, prize boxes, labels,
 * buttons, bubble and popups, and stores the pointers in a GamePlayUIManager. Small helpers make
 * the widgets, and Build arranges them and wires the buttons to the popups. The manager's root
 * stays inactive until the wiring is done, and only then is the network picture set and the game
 * manager given its link. Eight-ball and nine-ball forms are both built here, with the nine-ball
 * one hidden. List order matters in several places, because other classes address balls, bars and
 * icons by index.
 */
#include "games/pool/ui/screen/PoolScreenSceneBuilder.h"

#include <string>

#include "common/popups/EmojiPopupBox.h"
#include "common/popups/PopupWidgets.h"
#include "common/popups/PriceInfoPopupBox.h"
#include "common/popups/SettingsPopupBox.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/pool/game/GameManager.h"
#include "games/pool/ui/popups/PoolPopupsSceneBuilder.h"
#include "games/pool/ui/popups/TutorialPopupBox.h"
#include "games/pool/ui/screen/CameraManager.h"
#include "games/pool/ui/screen/GameConstants.h"
#include "games/pool/ui/screen/GamePlayUIManager.h"
#include "games/pool/ui/screen/GameplayUserDetails.h"
#include "games/pool/ui/screen/IconMessageBubble.h"
#include "games/pool/ui/screen/NetworkIndicator.h"
#include "games/pool/ui/sound/PoolSoundSceneBuilder.h"

namespace Korvell::Games::Pool {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

constexpr Color kPanel = Color::FromBytes(20, 28, 44, 230);
constexpr Color kInk = Color::FromBytes(245, 246, 250);
constexpr Color kMuted = Color::FromBytes(160, 170, 190);
constexpr Color kGold = Color::FromBytes(250, 200, 40);
constexpr Color kButton = Color::FromBytes(52, 66, 98);
constexpr Color kTimerTrack = Color::FromBytes(40, 46, 60);
constexpr float kCameraHeight = 30.0f;
// The camera looks a little above the table's centre, so the rack channel's top end
// clears the player panels.
constexpr float kCameraZ = 0.9f;
constexpr Vector2 kPanelSize{640, 200};
constexpr float kBall = 52.0f;
// The step is 10 wider than a ball, which leaves a gap of 10 between neighbours.
constexpr float kBallStep = 62.0f;

// A node at `at` from `anchor` of its parent, of `size` (zero: stretched).
GameObject* Node(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size) {
    return Common::UI::PopupWidgets::NodeAt(parent, name, anchor, at, size);
}

Engine::Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                       Vector2 at, Vector2 size, Color colour) {
    auto* image = Node(parent, name, anchor, at, size)->AddComponent<Engine::Image>();
    image->sprite = sprite;
    image->color = colour;
    // Pictures are decoration by default and do not take pointer input; ScreenButton turns this
    // back on for its own image.
    image->raycastTarget = false;
    return image;
}

Engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vector2 anchor,
                    Vector2 at, Vector2 size, int fontSize, Color colour = kInk,
                    Engine::TextAnchor align = Engine::TextAnchor::MiddleCenter) {
    return Common::UI::PopupWidgets::LabelAt(parent, name, text, anchor, at, size, fontSize, colour, align);
}

Engine::Button* ScreenButton(GameObject* parent, const std::string& name, const std::string& caption, Vector2 at) {
    // The name also selects the sprite, so "rules" uses "ui_button_rules". The anchor is the
    // parent's bottom left corner, from which `at` is measured.
    Engine::Image* image = Picture(parent, name, "ui_button_" + name, {0, 0}, at, {130, 90}, kButton);
    image->raycastTarget = true;
    Label(&image->gameObject(), "Text", caption, {0.5f, 0.5f}, {0, 0}, {130, 90}, 22)->bold = true;
    return image->gameObject().AddComponent<Engine::Button>();
}

// The emoji catalogue a panel copies received emojis from (hidden).
GameObject* EmojiCatalogue(GameObject* parent) {
    GameObject* holder = Node(parent, "EmojiHolder", {0.5f, 0.5f}, {0, 0}, {110, 110});
    for (const std::string& id : PoolPopupsSceneBuilder::EmojiIds()) {
        // The wrapper's name differs from the id on purpose: a panel looks an emoji up by its bare
        // id and has to reach the child with the image, not this empty node.
        GameObject* entry = Node(holder, "Emoji_" + id, {0.5f, 0.5f}, {0, 0}, {110, 110});
        Engine::Image* face = Picture(entry, id, "emoji_" + id, {0.5f, 0.5f}, {0, 0}, {110, 110}, kGold);
        // The caption hangs below the picture because ShowEmoji searches for a text underneath the
        // object it found.
        Label(&face->gameObject(), "Label", id, {0.5f, 0.5f}, {0, 0}, {110, 36}, 22, Color::FromBytes(40, 30, 10));
    }
    holder->SetActive(false);
    return holder;
}

// One player panel along the top: the local player's on the left, the opponent's on the
// right (mirrored). Eight-ball panels carry the seven-ball row.
GameplayUserDetails* BuildPanel(GameObject* parent, const std::string& name, bool left, bool ballRow,
                                const UIBallImages* balls) {
    // Horizontal offsets are multiplied by this sign, so one set of numbers serves both panels.
    // The panel's centre lies 20 + 640 / 2 = 340 in from its screen edge: +340 on the left, -340
    // on the right.
    const float side = left ? 1.0f : -1.0f;
    const Vector2 anchor{left ? 0.0f : 1.0f, 1.0f};
    Engine::Image* background =
        Picture(parent, name, "ui_player_panel", anchor, {side * (20 + kPanelSize.x / 2), -120}, kPanelSize, kPanel);
    GameObject* root = &background->gameObject();
    auto* panel = root->AddComponent<GameplayUserDetails>();
    // The panel keeps this pointer, so the image table has to outlive it and stay at the same
    // address.
    panel->uiBalls = balls;
    const Vector2 edge{left ? 0.0f : 1.0f, 0.5f};

    panel->playerAvatarImage = Picture(root, "Avatar", GameplayUserDetails::kDefaultAvatar, edge,
                                       {side * 90, 18}, {130, 130}, Color::white());
    panel->playerAvatarImage->preserveAspect = true;
    panel->turnTimerMask = &Picture(root, "TimerMask", "Circle", edge, {side * 90, 18}, {130, 130},
                                    Color{0.0f, 0.0f, 0.0f, 0.5f})
                                ->gameObject();
    // The number is a child of the mask, so switching the mask off hides the number too.
    panel->turnTimerLbl = Label(panel->turnTimerMask, "TimerText", "0", {0.5f, 0.5f}, {0, 0}, {130, 70}, 48);
    panel->turnTimerLbl->bold = true;
    Picture(root, "TimerTrack", "ui_timer_track", {0.5f, 0}, {0, 14}, {kPanelSize.x - 40, 14}, kTimerTrack);
    panel->turnTimer = Picture(root, "TurnTimer", "ui_timer_fill", {0.5f, 0}, {0, 14}, {kPanelSize.x - 40, 14},
                               Color::white());
    // The fill type goes with SetFillAmount, through which the panel shows the remaining time.
    panel->turnTimer->type = Engine::ImageType::Filled;

    const Engine::TextAnchor align = left ? Engine::TextAnchor::MiddleLeft : Engine::TextAnchor::MiddleRight;
    panel->playerNameLbl = Label(root, "PlayerName", "Player", edge, {side * 350, 50}, {360, 56}, 38, kInk, align);
    panel->playerNameLbl->bold = true;

    if (ballRow) {
        // Seven matches the fixed loops in SetRemainingBalls. The last ball's centre is at 200 + 6
        // * 62 = 572 and its edge at 598, inside the panel's width of 640.
        for (int i = 0; i < 7; ++i) {
            Engine::Image* ball = Picture(root, "Ball" + std::to_string(i), "PoolBall" + std::to_string(i + 1), edge,
                                          {side * (200 + i * kBallStep), -28}, {kBall, kBall}, Color::white());
            ball->preserveAspect = true;
            ball->gameObject().SetActive(false);
            panel->pocketedBallsUI.push_back(ball);
        }
    }
    // This block sits at the panel's inner top corner, so its offset runs against `side`, back
    // towards the panel's own edge of the screen.
    panel->skipsContainer = Node(root, "Skips", {left ? 1.0f : 0.0f, 1.0f}, {-side * 110, -36}, {180, 40});
    Label(panel->skipsContainer, "SkipsTitle", "Skips", {0.5f, 0.5f}, {-side * 52, 0}, {80, 40}, 20, kMuted);
    for (int i = 0; i < 3; ++i) {
        // The dots lie at 10, 44 and 78 from the centre; the last one ends at 78 + 12 = 90,
        // exactly half the container's width of 180.
        Engine::Image* dot = Picture(panel->skipsContainer, "Skip" + std::to_string(i), GameplayUserDetails::kSkipLit,
                                     {0.5f, 0.5f}, {side * (10 + i * 34), 0}, {24, 24}, Color::white());
        panel->skipsIndicators.push_back(dot);
    }
    // The dots were created white, so this call is also what gives them their lit colour.
    panel->updateRemainingskips(3);
    // The place for the copy is separate from the catalogue, since anything put under the hidden
    // holder would be invisible as well.
    panel->emojiPlace = Node(root, "EmojiPlace", {left ? 0.0f : 1.0f, 0.0f}, {side * 90, -70}, {110, 110});
    panel->emojiHolder = EmojiCatalogue(root);
    return panel;
}

// The prize labels at the top centre: the pool and the winner's amount.
GameObject* BuildPrize(GameObject* parent, const std::string& name, Engine::Text** pool, Engine::Text** winner) {
    // The two label pointers are written through `pool` and `winner`, which must not be null. The
    // box itself starts hidden.
    GameObject* box = &Picture(parent, name, "ui_prize_box", {0.5f, 1}, {0, -110}, {520, 64}, kPanel)->gameObject();
    Label(box, "PoolTitle", "Prize Pool", {0, 0.5f}, {90, 0}, {160, 50}, 24, kMuted);
    *pool = Label(box, "PrizePool", "", {0, 0.5f}, {200, 0}, {120, 50}, 30, kGold);
    Label(box, "WinnerTitle", "Winner", {1, 0.5f}, {-190, 0}, {120, 50}, 24, kMuted);
    *winner = Label(box, "PrizeWinner", "", {1, 0.5f}, {-70, 0}, {120, 50}, 30, kGold);
    box->SetActive(false);
    return box;
}

GameObject* Announcement(GameObject* parent, const std::string& name, const char* text) {
    Engine::Image* box = Picture(parent, name, "ui_announcement", {0.5f, 0.5f}, {0, 0}, {760, 150},
                                 Color::FromBytes(20, 28, 44, 220));
    Label(&box->gameObject(), "Text", text, {0.5f, 0.5f}, {0, 0}, {740, 130}, 64, kGold)->bold = true;
    auto* clips = box->gameObject().AddComponent<Engine::ClipPlayer>();
    // The clip takes its length from the manager's constant, so the two durations cannot drift
    // apart.
    clips->AddClip("Show", GamePlayUIManager::kAnnouncementSeconds);
    box->gameObject().SetActive(false);
    return &box->gameObject();
}

Engine::Camera* TableCamera() {
    // A main camera already in the scene is used as it is; position, rotation and projection below
    // apply only to a newly made one.
    if (Engine::Camera* existing = Engine::Camera::main()) {
        return existing;
    }
    GameObject* o = GameObject::Create("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition({0.0f, kCameraHeight, kCameraZ});
    o->transform().SetRotation(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));  // down the table, z up
    auto* camera = o->AddComponent<Engine::Camera>();
    // In an orthographic view the camera's height does not change how large the table appears.
    camera->orthographic = true;
    return camera;
}

}  // namespace

// Returns the finished screen. `manager` may be null, in which case the screen is built without
// being linked to a game manager.
GamePlayUIManager* PoolScreenSceneBuilder::Build(GameManager* manager) {
    auto* cameraManager = GameObject::Create("CameraManager")->AddComponent<CameraManager>();
    cameraManager->gameplayCamera = TableCamera();
    // Called once the camera is assigned, because the camera manager works on gameplayCamera.
    cameraManager->SetFov();

    GameObject* canvas = GameObject::Create("PoolTableCanvas");
    canvas->AddComponent<Engine::Canvas>()->sortingOrder = 5;
    canvas->AddComponent<Engine::RectTransform>()->Stretch();
    // Created inactive and activated last, so Awake finds every reference in place.
    GameObject* root = Node(canvas, "GamePlayUIManager", {0.5f, 0.5f}, {0, 0}, {0, 0});
    root->SetActive(false);
    auto* ui = root->AddComponent<GamePlayUIManager>();
    // Filled before the panels are built, since the four of them keep a pointer to this very
    // member.
    ui->uiBalls = UIBallImages::Standard();
    ui->camManager = cameraManager;
    GameObject* main = Node(root, "MainUI", {0.5f, 0.5f}, {0, 0}, {0, 0});
    ui->mainUI = main;

    // Eight-ball and nine-ball forms of the panels and the prize.
    ui->eightBallUi = Node(main, "EightBallUI", {0.5f, 0.5f}, {0, 0}, {0, 0});
    ui->nineBallUi = Node(main, "NineBallUI", {0.5f, 0.5f}, {0, 0}, {0, 0});
    ui->localPlayerUIDetails = BuildPanel(ui->eightBallUi, "LocalPlayer", true, true, &ui->uiBalls);
    ui->opponentPlayerUIDetails = BuildPanel(ui->eightBallUi, "OpponentPlayer", false, true, &ui->uiBalls);
    ui->prizeContainer = BuildPrize(ui->eightBallUi, "PrizeContainer", &ui->PrizePoolLbl, &ui->PrizeWinnerLbl);
    ui->nineballlocalPlayerUIDetails = BuildPanel(ui->nineBallUi, "NineBallLocalPlayer", true, false, &ui->uiBalls);
    ui->nineballopponentPlayerUIDetails =
        BuildPanel(ui->nineBallUi, "NineBallOpponentPlayer", false, false, &ui->uiBalls);
    ui->nineBallPrizeContainer =
        BuildPrize(ui->nineBallUi, "NineBallPrizeContainer", &ui->nineBallPrizePoolLbl, &ui->nineBallPrizeWinnerLbl);
    ui->nineBallFreebetTrophy = &Picture(ui->nineBallUi, "FreebetTrophy", "ui_trophy", {0.5f, 1}, {300, -110},
                                         {64, 64}, kGold)
                                     ->gameObject();
    ui->nineBallFreebetTrophy->SetActive(false);
    // The nine-ball row: balls 1 to 9 still on the table, the one to hit first ringed.
    for (int i = 0; i < 9; ++i) {
        // Offsets run from -4 * 62 = -248 to +248, so ball 5 (i = 4) is centred. Index i stands
        // for ball i + 1 in both this list and the highlight list.
        Engine::Image* ball = Picture(ui->nineBallUi, "NineBall" + std::to_string(i + 1),
                                      "PoolBall" + std::to_string(i + 1), {0.5f, 1},
                                      {(static_cast<float>(i) - 4.0f) * kBallStep, -185}, {kBall, kBall},
                                      Color::white());
        ball->preserveAspect = true;
        ui->NineBallpocketedBallsUI.push_back(ball);
        // The ring is a child of its ball, so it disappears with the ball even if its own flag
        // stays on.
        Engine::Image* ring = Picture(&ball->gameObject(), "Highlight", "PoolBallHighlight", {0.5f, 0.5f}, {0, 0},
                                      {kBall + 12, kBall + 12}, kGold);
        ring->gameObject().SetActive(false);
        ui->UIBallHighlight.push_back(&ring->gameObject());
    }
    for (GameplayUserDetails* panel : {ui->localPlayerUIDetails, ui->opponentPlayerUIDetails,
                                       ui->nineballlocalPlayerUIDetails, ui->nineballopponentPlayerUIDetails}) {
        // BuildPanel leaves the timer and its mask visible, so they are switched off here before
        // the screen is first shown.
        panel->ResetAndDisableTimer();
    }
    // Eight-ball is therefore the form in place until something switches them.
    ui->nineBallUi->SetActive(false);

    // Along the top centre: room code and network bars.
    ui->GameRoomCodeLbl = Label(main, "RoomCode", "", {0.5f, 1}, {0, -36}, {420, 40}, 20, kMuted);
    GameObject* bars = Node(main, "NetworkIndicator", {0.5f, 1}, {250, -36}, {90, 40});
    auto* network = bars->AddComponent<NetworkIndicator>();
    // The order of the pictures is the contract with NetworkIndicator, which uses the strength as
    // the index.
    for (int n = 0; n <= 4; ++n) {
        GameObject* image = Node(bars, "Strength" + std::to_string(n), {0.5f, 0.5f}, {0, 0}, {90, 40});
        for (int bar = 0; bar < 4; ++bar) {
            // Heights are 10, 18, 26 and 34. Placing each centre at 4 + height / 2 puts the bars
            // on a common base line at 4.
            const float height = 10.0f + 8.0f * static_cast<float>(bar);
            // Strength 2 lights bars 0 and 1 and leaves 2 and 3 grey; strength 0 lights none.
            const Color colour = bar < n ? Color::FromBytes(90, 200, 110) : Color::FromBytes(70, 74, 86);
            Picture(image, "Bar" + std::to_string(bar), "ui_network_bar", {0.0f, 0.0f},
                    {12.0f + 20.0f * static_cast<float>(bar), 4.0f + height / 2}, {14, height}, colour);
        }
        image->SetActive(false);
        network->networkStrengthImages.push_back(image);
    }
    ui->networkIndicator = network;

    // The group announcements, over the table's middle.
    ui->youAreSolidAnim = Announcement(main, "YouAreSolid", GameConstants::YOU_ARE_SOLIDS);
    ui->youAreStripeAnim = Announcement(main, "YouAreStripe", GameConstants::YOU_ARE_STRIPES);

    // Along the bottom: buttons, info line, bubble and version.
    ui->SettingsButton = ScreenButton(main, "settings", "Settings", {85, 60});
    ui->rulesButton = ScreenButton(main, "rules", "Rules", {225, 60});
    ui->infoButton = ScreenButton(main, "info", "Prize", {365, 60});
    ui->chatContainer = Node(main, "ChatContainer", {0, 0}, {505, 60}, {130, 90});
    // Measured from the container's corner, (65, 45) is the middle of its 130 by 90 area.
    ui->chatButton = ScreenButton(ui->chatContainer, "chat", "Chat", {65, 45});

    Engine::Image* infoBg =
        Picture(main, "GameInfoLine", "ui_info_line", {0.5f, 0}, {0, 60}, {700, 84}, Color::FromBytes(10, 14, 24, 235));
    ui->gameInfoLine = &infoBg->gameObject();
    ui->GameInfoText = Label(ui->gameInfoLine, "GameInfoText", "", {0.5f, 0.5f}, {0, 0}, {690, 80}, 32);
    ui->GameInfoText->bold = true;
    ui->gameInfoTextAnim = Common::UI::PopupWidgets::Clips(ui->gameInfoLine, "ShowInfoText", "HideInfoText");
    // A clip of zero length lets the line be hidden by the same player without a visible
    // transition.
    ui->gameInfoTextAnim->AddClip("HideInfoTextImmediately", 0.0f);
    ui->gameInfoLine->SetActive(false);

    Engine::Image* bubbleBg = Picture(main, "MessageBubble", "ui_bubble", {1, 0}, {-300, 72}, {560, 120},
                                      Color::FromBytes(250, 246, 230, 245));
    auto* bubble = bubbleBg->gameObject().AddComponent<IconMessageBubble>();
    // The component sits on the same object that it shows and hides.
    bubble->bubble = &bubbleBg->gameObject();
    bubble->iconImage = Picture(bubble->bubble, "Icon", "ui_icon_info", {0, 0.5f}, {60, 0}, {72, 72}, kGold);
    bubble->messageText = Label(bubble->bubble, "MessageText", "", {0.5f, 0.5f}, {40, 0}, {440, 110}, 24,
                                Color::FromBytes(30, 30, 40));
    // ShowMessage picks from this list by position: 0 is info, 1 is foul, 2 is ball. Reordering it
    // changes the icon that callers get.
    bubble->icons = {"ui_icon_info", "ui_icon_foul", "ui_icon_ball"};
    // The clip names have to equal the ones IconMessageBubble plays.
    bubble->anims = Common::UI::PopupWidgets::Clips(bubble->bubble, "ShowBubble", "HideBubble");
    bubble->bubble->SetActive(false);
    ui->iconMessageBubble = bubble;

    ui->AppVersionText = Label(main, "AppVersion", "", {1, 0}, {-220, 18}, {420, 28}, 16, kMuted,
                               Engine::TextAnchor::MiddleRight);
    // Activating the root at the end does not reveal this node, which keeps its own inactive
    // state.
    main->SetActive(false);

    // The popups draw above the screen; the screen's buttons open them.
    const PoolPopupsSceneBuilder::Popups popups = PoolPopupsSceneBuilder::Build(canvas);
    ui->genericPopup = popups.genericTemplate;
    ui->settingsPopupBox = popups.settings;
    ui->priceInfoPopupBox = popups.prizeInfo;
    ui->chatPopupBox = popups.chat;
    ui->tutorialPopupBox = popups.tutorial;
    // The label belongs to the prize popup; the manager gets a second pointer to it. The popup is
    // dereferenced here, so it must exist.
    ui->prizeInfoText = popups.prizeInfo->prizeText;
    // The listeners capture the single popup pointers by value, because `popups` is a local that
    // is gone when a button is pressed.
    ui->SettingsButton->onClick.AddListener([settings = popups.settings] { settings->ShowPopup(true); });
    ui->rulesButton->onClick.AddListener([tutorial = popups.tutorial] { tutorial->ShowPopup(true); });
    ui->infoButton->onClick.AddListener([prize = popups.prizeInfo] { prize->ShowPopup(true); });
    ui->chatButton->onClick.AddListener([chat = popups.chat] { chat->ShowPopup(true); });

    PoolSoundSceneBuilder::Build(root);
    // Has to follow the wiring above, the sounds included, because Awake runs on activation.
    root->SetActive(true);
    // The five pictures were created hidden, so this first call makes the full-strength one
    // visible until a real value arrives.
    ui->networkIndicator->UpdateStrength(4);
    if (manager != nullptr) {
        manager->uiManager = ui;
    }
    return ui;
}

}  // namespace Korvell::Games::Pool
