/*
 * Builds the practice's widgets in code and stores them in the manager's scene references. The
 * info line, the hint, the skip button and the two tutorial screens hang under one root, which is
 * left inactive until Initialize shows it. The button listeners lead back into the manager: a
 * tutorial's Skip to OnDoneSkip, the skip-tutorial button to GoBackToPlatform. Popups get a
 * separate root, so hiding the practice screen does not hide them.
 */
#include "games/pool/practice/PracticeSceneBuilder.h"

#include <string>

#include "common/popups/GenericPopup.h"
#include "common/popups/PopupWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/pool/practice/PracticeGameManager.h"

namespace Korvell::Games::Pool {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using W = Common::UI::PopupWidgets;

// Halfway along both axes of the parent.
constexpr Vector2 kCentre{0.5f, 0.5f};

// One tutorial screen: a dimmed cover with the variant's rules and its Skip button.
GameObject* TutorialScreen(GameObject* parent, const std::string& name, const std::string& rules,
                           Engine::Button** skip) {
    GameObject* screen = &W::Panel(parent, name, "ui_dim", kCentre, {0.0f, 0.0f})->gameObject();
    GameObject* box = &W::Panel(screen, "Box", "ui_popup_box", kCentre, {1100.0f, 620.0f})->gameObject();
    W::Label(box, "Title", "How to play", {0.5f, 0.86f}, {1000.0f, 90.0f}, 48);
    W::Label(box, "Rules", rules, {0.5f, 0.52f}, {1000.0f, 330.0f}, 34)->raycastTarget = false;
    *skip = W::ButtonWithLabel(box, "SkipButton", "ui_button_green", "Skip", {0.5f, 0.13f}, {300.0f, 100.0f});
    // Both variants start hidden; Initialize then shows the one that fits the game type.
    screen->SetActive(false);
    return screen;
}

}  // namespace

void PracticeSceneBuilder::Build(PracticeGameManager& manager) {
    GameObject* root = GameObject::Create("PracticeUI");
    root->AddComponent<Engine::Canvas>()->sortingOrder = 450;  // above the table screen, below the overlay
    root->AddComponent<Engine::RectTransform>()->Stretch();
    // Initialize builds the screen only while this is null, so setting it keeps a second practice
    // from building another.
    manager.practiceUI = root;

    // The info line across the top of the table.
    Engine::Image* info = W::Panel(root, "GameInfo", "ui_box", {0.5f, 0.92f}, {1300.0f, 90.0f});
    info->raycastTarget = false;
    manager.GameInfoText = W::Label(&info->gameObject(), "GameInfoText", "", kCentre, {1260.0f, 80.0f}, 34);
    manager.GameInfoText->raycastTarget = false;
    // The clip names must match kShowInfoText and kHideInfoText in the manager, which plays them
    // by name.
    manager.gameInfoTextAnim = W::Clips(&info->gameObject(), "ShowInfoText", "HideInfoText");

    // The hint beside the power meter (left of the table).
    manager.practiceAnims = W::Node(root, "PracticeAnims", {0.17f, 0.5f}, {260.0f, 120.0f});
    W::Label(manager.practiceAnims, "Hint", "Drag down and release", kCentre, {260.0f, 120.0f}, 28)->raycastTarget =
        false;
    manager.practiceAnims->AddComponent<Engine::ClipPlayer>()->AddClip("PracticeHint", 1.0f, true);
    // Hidden until the aim first meets the target ball, when PredictedCollisionUpdated shows it.
    manager.practiceAnims->SetActive(false);

    manager.skipTutorialButton = W::ButtonWithLabel(root, "SkipTutorialButton", "ui_button_red", "Skip Tutorial",
                                                    {0.9f, 0.08f}, {300.0f, 90.0f});
    manager.skipTutorialButton->gameObject().SetActive(false);

    manager.Ball8ftue = TutorialScreen(root, "Ball8ftue",
                                       "Aim the cue at the object ball, set the power and release.\n"
                                       "Pocket the ball to finish the practice.",
                                       &manager.ftueDoneButton8);
    manager.Ball9ftue = TutorialScreen(root, "Ball9ftue",
                                       "In nine-ball the cue ball must first hit the lowest-numbered ball.\n"
                                       "Pocket the one ball to finish the practice.",
                                       &manager.ftueDoneButton9);

    auto ref = Engine::WeakRef<PracticeGameManager>(&manager);
    // Makes the click handler for one tutorial screen. The screen is hidden before OnDoneSkip
    // runs, so the "Tutorial" popup does not open with the rules still showing. Both captures are
    // weak, so a click after either object is destroyed skips that part.
    auto leaveTutorial = [ref](GameObject* screen) {
        return [ref, screen = Engine::WeakRef<GameObject>(screen)] {
            if (auto* s = screen.get()) {
                s->SetActive(false);
            }
            if (auto* self = ref.get()) {
                self->OnDoneSkip();
            }
        };
    };
    manager.ftueDoneButton8->onClick.AddListener(leaveTutorial(manager.Ball8ftue));
    manager.ftueDoneButton9->onClick.AddListener(leaveTutorial(manager.Ball9ftue));
    manager.skipTutorialButton->onClick.AddListener([ref] {
        if (auto* self = ref.get()) {
            self->GoBackToPlatform();
        }
    });

    // The practice's popups are copied from a template of its own, over the practice
    // screen (the match screen's popups are not shown in practice).
    GameObject* popups = GameObject::Create("PracticePopups");
    // The higher order, 460 against the practice screen's 450, draws the popups over the tutorial
    // and the hints.
    popups->AddComponent<Engine::Canvas>()->sortingOrder = 460;
    popups->AddComponent<Engine::RectTransform>()->Stretch();
    // Template is shared by the whole class, so it must be set before the manager first calls
    // GenericPopup::Build, which happens when a tutorial screen is left.
    Common::UI::GenericPopup::Template = Common::UI::GenericPopup::CreateUnder(popups, {});
    // Comes last, once the children are in place; the tutorial screens, hint and skip button keep
    // their own inactive state when the root is shown.
    root->SetActive(false);
}

}  // namespace Korvell::Games::Pool
