/*
 * Builds one button per entry at run time, places a bubble around them and reports the pressed
 * position through a one-shot callback. ShowScorePopUp creates everything invisible and starts
 * PlaceAndShow, which positions the bubble, wires the clicks and only then makes it visible. A
 * press, by tap or through ClickButton, ends in Clicked, which closes the popup before it runs the
 * callback. The pending callback doubles as the open state. Opening and hiding both stop the
 * routine before they destroy the buttons it works on.
 */
#include "games/ludo/ui/screen/ScorePopUpManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/ludo/ui/screen/SelectPawn.h"

namespace Korvell::Games::Ludo::UI {
namespace {

using Common::Debugger::Debug;

ScorePopUpManager* gInstance = nullptr;

void SetAlpha(Engine::GameObject* object, float alpha) {
    if (object == nullptr) {
        return;
    }
    for (Engine::Graphic* g : object->GetComponentsInChildren<Engine::Graphic>(true)) {
        g->color.a = alpha;
    }
}

}  // namespace

ScorePopUpManager* ScorePopUpManager::Instance() {
    return gInstance;
}

void ScorePopUpManager::Awake() {
    gInstance = this;
}

void ScorePopUpManager::OnDestroy() {
    // Clears the pointer only while it still refers to this object, so a newer instance whose
    // Awake has already run stays registered.
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

void ScorePopUpManager::ShowScorePopUp(const std::vector<int>& scores, int number, Engine::Vector3 pos,
                                       PawnType color, std::function<void(int)> callback) {
    // 1. Active but invisible, at the cell, in the colour's sprites, without old buttons.
    StopRoutine(routine_);
    // A routine left over from an earlier opening would otherwise wake up later and wire or show
    // the new buttons ahead of time.
    routine_ = {};
    gameObject().SetActive(true);
    // The object has to be active for the routine to be started below, so alpha 0 keeps it unseen
    // in the meantime.
    ShowPopUp(false);
    const auto colour = static_cast<std::size_t>(color);
    // The enum value is the index into both sprite lists; a value past the end of a list gives an
    // empty sprite name.
    buttonSprite = colour < ButtonSprite.size() ? ButtonSprite[colour] : std::string();
    panelSprite = colour < ButtonPanelSprite.size() ? ButtonPanelSprite[colour] : std::string();
    if (parentImage != nullptr) {
        parentImage->sprite = panelSprite;
    }
    RemoveButtons();

    // 2. No choice yet; the bubble above the cell; one button per entry.
    buttonClicked = false;
    index = -1;
    point_ = pos;
    // The lift is 50 canvas units turned into screen pixels: at a canvas scale of 2 the point
    // moves by 100 pixels.
    point_.y += 50.0f * SelectPawn::CanvasScale(canvasRect);
    // A negative count becomes zero, so the loop below builds nothing.
    number = std::max(number, 0);
    columns_ = number < 4 ? 1 : 2;
    callback_ = std::move(callback);
    for (int i = 0; i < number; ++i) {
        Engine::GameObject* button = Engine::GameObject::Create("ScoreButton" + std::to_string(i));
        button->SetParent(parentPanelRect != nullptr ? &parentPanelRect->gameObject() : &gameObject(), false);
        button->AddComponent<Engine::RectTransform>();
        auto* image = button->AddComponent<Engine::Image>();
        image->sprite = buttonSprite;
        image->type = Engine::ImageType::Sliced;
        button->AddComponent<Engine::Button>();
        Engine::GameObject* label = Engine::GameObject::Create("Text");
        label->SetParent(button, false);
        label->AddComponent<Engine::RectTransform>()->Stretch();
        auto* text = label->AddComponent<Engine::Text>();
        // The number of buttons comes from `number`, not from the list: with three buttons and two
        // scores, the third has an empty label but can still be pressed.
        text->text = static_cast<std::size_t>(i) < scores.size()
                         ? std::to_string(scores[static_cast<std::size_t>(i)])
                         : std::string();
        text->bold = true;
        text->fontSize = 44;
        text->color = Engine::Color::FromBytes(30, 34, 48);
        ToastObjects.push_back(button);
    }
    LayOut();
    // Repeated because the first call ran before these buttons existed, and they would otherwise
    // be visible before they are placed.
    ShowPopUp(false);

    // 3. and 4.: placed after the frame, wired, shown a frame later; the click ends it.
    if (gameObject().activeInHierarchy()) {
        routine_ = StartRoutine(PlaceAndShow());
    }
}

// Sizes the bubble from ToastObjects and columns_, so both must be set first. With the default
// sizes, five buttons in two columns take three rows: width 2*16 + 2*170 + 12 = 384, height 2*16 +
// 3*110 + 2*12 = 386.
void ScorePopUpManager::LayOut() {
    const int count = static_cast<int>(ToastObjects.size());
    // Integer division that rounds up, so a last row that is only partly filled still gets its
    // height.
    const int rows = count == 0 ? 0 : (count + columns_ - 1) / columns_;
    const float width =
        padding * 2 + cellWidth * static_cast<float>(columns_) + spacing * static_cast<float>(columns_ - 1);
    const float height = padding * 2 + cellHeight * static_cast<float>(rows) +
                         spacing * static_cast<float>(std::max(rows - 1, 0));
    if (rootParentPanelRect != nullptr) {
        rootParentPanelRect->SetSizeDelta({width, height});
    }
    if (parentPanelRect != nullptr) {
        parentPanelRect->Stretch();
    }
    for (int i = 0; i < count; ++i) {
        auto* rect = ToastObjects[static_cast<std::size_t>(i)]->GetComponent<Engine::RectTransform>();
        const int column = i % columns_;
        const int row = i / columns_;
        // Positions are cell centres measured from the top-left corner, hence the negative y. In
        // two columns button 3 is column 1, row 1: x = 16 + 85 + 182 = 283, y = -(16 + 55 + 122) =
        // -193.
        rect->Place({0, 1},
                    {padding + cellWidth / 2 + static_cast<float>(column) * (cellWidth + spacing),
                     -(padding + cellHeight / 2 + static_cast<float>(row) * (cellHeight + spacing))},
                    {cellWidth, cellHeight});
    }
}

Engine::Routine ScorePopUpManager::PlaceAndShow() {
    co_await Engine::WaitForEndOfFrame{};
    if (rootParentToast != nullptr) {
        // PlaceNow reads these three fields, so they are filled in before the call.
        rootParentToast->position = point_;
        rootParentToast->offset = offset;
        rootParentToast->canvasRect = canvasRect;
        rootParentToast->PlaceNow();
    }
    for (std::size_t i = 0; i < ToastObjects.size(); ++i) {
        if (auto* button = ToastObjects[i]->GetComponent<Engine::Button>()) {
            // Each listener captures its own copy of the position, since i keeps changing as the
            // loop runs.
            const int position = static_cast<int>(i);
            button->onClick.AddListener([this, position] { Clicked(position); });
        }
    }
    co_await Engine::WaitForNextFrame{};
    // Comes after the wiring, so a button that can be seen already answers a press.
    ShowPopUp(true);
    routine_ = {};
}

void ScorePopUpManager::Clicked(int position) {
    // Drops a press when no choice is pending or one was already taken, so one opening yields at
    // most one callback.
    if (!callback_ || buttonClicked) {
        return;
    }
    buttonClicked = true;
    index = position;
    // Taken out before Hide, which clears callback_. The member is emptied explicitly because a
    // moved-from std::function may still hold a target. Running the callback last lets it open the
    // popup again without that new opening being closed here.
    auto callback = std::move(callback_);
    callback_ = nullptr;
    Hide();
    try {
        callback(index);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("ScorePopUpManager: choice handler failed: ") + e.what());
    }
}

void ScorePopUpManager::ShowPopUp(bool show) {
    const float alpha = show ? 1.0f : 0.0f;
    for (Engine::GameObject* button : ToastObjects) {
        SetAlpha(button, alpha);
    }
    if (parentImage != nullptr) {
        parentImage->color.a = alpha;
    }
    if (BgDismisser != nullptr) {
        BgDismisser->SetActive(show);
    }
}

void ScorePopUpManager::Hide() {
    StopRoutine(routine_);
    routine_ = {};
    callback_ = nullptr;
    ShowPopUp(false);
    RemoveButtons();
    gameObject().SetActive(false);
}

void ScorePopUpManager::RemoveButtons() {
    // The list is moved aside first, so ToastObjects is already empty while the objects are being
    // destroyed.
    removeList = std::move(ToastObjects);
    ToastObjects.clear();
    for (Engine::GameObject* button : removeList) {
        Engine::GameObject::Destroy(button);
    }
    removeList.clear();
}

bool ScorePopUpManager::IsOpen() const {
    return static_cast<bool>(callback_);
}

int ScorePopUpManager::ButtonCount() const {
    return IsOpen() ? static_cast<int>(ToastObjects.size()) : 0;
}

// Goes straight to Clicked instead of through the button's listener, so it also works in the
// frames before the buttons are wired and visible.
bool ScorePopUpManager::ClickButton(int position) {
    if (!IsOpen() || position < 0 || position >= ButtonCount()) {
        return false;
    }
    Clicked(position);
    return true;
}

}  // namespace Korvell::Games::Ludo::UI
