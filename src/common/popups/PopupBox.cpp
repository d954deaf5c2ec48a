/*
 * Keeps the shared list of open popups and reports to the host whether any is open. ShowPopup
 * switches the object at once, while ShowAnimated updates the stack first and lets a routine hide
 * the object after its clip. Both go through UpdateStack, which adds or removes the popup,
 * notifies the host and destroys popups marked for it. The stack, host and status record are
 * shared by all popups and hold for the whole process.
 */
#include "common/popups/PopupBox.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "common/debugger/Debug.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/popups/IPopupHost.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ClipPlayer.h"

namespace Korvell::Common::UI {
namespace {

using Common::Debugger::Debug;

// A function-local static is built on first use, so it doesn't depend on the initialization order
// of other files. The pointers are non-owning.
std::vector<PopupBox*>& Popups() {
    static std::vector<PopupBox*> popups;
    return popups;
}

IPopupHost*& TheHost() {
    static IPopupHost* host = nullptr;
    return host;
}

PopupBox::StatusRecord& TheStatusRecord() {
    static PopupBox::StatusRecord record;
    return record;
}

// The result tells callers whether anything changed. That lets OnDestroy and the destructor both
// call it, with the host notified only by the one that finds the entry.
bool Remove(PopupBox* popup) {
    auto& stack = Popups();
    const auto it = std::find(stack.begin(), stack.end(), popup);
    if (it == stack.end()) {
        return false;
    }
    stack.erase(it);
    return true;
}

}  // namespace

PopupBox::~PopupBox() {
    // Freed without OnDestroy (a torn-down scene): never leave a dangling entry.
    if (Remove(this)) {
        NotifyHost();
    }
}

void PopupBox::OnDestroy() {
    if (Remove(this)) {
        NotifyHost();
    }
}

const std::vector<PopupBox*>& PopupBox::Stack() {
    return Popups();
}

bool PopupBox::IsOnStack() const {
    const auto& stack = Popups();
    return std::find(stack.begin(), stack.end(), this) != stack.end();
}

bool PopupBox::IsPopupOpen() {
    return !Popups().empty();
}

void PopupBox::SetHost(IPopupHost* host) {
    TheHost() = host;
}

IPopupHost* PopupBox::Host() {
    return TheHost();
}

void PopupBox::SetStatusRecord(StatusRecord record) {
    TheStatusRecord() = std::move(record);
}

// Sends the state computed from the stack, not the caller's change: closing one of two popups
// still reports true. Exceptions must be caught here because the destructor calls this, and one
// escaping from there would end the program.
void PopupBox::NotifyHost() {
    if (IPopupHost* host = TheHost()) {
        try {
            host->SetPopupOpen(IsPopupOpen());
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Popup state change failed : ") + e.what());
        }
    }
}

// Showing twice keeps a single entry but notifies the host again. Hiding a popup that is not on
// the stack does nothing, so it isn't destroyed either.
void PopupBox::UpdateStack(bool show) {
    if (show) {
        if (!IsOnStack()) {
            Popups().push_back(this);
        }
        NotifyHost();
        return;
    }
    if (Remove(this)) {
        NotifyHost();
        if (canDestroy) {
            Engine::GameObject::Destroy(&gameObject());
        }
    }
}

void PopupBox::ShowPopup(bool show) {
    // The object is switched before the stack is updated, because UpdateStack may destroy it when
    // hiding.
    gameObject().SetActive(show);
    UpdateStack(show);
}

void PopupBox::ShowPopupWithAnimation(bool show) {
    UpdateStack(show);
}

void PopupBox::HideOthers(PopupBox* self) {
    // Works on a copy, since each ShowPopup(false) erases from the live stack. Hiding one popup
    // can also close others, so each pointer is looked up again before use: if hiding A also
    // removes B, B is skipped.
    const std::vector<PopupBox*> open = Popups();
    for (PopupBox* popup : open) {
        if (popup != self && std::find(Popups().begin(), Popups().end(), popup) != Popups().end()) {
            popup->ShowPopup(false);
        }
    }
}

bool PopupBox::ChangeOpenState(bool show, bool& isOpen) {
    if (show == isOpen) {
        return false;
    }
    // Recorded before the others are hidden. They may call HideOthers in turn and reach this popup
    // again, and the updated flag makes that nested call return at once.
    isOpen = show;
    HideOthers(this);
    if (show) {
        gameObject().SetActive(true);
    }
    return true;
}

void PopupBox::ShowAnimated(bool show, Engine::ClipPlayer* anim, const std::string& clip) {
    ShowPopupWithAnimation(show);
    if (show) {
        gameObject().SetActive(true);
    }
    const bool played = anim != nullptr && anim->Play(clip);
    if (!show && gameObject().activeInHierarchy()) {
        // With no player, or a clip that didn't start, the length is 0 and the routine hides the
        // object without waiting.
        const float length = played ? anim->GetClipLength(clip) : 0.0f;
        StartRoutine(HideAfter(length));
    }
}

Engine::Routine PopupBox::HideAfter(float seconds) {
    if (seconds > 0.0f) {
        co_await Engine::WaitForSeconds{seconds};
    }
    // Being back on the stack means the popup was reopened during the wait. With a 0.5 s clip and
    // a reopening at 0.2 s, the object stays visible at 0.5 s.
    if (!IsOnStack()) {
        gameObject().SetActive(false);
    }
}

// Differs from IsPopupOpen during a hide clip: the popup has already left the stack but its object
// is still active.
bool PopupBox::IsAnyPopupVisible() {
    return !Engine::SceneManager::FindObjectsOfType<PopupBox>(false).empty();
}

void PopupBox::SendStatusEvent(std::string_view eventName, std::string_view leaveStatus) {
    const StatusRecord& record = TheStatusRecord();
    // An unset record is tested as well, because calling an empty std::function would throw.
    if (eventName.empty() || !record) {
        return;
    }
    const BaseTable* table = TheHost() != nullptr ? TheHost()->CurrentTable() : nullptr;
    if (table == nullptr) {
        Debug::LogWarning("Popup status event without a table : " + std::string(eventName));
        return;
    }
    NativePlatformCommunicator::SendEventToPlatform(record(*table, eventName, leaveStatus));
}

}  // namespace Korvell::Common::UI
