#include "games/ludo/practice/LudoPracticeSceneBuilder.h"

#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/ludo/practice/LudoPracticeGameManager.h"
#include "games/ludo/practice/RulesScrollbar.h"
#include "games/ludo/practice/RulesSwipe.h"
#include "games/ludo/practice/SelectionSpriteAnim.h"
#include "games/ludo/practice/TutManager.h"
#include "games/ludo/ui/popups/PopupWidgets.h"

namespace Korvell::Games::Ludo {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using W = PopupWidgets;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 0.82f};
constexpr Vector2 kBottom{0.5f, 0.12f};
constexpr Vector2 kBoard{0.5f, 0.5f};

// The step overlays: their message and whether they cover the table (the others leave
// the board and the roll button free to touch).
struct StepContent {
    const char* text;
    bool modal;
};
constexpr std::array<StepContent, 7> kSteps{{
    {"Welcome to Ludo! Learn to play in a few moves.", true},
    {"Tap the dice to roll.", false},
    {"You rolled a 6! Tap the glowing pawn to bring it out.", false},
    {"Well done! Roll the dice again.", false},
    {"Two of your pawns stand on this cell. Tap them.", false},
    {"You captured your opponent's pawn and took its points!", true},
    {"Choose the pawn you want to move.", false},
}};

constexpr std::array<const char*, 6> kHints{{
    "Tap Start",
    "Roll",
    "Tap here",
    "Roll again",
    "+35",
    "Hold the score button to see the points on each cell",
}};

constexpr std::array<const char*, 3> kRulesPages{{
    "Roll the dice and move your pawns around the board.",
    "Every cell a pawn walks scores one point.",
    "Land on an opponent's pawn to capture it and take its points.",
}};

constexpr std::array<const char*, 3> kScorePages{{
    "The player with the most points when the time is up wins.",
    "A captured pawn loses its points and goes back to its start.",
    "Pawns on a safe cell cannot be captured.",
}};

GameObject* Hidden(GameObject* object) {
    object->SetActive(false);
    return object;
}

// A pulsing marker over a board cell (the pawn to tap).
void Pulse(GameObject* parent, const std::string& name, Vector2 anchor) {
    Engine::Image* marker = W::Panel(parent, name, "ui_selection_ring", anchor, {120.0f, 120.0f});
    marker->raycastTarget = false;
    auto* clips = marker->gameObject().AddComponent<Engine::ClipPlayer>();
    clips->AddClip(SelectionSpriteAnim::ClipName, 0.6f, false);
    auto* pulse = marker->gameObject().AddComponent<SelectionSpriteAnim>();
    pulse->selectAnimation = clips;
}

void RulesPages(GameObject* overlay) {
    GameObject* pages = W::Node(overlay, "RulesPages", kCentre, {800.0f, 400.0f});
    auto* bar =
        W::Node(overlay, "RulesScrollbar", {0.5f, 0.32f}, {600.0f, 24.0f})->AddComponent<RulesScrollbar>();
    W::Panel(&bar->gameObject(), "Track", "ui_box", kCentre, {0.0f, 0.0f})->raycastTarget = true;
    auto* swipe = pages->AddComponent<RulesSwipe>();
    swipe->scrollBar = bar;
    Engine::Image* surface = pages->AddComponent<Engine::Image>();
    surface->color = Engine::Color{0.0f, 0.0f, 0.0f, 0.0f};  // takes the drags over the pages
    for (std::size_t i = 0; i < kRulesPages.size(); ++i) {
        W::Label(pages, "RulesPage" + std::to_string(i), kRulesPages[i], kCentre, {760.0f, 360.0f}, 34);
        Engine::Image* dot = W::Panel(overlay, "RulesDot" + std::to_string(i), "ui_dot",
                                      {0.45f + 0.05f * static_cast<float>(i), 0.28f}, {20.0f, 20.0f});
        dot->raycastTarget = false;
        swipe->dots.push_back(&dot->gameObject());
    }
}

void ScorePages(GameObject* overlay) {
    auto* carousel = W::Node(overlay, "ScorePages", kCentre, {800.0f, 420.0f})->AddComponent<TutManager>();
    for (std::size_t i = 0; i < kScorePages.size(); ++i) {
        GameObject* highlight = &W::Panel(&carousel->gameObject(), "ScoreHighlight" + std::to_string(i),
                                          "ui_theme_highlight", {0.5f, 0.85f}, {300.0f, 12.0f})
                                     ->gameObject();
        GameObject* page = &W::Label(&carousel->gameObject(), "ScorePage" + std::to_string(i), kScorePages[i],
                                     kCentre, {700.0f, 300.0f}, 32)
                                ->gameObject();
        highlight->SetActive(i == 0);
        page->SetActive(i == 0);
        carousel->hightLigts.push_back(highlight);
        carousel->hightMain.push_back(page);
    }
    Engine::Button* forward = W::ButtonWithLabel(&carousel->gameObject(), "NextPage", "ui_button_green", ">",
                                                 {0.95f, 0.5f}, {80.0f, 80.0f});
    Engine::Button* back = W::ButtonWithLabel(&carousel->gameObject(), "PreviousPage", "ui_button_green", "<",
                                              {0.05f, 0.5f}, {80.0f, 80.0f});
    forward->onClick.AddListener([carousel] { carousel->changeImage(true); });
    back->onClick.AddListener([carousel] { carousel->changeImage(false); });
    carousel->left = &forward->gameObject();
    carousel->right = &back->gameObject();
}

}  // namespace

void LudoPracticeSceneBuilder::Build(LudoPracticeGameManager& manager) {
    GameObject* root = GameObject::Create("PracticeTutorial");
    root->AddComponent<Engine::Canvas>()->sortingOrder = 500;  // above the table screen, below the overlay
    root->AddComponent<Engine::RectTransform>()->Stretch();

    manager.FTUEs.clear();
    manager.FTUEUIs.clear();
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        const std::string name = "FTUE_" + std::to_string(i);
        GameObject* overlay = nullptr;
        if (kSteps[i].modal) {
            overlay = &W::Panel(root, name, "ui_dim", kCentre, {0.0f, 0.0f})->gameObject();
        } else {
            overlay = W::Node(root, name, kCentre, {0.0f, 0.0f});
        }
        W::Label(overlay, "Message", kSteps[i].text, kTop, {900.0f, 160.0f}, 36)->raycastTarget = false;
        manager.FTUEs.push_back(overlay);
    }
    for (std::size_t i = 0; i < kHints.size(); ++i) {
        GameObject* hint = W::Node(root, "FTUEUI_" + std::to_string(i), kBottom, {600.0f, 120.0f});
        W::Label(hint, "Hint", kHints[i], kCentre, {600.0f, 120.0f}, 32)->raycastTarget = false;
        manager.FTUEUIs.push_back(hint);
    }

    // Step 0: the rules pages and the start button.
    RulesPages(manager.FTUEs[0]);
    manager.startButton = W::ButtonWithLabel(manager.FTUEs[0], "StartButton", "ui_button_green", "Start",
                                             {0.5f, 0.18f}, {320.0f, 110.0f});
    // Step 2 and 4: the pawns to tap pulse (the start cell, then the cell of the pair).
    Pulse(manager.FTUEUIs[2], "StartCellPulse", kBoard);
    Pulse(manager.FTUEs[4], "PairCellPulse", kBoard);
    // Step 5: the score pages, the pawns switch and the way back.
    ScorePages(manager.FTUEs[5]);
    manager.enablePawnsButton = W::ButtonWithLabel(manager.FTUEs[5], "PawnsButton", "ui_button_green",
                                                   "Pawns", {0.3f, 0.12f}, {260.0f, 100.0f});
    manager.goBackButton = W::ButtonWithLabel(manager.FTUEs[5], "GoBackButton", "ui_button_green", "Go Back",
                                              {0.7f, 0.12f}, {260.0f, 100.0f});

    auto ref = Engine::WeakRef<LudoPracticeGameManager>(&manager);
    manager.startButton->onClick.AddListener([ref] {
        if (auto* self = ref.get()) {
            self->StartFtues();
        }
    });
    manager.enablePawnsButton->onClick.AddListener([ref] {
        if (auto* self = ref.get()) {
            self->EnablePawns(!self->pawnsShown());
        }
    });
    manager.goBackButton->onClick.AddListener([ref] {
        if (auto* self = ref.get()) {
            self->GoBackToPlatform();
        }
    });

    for (GameObject* overlay : manager.FTUEs) {
        Hidden(overlay);
    }
    for (GameObject* hint : manager.FTUEUIs) {
        Hidden(hint);
    }
}

}  // namespace Korvell::Games::Ludo
