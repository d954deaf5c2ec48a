/*
 * Shows one status panel with a label and a turning picture, reached through a single shared
 * instance. Awake and OnDestroy maintain that instance, and ShowMessage and HideMessage switch the
 * panel. Delayed hiding runs in a routine that ends in the same Hide as the immediate path. Scene
 * references may be null, and the methods that use them test for that first.
 */
#include "common/overlay/OverlayMessage.h"

#include "common/extensions/StringExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Korvell::Common {
namespace {

// Non-owning. Null before the first Awake and after the current overlay is destroyed.
OverlayMessage* gInstance = nullptr;

}  // namespace

// Static and given a weak reference, because the overlay may be destroyed during the wait. Timers
// are not cancelled by later messages: one started at 0 s with 3 s also hides a message shown at 2
// s, after that message has been up for 1 s.
Engine::Routine OverlayMessage::HideAfter(Engine::WeakRef<OverlayMessage> overlay, float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    if (OverlayMessage* o = overlay.get()) {
        o->Hide();
    }
}

OverlayMessage* OverlayMessage::GetInstance() {
    return gInstance;
}

void OverlayMessage::Awake() {
    if (gInstance != nullptr && gInstance != this) {
        OverlayMessage* previous = gInstance;
        // The new instance is recorded before the old object is destroyed, so the old one's
        // OnDestroy finds a different pointer and leaves it alone.
        gInstance = this;
        Engine::GameObject::Destroy(&previous->gameObject());
        return;
    }
    gInstance = this;
}

void OverlayMessage::OnDestroy() {
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

bool OverlayMessage::IsShown() const {
    return panel != nullptr && panel->activeSelf();
}

void OverlayMessage::ShowMessage(const std::string& text, bool autohide) {
    if (panel != nullptr) {
        panel->SetActive(true);
    }
    if (MessageLbl != nullptr) {
        MessageLbl->text = text;
    }
    if (autohide) {
        StartRoutine(HideAfter(this, kAutoHideSeconds));
    }
}

void OverlayMessage::HideMessage(float afterSec) {
    if (!IsShown()) {
        return;
    }
    // Written as a negated comparison so that NaN also hides at once, along with zero and negative
    // delays.
    if (!(afterSec > 0.0f)) {
        Hide();
        return;
    }
    StartRoutine(HideAfter(this, afterSec));
}

void OverlayMessage::Hide() {
    if (panel != nullptr) {
        panel->SetActive(false);
    }
    if (MessageLbl != nullptr) {
        MessageLbl->text.clear();
    }
}

// Changes the picture only, so it works whether the panel is shown or hidden.
void OverlayMessage::setLoaderImage(std::string_view gameType) {
    if (Loader == nullptr) {
        return;
    }
    const bool nineBall = StringExtensions::IsEqualsIgnoreCase(gameType, "9ballpool_regular") ||
                          StringExtensions::IsEqualsIgnoreCase(gameType, "9ballpool");
    Loader->sprite = nineBall ? LoaderImage_9Ball : LoaderImage;
}

void OverlayMessage::FixedUpdate() {
    if (!IsShown() || Loader == nullptr) {
        return;
    }
    // Scaling by the step length keeps the speed independent of the step rate. At 40 degrees per
    // second a full turn takes 9 s, and a 0.02 s step would turn it by 0.8 degrees.
    Loader->transform().Rotate(
        Engine::Vector3{0.0f, 0.0f, Engine::Time::fixedDeltaTime() * loaderRotationSpeed});
}

OverlayMessage* OverlayMessage::CreateInScene() {
    using namespace Engine;
    GameObject* root = GameObject::Create("OverlayMessage");
    root->AddComponent<Canvas>()->sortingOrder = 1000;

    GameObject* panelObject = GameObject::Create("Panel");
    panelObject->SetParent(root, false);
    auto* background = panelObject->AddComponent<Image>();
    background->color = Color{0.0f, 0.0f, 0.0f, 0.6f};
    background->raycastTarget = true;  // the overlay swallows touches while shown
    background->rectTransform().Stretch();

    GameObject* labelObject = GameObject::Create("MessageLbl");
    labelObject->SetParent(panelObject, false);
    auto* label = labelObject->AddComponent<Text>();
    label->rectTransform().Place(Vector2{0.5f, 0.5f}, Vector2{0.0f, -120.0f}, Vector2{800.0f, 80.0f});

    GameObject* loaderObject = GameObject::Create("Loader");
    loaderObject->SetParent(panelObject, false);
    auto* loader = loaderObject->AddComponent<Image>();
    loader->raycastTarget = false;
    loader->rectTransform().Place(Vector2{0.5f, 0.5f}, Vector2{0.0f, 40.0f}, Vector2{160.0f, 160.0f});

    // The component goes on the root, not on the panel, because hiding deactivates the panel. It
    // has to exist before the loader's sprite is set, since the picture name comes from its
    // LoaderImage field.
    auto* overlay = root->AddComponent<OverlayMessage>();
    overlay->panel = panelObject;
    overlay->MessageLbl = label;
    overlay->Loader = loader;
    loader->sprite = overlay->LoaderImage;
    panelObject->SetActive(false);
    return overlay;
}

}  // namespace Korvell::Common
