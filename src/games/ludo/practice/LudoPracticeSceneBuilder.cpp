/*
 * Creates the tutorial's objects under one canvas and hands them to the practice manager. Build
 * first makes one overlay per step and one hint per step, then hangs the rules pages, buttons,
 * markers and score pages on particular entries, so both lists must be filled before that. The
 * buttons are bound to the manager's methods through a weak reference. Everything is left hidden
 * at the end, and the manager decides which step is visible.
 */
#include "games/ludo/practice/LudoPracticeSceneBuilder.h"

#include <array>
#include <string>
#include <vector>

#include "common/popups/PopupWidgets.h"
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

namespace Korvell::Games::Ludo {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using W = Common::UI::PopupWidgets;

// Laid out for a portrait screen of about 540 x 960 pixels.
constexpr Vector2 kCentre{0.5f, 0.5f};
// Anchors are fractions of the parent with y counted from the bottom: 0.86 on a screen 960 high is
// about 826 pixels up.
constexpr Vector2 kTop{0.5f, 0.86f};

// The step overlays: their message and whether they cover the table (the others leave
// the board and the roll button free to touch).
struct StepContent {
    const char* text;
    bool modal;
};
// The index is the step number the manager passes to SetOverlay, so entries cannot be reordered on
// their own. It is not quite the order of showing: entry 6, the pawn choice, appears between 4 and
// 5.
constexpr std::array<StepContent, 7> kSteps{{
    {"Welcome to Ludo! Learn to play in a few moves.", true},
    {"Tap the dice to roll.", false},
    {"You rolled a 6! Tap the glowing pawn to bring it out.", false},
    {"Well done! Roll the dice again.", false},
    {"Two of your pawns stand on this cell. Tap them.", false},
    {"You captured your opponent's pawn and took its points!", false},
    {"Choose the pawn you want to move.", false},
}};

struct HintContent {
    const char* text;
    Vector2 anchor;
};
// Indexed by step as well, but entry 4 is shown by itself after the capture and not together with
// overlay 4.
constexpr std::array<HintContent, 6> kHints{{
    {"Tap Start", {0.5f, 0.27f}},
    {"Tap ROLL", {0.5f, 0.2f}},
    {"Tap the glowing pawn", {0.5f, 0.2f}},
    {"Tap ROLL again", {0.5f, 0.2f}},
    {"+35", {0.5f, 0.62f}},
    {"Hold the score button to see the points on each cell", {0.5f, 0.08f}},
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

// A pulsing marker for a board cell (the pawn to tap); the manager puts it on the cell.
Engine::RectTransform* Pulse(GameObject* parent, const std::string& name) {
    Engine::Image* marker = W::Panel(parent, name, "ui_selection_ring", kCentre, {70.0f, 70.0f});
    // The marker lies over the pawn to tap, so it must let the touch through to the board.
    marker->raycastTarget = false;
    marker->color = Engine::Color{1.0f, 0.85f, 0.2f, 0.6f};
    auto* clips = marker->gameObject().AddComponent<Engine::ClipPlayer>();
    clips->AddClip(SelectionSpriteAnim::ClipName, 0.6f, false);
    auto* pulse = marker->gameObject().AddComponent<SelectionSpriteAnim>();
    pulse->selectAnimation = clips;
    return &marker->rectTransform();
}

void RulesPages(GameObject* overlay) {
    GameObject* pages = W::Node(overlay, "RulesPages", kCentre, {460.0f, 260.0f});
    auto* bar =
        W::Node(overlay, "RulesScrollbar", {0.5f, 0.34f}, {320.0f, 14.0f})->AddComponent<RulesScrollbar>();
    // The track takes touches itself, unlike the dots below the pages, which only display.
    W::Panel(&bar->gameObject(), "Track", "ui_box", kCentre, {0.0f, 0.0f})->raycastTarget = true;
    auto* swipe = pages->AddComponent<RulesSwipe>();
    swipe->scrollBar = bar;
    Engine::Image* surface = pages->AddComponent<Engine::Image>();
    surface->color = Engine::Color{0.0f, 0.0f, 0.0f, 0.0f};  // takes the drags over the pages
    for (std::size_t i = 0; i < kRulesPages.size(); ++i) {
        W::Label(pages, "RulesPage" + std::to_string(i), kRulesPages[i], kCentre, {440.0f, 240.0f}, 26);
        // The dots stand side by side at 0.45, 0.50 and 0.55 of the width for pages 0, 1 and 2.
        Engine::Image* dot = W::Panel(overlay, "RulesDot" + std::to_string(i), "ui_dot",
                                      {0.45f + 0.05f * static_cast<float>(i), 0.31f}, {14.0f, 14.0f});
        dot->raycastTarget = false;
        // Added in page order, so a dot's index is that of its page.
        swipe->dots.push_back(&dot->gameObject());
    }
}

void ScorePages(GameObject* overlay) {
    Engine::Image* box = W::Panel(overlay, "ScorePages", "ui_box", kCentre, {460.0f, 300.0f});
    auto* carousel = box->gameObject().AddComponent<TutManager>();
    for (std::size_t i = 0; i < kScorePages.size(); ++i) {
        // All highlights share one place, and so do all pages, so just the first pair starts
        // active. A page and its highlight have the same index in the two lists and must be added
        // together.
        GameObject* highlight = &W::Panel(&carousel->gameObject(), "ScoreHighlight" + std::to_string(i),
                                          "ui_theme_highlight", {0.5f, 0.9f}, {200.0f, 8.0f})
                                     ->gameObject();
        GameObject* page = &W::Label(&carousel->gameObject(), "ScorePage" + std::to_string(i), kScorePages[i],
                                     kCentre, {360.0f, 240.0f}, 26)
                                ->gameObject();
        highlight->SetActive(i == 0);
        page->SetActive(i == 0);
        carousel->hightLigts.push_back(highlight);
        carousel->hightMain.push_back(page);
    }
    Engine::Button* forward = W::ButtonWithLabel(&carousel->gameObject(), "NextPage", "ui_button_green", ">",
                                                 {0.96f, 0.5f}, {56.0f, 56.0f});
    Engine::Button* back = W::ButtonWithLabel(&carousel->gameObject(), "PreviousPage", "ui_button_green", "<",
                                              {0.04f, 0.5f}, {56.0f, 56.0f});
    // The listeners hold a plain pointer to the carousel. This relies on the buttons being
    // children of its object, so that they do not outlive it.
    forward->onClick.AddListener([carousel] { carousel->changeImage(true); });
    back->onClick.AddListener([carousel] { carousel->changeImage(false); });
    carousel->left = &forward->gameObject();
    carousel->right = &back->gameObject();
}

}  // namespace

// Each call creates a new root, and clearing the lists does not destroy the objects they pointed
// to. The manager therefore calls this only while both lists are empty.
void LudoPracticeSceneBuilder::Build(LudoPracticeGameManager& manager) {
    GameObject* root = GameObject::Create("PracticeTutorial");
    root->AddComponent<Engine::Canvas>()->sortingOrder = 500;  // above the table screen, below the overlay
    root->AddComponent<Engine::RectTransform>()->Stretch();

    manager.FTUEs.clear();
    manager.FTUEUIs.clear();
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        const std::string name = "FTUE_" + std::to_string(i);
        GameObject* overlay = nullptr;
        // A modal step gets a dimming panel as its root, the others a bare node, so that touches
        // still reach the table. Steps 1 to 6 need this because the player has to press the roll
        // button or tap pawns while the message is up.
        if (kSteps[i].modal) {
            overlay = &W::Panel(root, name, "ui_dim", kCentre, {0.0f, 0.0f})->gameObject();
        } else {
            overlay = W::Node(root, name, kCentre, {0.0f, 0.0f});
        }
        // The message must not take touches, or it would block whatever lies beneath it.
        W::Label(overlay, "Message", kSteps[i].text, kTop, {500.0f, 110.0f}, 26)->raycastTarget = false;
        manager.FTUEs.push_back(overlay);
    }
    for (std::size_t i = 0; i < kHints.size(); ++i) {
        GameObject* hint = W::Node(root, "FTUEUI_" + std::to_string(i), kCentre, {0.0f, 0.0f});
        W::Label(hint, "Hint", kHints[i].text, kHints[i].anchor, {440.0f, 60.0f}, 24)->raycastTarget = false;
        manager.FTUEUIs.push_back(hint);
    }

    // Step 0: the rules pages and the start button.
    RulesPages(manager.FTUEs[0]);
    manager.startButton = W::ButtonWithLabel(manager.FTUEs[0], "StartButton", "ui_button_green", "Start",
                                             {0.5f, 0.2f}, {220.0f, 76.0f});
    // Step 2 and 4: the pawns to tap pulse (the start cell, then the cell of the pair).
    manager.startCellMarker = Pulse(manager.FTUEUIs[2], "StartCellPulse");
    // This marker hangs on the overlay, not on the hint, because hint 4 appears only after the
    // capture. It disappears with overlay 4 when the choice popup opens or a pawn is selected.
    manager.pairCellMarker = Pulse(manager.FTUEs[4], "PairCellPulse");
    // Step 5: the score pages, the pawns switch and the way back.
    ScorePages(manager.FTUEs[5]);
    manager.enablePawnsButton = W::ButtonWithLabel(manager.FTUEs[5], "PawnsButton", "ui_button_green",
                                                   "Pawns", {0.3f, 0.2f}, {200.0f, 76.0f});
    manager.goBackButton = W::ButtonWithLabel(manager.FTUEs[5], "GoBackButton", "ui_button_green", "Go Back",
                                              {0.7f, 0.2f}, {200.0f, 76.0f});

    // The buttons live under their own root and not under the manager, so they may outlast it; a
    // press then does nothing.
    auto ref = Engine::WeakRef<LudoPracticeGameManager>(&manager);
    manager.startButton->onClick.AddListener([ref] {
        if (auto* self = ref.get()) {
            self->StartFtues();
        }
    });
    manager.enablePawnsButton->onClick.AddListener([ref] {
        if (auto* self = ref.get()) {
            // The next state comes from the manager when the button is pressed, so the switch
            // keeps no state of its own that could drift.
            self->EnablePawns(!self->pawnsShown());
        }
    });
    manager.goBackButton->onClick.AddListener([ref] {
        if (auto* self = ref.get()) {
            self->GoBackToPlatform();
        }
    });

    // Hidden last, once all children are attached. Initialize then shows step 0.
    for (GameObject* overlay : manager.FTUEs) {
        Hidden(overlay);
    }
    for (GameObject* hint : manager.FTUEUIs) {
        Hidden(hint);
    }
}

}  // namespace Korvell::Games::Ludo
