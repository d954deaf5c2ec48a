#include "games/ludo/view/LudoTableView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/ludo/board/PawnType.h"
#include "games/ludo/game/GamePlayUIManager.h"
#include "games/ludo/game/LudoGameManager.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/view/LudoBoardView.h"

namespace Korvell::Games::Ludo {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::Text;
using Engine::Vector2;

constexpr Color kPanel = Color::FromBytes(24, 30, 46, 235);
constexpr Color kInk = Color::FromBytes(245, 246, 250);
constexpr Color kMuted = Color::FromBytes(170, 178, 196);
constexpr std::array<Color, 4> kColours = {Color::FromBytes(30, 118, 220), Color::FromBytes(221, 48, 48),
                                           Color::FromBytes(40, 160, 70), Color::FromBytes(250, 200, 20)};
constexpr std::array<const char*, 4> kPawnSprites = {"PawnBlue", "PawnRed", "PawnGreen", "PawnYellow"};

// Panel places, clockwise from the bottom left (the local player's).
constexpr std::array<Vector2, 4> kPanelAnchors = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
constexpr Vector2 kPanelSize{420, 160};
constexpr float kPanelInset = 230;  // from the screen's side to the panel's centre
constexpr float kPanelRise = 310;   // from the screen's bottom or top to the panel's centre

Vector2 PanelCentre(int index) {
    const Vector2 a = kPanelAnchors[static_cast<std::size_t>(index)];
    return {a.x == 0 ? kPanelInset : -kPanelInset, a.y == 0 ? kPanelRise : -kPanelRise};
}

template <class T>
T* Ui(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 at, Vector2 size) {
    GameObject* o = GameObject::Create(name);
    o->SetParent(parent, false);
    o->AddComponent<Engine::RectTransform>()->Place(anchor, at, size);
    return o->AddComponent<T>();
}

Text* Label(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 at, Vector2 size,
            int fontSize, Engine::TextAnchor align = Engine::TextAnchor::MiddleCenter) {
    Text* t = Ui<Text>(name, parent, anchor, at, size);
    t->fontSize = fontSize;
    t->color = kInk;
    t->alignment = align;
    return t;
}

void Show(GameObject* o, bool shown) {
    if (o != nullptr && o->activeSelf() != shown) {
        o->SetActive(shown);
    }
}

const Player* FindPlayer(const Table& table, const std::string& name) {
    for (const Player& p : table.players) {
        if (p.playerName == name) {
            return &p;
        }
    }
    return nullptr;
}

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

LudoTableView* LudoTableView::Install() {
    if (auto* existing = Engine::SceneManager::FindObjectOfType<LudoTableView>(true)) {
        return existing;
    }
    GameObject* o = GameObject::Create("LudoTableView");
    Engine::SceneManager::DontDestroyOnLoad(o);
    o->AddComponent<LudoBoardView>();
    return o->AddComponent<LudoTableView>();
}

const std::string& LudoTableView::panelName(int panel) const {
    static const std::string kNone;
    return panel >= 0 && panel < 4 ? panels_[static_cast<std::size_t>(panel)].shownName : kNone;
}

bool LudoTableView::panelActive(int panel) const {
    return panel >= 0 && panel < 4 && panels_[static_cast<std::size_t>(panel)].active;
}

void LudoTableView::Awake() {
    Build();
    HideAll();
}

void LudoTableView::Build() {
    canvas_ = GameObject::Create("LudoTableCanvas");
    canvas_->SetParent(&gameObject(), false);
    canvas_->AddComponent<Engine::Canvas>()->sortingOrder = 5;
    canvas_->AddComponent<Engine::RectTransform>()->Stretch();

    for (int i = 0; i < 4; ++i) {
        Panel& p = panels_[static_cast<std::size_t>(i)];
        const Vector2 anchor = kPanelAnchors[static_cast<std::size_t>(i)];
        p.glow = Ui<Image>("PanelGlow" + std::to_string(i), canvas_, anchor, PanelCentre(i),
                           {kPanelSize.x + 16, kPanelSize.y + 16});
        p.glow->type = Engine::ImageType::Sliced;
        p.glow->raycastTarget = false;
        p.root = &p.glow->gameObject();
        auto* bg = Ui<Image>("Panel", p.root, {0.5f, 0.5f}, {0, 0}, kPanelSize);
        bg->type = Engine::ImageType::Sliced;
        bg->color = kPanel;
        bg->raycastTarget = false;
        p.avatar = Ui<Image>("Avatar", &bg->gameObject(), {0, 0.5f}, {80, 8}, {112, 112});
        p.avatar->raycastTarget = false;
        p.name = Label("Name", &bg->gameObject(), {0, 1}, {280, -45}, {250, 56}, 38,
                       Engine::TextAnchor::MiddleLeft);
        p.name->bold = true;
        p.detail = Label("Detail", &bg->gameObject(), {0, 1}, {280, -96}, {250, 44}, 30,
                         Engine::TextAnchor::MiddleLeft);
        p.detail->color = kMuted;
        p.timer = Ui<Image>("TurnTimer", &bg->gameObject(), {0.5f, 0}, {0, 16}, {kPanelSize.x - 40, 10});
        p.timer->type = Engine::ImageType::Filled;
        p.timer->raycastTarget = false;
    }

    die_ = Ui<Image>("Die", canvas_, {0.5f, 0}, {0, kPanelRise}, {150, 150});
    die_->sprite = "Dice1";
    dieButton_ = die_->gameObject().AddComponent<Engine::Button>();
    dieButton_->onClick.AddListener([this] {
        if (ui_ != nullptr && ui_->rollButton() != nullptr) {
            ui_->rollButton()->Click();
        }
    });
    rollHint_ = Label("RollHint", canvas_, {0.5f, 0}, {0, kPanelRise - 110}, {300, 50}, 32);
    rollHint_->bold = true;
    rollHint_->text = "TAP TO ROLL";

    infoBg_ = Ui<Image>("InfoBackground", canvas_, {0.5f, 1}, {0, -95}, {1000, 84});
    infoBg_->type = Engine::ImageType::Sliced;
    infoBg_->color = Color::FromBytes(0, 0, 0, 150);
    infoBg_->raycastTarget = false;
    info_ = Label("Info", &infoBg_->gameObject(), {0.5f, 0.5f}, {0, 0}, {960, 80}, 36);
    clock_ = Label("MatchClock", canvas_, {0.5f, 1}, {0, -180}, {400, 60}, 44);
    clock_->bold = true;

    // The generic popup over everything else on this canvas.
    popup_ = GameObject::Create("Popup");
    popup_->SetParent(canvas_, false);
    popup_->AddComponent<Engine::RectTransform>()->Stretch();
    Ui<Image>("Dim", popup_, {0.5f, 0.5f}, {0, 0}, {4000, 4000})->color = Color(0, 0, 0, 0.55f);
    auto* box = Ui<Image>("Box", popup_, {0.5f, 0.5f}, {0, 0}, {880, 560});
    box->type = Engine::ImageType::Sliced;
    box->color = Color::FromBytes(250, 250, 252);
    popupTitle_ = Label("PopupTitle", &box->gameObject(), {0.5f, 1}, {0, -70}, {800, 70}, 46);
    popupTitle_->bold = true;
    popupTitle_->color = Color::FromBytes(30, 34, 48);
    popupMessage_ = Label("PopupMessage", &box->gameObject(), {0.5f, 0.5f}, {0, 20}, {800, 220}, 36);
    popupMessage_->color = Color::FromBytes(60, 66, 84);
    auto* button = Ui<Image>("PopupButton", &box->gameObject(), {0.5f, 0}, {0, 90}, {420, 110});
    button->type = Engine::ImageType::Sliced;
    button->color = Color::FromBytes(40, 160, 70);
    button->gameObject().AddComponent<Engine::Button>()->onClick.AddListener([this] {
        if (ui_ != nullptr) {
            ui_->PressPopupButton();
        }
    });
    popupButtonLabel_ = Label("Label", &button->gameObject(), {0.5f, 0.5f}, {0, 0}, {400, 100}, 40);
    popupButtonLabel_->bold = true;

    // The pawn-choice popup: one button per entry.
    choice_ = GameObject::Create("PawnChoice");
    choice_->SetParent(canvas_, false);
    choice_->AddComponent<Engine::RectTransform>()->Stretch();
    for (int i = 0; i < 4; ++i) {
        auto* b = Ui<Image>("Choice" + std::to_string(i), choice_, {0.5f, 0.5f},
                            {-345.0f + 230.0f * static_cast<float>(i), 0}, {200, 140});
        b->type = Engine::ImageType::Sliced;
        b->color = Color::FromBytes(250, 250, 252);
        choiceButtons_[static_cast<std::size_t>(i)] = b->gameObject().AddComponent<Engine::Button>();
        choiceButtons_[static_cast<std::size_t>(i)]->onClick.AddListener([this, i] {
            if (ui_ != nullptr) {
                ui_->ChooseFromScorePopup(i);
            }
        });
        choiceLabels_[static_cast<std::size_t>(i)] =
            Label("Label", &b->gameObject(), {0.5f, 0.5f}, {0, 0}, {190, 130}, 48);
        choiceLabels_[static_cast<std::size_t>(i)]->color = Color::FromBytes(30, 34, 48);
        choiceLabels_[static_cast<std::size_t>(i)]->bold = true;
    }
}

void LudoTableView::HideAll() {
    for (Panel& p : panels_) {
        Show(p.root, false);
        p.active = false;
        p.shownName.clear();
    }
    Show(&die_->gameObject(), false);
    Show(&rollHint_->gameObject(), false);
    Show(&infoBg_->gameObject(), false);
    Show(&clock_->gameObject(), false);
    Show(popup_, false);
    Show(choice_, false);
}

void LudoTableView::LateUpdate() {
    LudoGameManager* game = LudoGameManager::Instance();
    ui_ = game != nullptr ? game->uiManager : nullptr;
    if (game == nullptr) {
        HideAll();
        return;
    }
    if (ui_ != nullptr) {
        TuckAwayModel(*ui_);
    }
    Mirror(*game, ui_);
    MirrorPopups(ui_);
}

void LudoTableView::TuckAwayModel(GamePlayUIManager& ui) {
    // The table screen's own elements carry its state but no layout; this view shows that
    // state in its own laid-out elements, so the bare ones get an empty rectangle (neither
    // drawn nor hit) instead of piling up in the middle of the screen.
    for (Engine::Graphic* g : ui.gameObject().GetComponentsInChildren<Engine::Graphic>(true)) {
        auto* rt = g->gameObject().GetComponent<Engine::RectTransform>();
        if (rt == nullptr) {
            rt = g->gameObject().AddComponent<Engine::RectTransform>();
        }
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->offsetMin = rt->offsetMax = {0, 0};
    }
}

void LudoTableView::Mirror(const LudoGameManager& game, GamePlayUIManager* ui) {
    const Table& table = game.table();
    const int local = IsPlayable(table.gamePlayer.pawnType()) ? table.playerIndex() : 0;
    std::array<bool, 4> used{};
    int activePanel = -1;
    for (const Seat& seat : table.seats) {
        const PawnType colour = seat.pawnType();
        if (!IsPlayable(colour)) {
            continue;
        }
        const int c = static_cast<int>(colour);
        const int index = (c - local + 4) % 4;
        Panel& p = panels_[static_cast<std::size_t>(index)];
        used[static_cast<std::size_t>(index)] = true;
        Show(p.root, true);
        const Player* player = FindPlayer(table, seat.playerName);
        const bool left = player != nullptr && player->isLeftTable && !player->isWinner;
        p.shownName = seat.playerName;
        p.name->text = seat.playerName;
        p.avatar->sprite = kPawnSprites[static_cast<std::size_t>(c)];
        std::string detail;
        if (left) {
            detail = "Left the table";
        } else if (player != nullptr) {
            detail = std::to_string(player->remainingSkips) + " Left";
            if (SameName(table.gameDefinition.gameType, "speed_regular")) {
                char score[32];
                std::snprintf(score, sizeof score, "   Score %02d", player->score);
                detail += score;
            }
            if (player->isWinner || player->rank == 1) {
                detail = "Winner";
            }
        } else {
            detail = SameName(seat.playerName, table.gamePlayer.playerName) ? "You" : "Joined";
        }
        p.detail->text = detail;
        const float alpha = left ? 0.5f : 1.0f;
        p.name->color = kInk.WithAlpha(alpha);
        p.avatar->color = Color::white().WithAlpha(alpha);
        p.active = table.gameStarted && !left && SameName(seat.playerName, table.activePlayer);
        if (p.active) {
            activePanel = index;
        }
        const Color colourOf = kColours[static_cast<std::size_t>(c)];
        p.glow->color = p.active ? colourOf : colourOf.WithAlpha(0.35f);
        Show(&p.timer->gameObject(), p.active && ui != nullptr);
        if (p.active && ui != nullptr) {
            const float remaining = std::max(ui->turnRemaining(), 0.0f);
            turnTotal_ = std::max(turnTotal_, remaining);
            const float fill = turnTotal_ > 0 ? remaining / turnTotal_ : 0.0f;
            p.timer->SetFillAmount(fill);
            p.timer->color = Color(1.0f - fill, 0.35f + 0.5f * fill, 0.25f);
        }
    }
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        if (!used[i]) {
            Show(panels_[i].root, false);
            panels_[i].active = false;
            panels_[i].shownName.clear();
        }
    }
    if (activePanel < 0) {
        turnTotal_ = 0;
    }

    // The die beside the active panel (on its row, towards the middle).
    const bool canRoll = ui != nullptr && ui->CanRoll();
    const int dieNumber = ui != nullptr ? ui->lastRolledNumber() : 0;
    Show(&die_->gameObject(), table.gameStarted && activePanel >= 0);
    if (activePanel >= 0) {
        const Vector2 anchor = kPanelAnchors[static_cast<std::size_t>(activePanel)];
        auto* rt = die_->gameObject().GetComponent<Engine::RectTransform>();
        rt->Place({0.5f, anchor.y}, {0, anchor.y == 0 ? kPanelRise : -kPanelRise}, {150, 150});
        shownDie_ = canRoll ? 0 : std::clamp(dieNumber, 1, 6);
        die_->sprite = "Dice" + std::to_string(shownDie_ == 0 ? 6 : shownDie_);
        const float pulse = 0.75f + 0.25f * std::sin(static_cast<float>(Engine::Time::time()) * 5.0f);
        die_->color = canRoll ? Color(pulse, pulse, pulse, 1) : Color::white();
    }
    dieButton_->SetEnabled(canRoll);  // off: the die is only a picture of the last number
    Show(&rollHint_->gameObject(), canRoll);

    std::string info;
    if (ui != nullptr && ui->infoTextShown()) {
        info = ui->infoText();
    } else if (ui != nullptr && !table.gameStarted && ui->startTime() > 0) {
        info = "The Game is starting in " + std::to_string(ui->startTime()) + " Seconds.";
    }
    info_->text = info;
    Show(&infoBg_->gameObject(), !info.empty());
    const int clock = ui != nullptr ? ui->gameTimer() : 0;
    Show(&clock_->gameObject(), table.gameStarted && clock > 0);
    char mmss[32];
    std::snprintf(mmss, sizeof mmss, "%02d : %02d", std::max(clock, 0) / 60, std::max(clock, 0) % 60);
    clock_->text = mmss;
}

void LudoTableView::MirrorPopups(GamePlayUIManager* ui) {
    const bool popup = ui != nullptr && ui->popupOpen();
    Show(popup_, popup);
    if (popup) {
        popupTitle_->text = ui->popupTitle();
        popupMessage_->text = ui->popupMessage();
        popupButtonLabel_->text = ui->popupButton().empty() ? "OK" : ui->popupButton();
    }
    const bool choice = ui != nullptr && ui->scorePopupOpen();
    Show(choice_, choice);
    if (choice) {
        const auto& entries = ui->scorePopupEntries();
        for (std::size_t i = 0; i < choiceButtons_.size(); ++i) {
            const bool shown = i < entries.size();
            Show(&choiceButtons_[i]->gameObject(), shown);
            if (shown) {
                choiceLabels_[i]->text = std::to_string(entries[i]);
            }
        }
    }
}

}  // namespace Korvell::Games::Ludo
