/*
 * Builds an emoji picker, opens and closes it with optional clips, and passes the chosen id to the
 * popup host. The ids travel as object names: CreateUnder names each button after its id, and
 * WireButtons reads the names back into click listeners. Opening and closing go through the base
 * class, which tracks the shared stack and closes other popups. AcceptIncoming is separate from
 * the picker's state and judges emojis by its arguments alone.
 */
#include "common/popups/EmojiPopupBox.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "common/config/GameConfig.h"
#include "common/debugger/Debug.h"
#include "common/extensions/StringExtensions.h"
#include "common/launch/BaseTable.h"
#include "common/popups/IPopupHost.h"
#include "common/popups/PopupWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace Korvell::Common::UI {

using Debugger::Debug;

// Non-owning. The first picker to wake keeps the place until it is destroyed, and later ones don't
// replace it.
EmojiPopupBox* EmojiPopupBox::Instance = nullptr;

EmojiPopupBox* EmojiPopupBox::CreateUnder(Engine::GameObject* parent, Options options) {
    Engine::GameObject* root = PopupWidgets::Node(parent, options.objectName, {0.5f, 0.5f}, {0, 0});
    // Deactivated before its parts are added, so the picker is built hidden.
    root->SetActive(false);
    auto* popup = root->AddComponent<EmojiPopupBox>();
    popup->canDestroy = false;
    // Without a show clip `anims` stays null, and ShowAnimated then hides the object with no clip
    // to wait for.
    if (!options.showClip.empty()) {
        popup->anims = PopupWidgets::Clips(root, options.showClip, options.hideClip);
    }
    Engine::Button* bgButton = PopupWidgets::Panel(root, "Bg", "ui_dim", {0.5f, 0.5f}, {0, 0})
                                   ->gameObject()
                                   .AddComponent<Engine::Button>();
    popup->bg = &bgButton->gameObject();
    bgButton->onClick.AddListener([popup] { popup->ShowPopup(false); });
    Engine::GameObject* box =
        &PopupWidgets::Panel(root, "Box", "ui_chat_box", {0.5f, 0.25f}, {1000, 520})->gameObject();
    Engine::GameObject* holder = PopupWidgets::Node(box, "EmojiHolder", {0.5f, 0.5f}, {960, 480});
    holder->AddComponent<Engine::LayoutGroup>();
    for (const std::string& id : options.emojiIds) {
        // The object name must stay equal to the id, because that name is what gets sent. An id
        // "smile" would use the sprite "emoji_smile".
        PopupWidgets::Panel(holder, id, "emoji_" + id, {0.5f, 0.5f}, {140, 140})
            ->gameObject()
            .AddComponent<Engine::Button>();
    }
    popup->emojiHolder = holder;
    popup->DisableMsg =
        &PopupWidgets::Label(box, "DisableMsg", options.disabledMessage, {0.5f, 0.5f}, {900, 120})
             ->gameObject();
    popup->DisableMsg->SetActive(false);
    // Moved last, because the steps above still read `options`.
    popup->options_ = std::move(options);
    return popup;
}

void EmojiPopupBox::Awake() {
    canDestroy = false;
    if (Instance == nullptr) {
        Instance = this;
    }
}

void EmojiPopupBox::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
    // The base part takes the picker off the stack and tells the host, so it must run as well.
    PopupBox::OnDestroy();
}

void EmojiPopupBox::Start() {
    WireButtons();
}

// Called from both Start and ShowPopup, whichever comes first. The flag prevents a second set of
// listeners, which would send an emoji twice per tap. It stays clear while there is no holder, so
// a later call can still wire the buttons.
void EmojiPopupBox::WireButtons() {
    if (wired_ || emojiHolder == nullptr) {
        return;
    }
    wired_ = true;
    for (Engine::Button* button : emojiHolder->GetComponentsInChildren<Engine::Button>(true)) {
        const std::string id = button->gameObject().name();
        button->onClick.AddListener([this, id] { OnEmojiChosen(id); });
    }
}

void EmojiPopupBox::ShowPopup(bool show) {
    // Stops here when the state is unchanged, so a repeated call neither restarts the clip nor
    // touches the stack.
    if (!ChangeOpenState(show, isOpen)) {
        return;
    }
    if (show) {
        WireButtons();
        if (bg != nullptr) {
            bg->SetActive(true);
        }
        const auto& config = BaseTable::config;
        // A missing config counts as chat being on. The state is read at each opening, so a change
        // made while the picker is open shows at the next one.
        const bool chatOff = config != nullptr && !config->IsChatOn();
        if (DisableMsg != nullptr) {
            DisableMsg->SetActive(chatOff);
        }
        if (emojiHolder != nullptr && options_.hideEmojisWhileChatOff) {
            emojiHolder->SetActive(!chatOff);
        }
    }
    ShowAnimated(show, anims, show ? options_.showClip : options_.hideClip);
}

// The picker closes whether or not the emoji went out: without a host nothing is sent, and a
// failed send is logged here.
void EmojiPopupBox::OnEmojiChosen(const std::string& emojiId) {
    if (IPopupHost* host = Host()) {
        try {
            host->SendEmoji(emojiId);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Sending emoji failed : ") + e.what());
        }
    }
    ShowPopup(false);
    // Takes the dimmed background away at once, while the hide clip may still be playing. The next
    // opening turns it back on.
    if (bg != nullptr) {
        bg->SetActive(false);
    }
}

// The id is tested before the sender, so an unknown id from an unknown sender logs just the first
// warning. Ids must match exactly, including case.
bool EmojiPopupBox::AcceptIncoming(const std::vector<std::string>& emojiIds,
                                   const std::vector<std::string>& seatedPlayers, const std::string& sender,
                                   const std::string& emojiId) {
    if (std::find(emojiIds.begin(), emojiIds.end(), emojiId) == emojiIds.end()) {
        Debug::LogWarning("Ignored unknown emoji : " + emojiId + " from " + sender);
        return false;
    }
    const bool seated = std::any_of(seatedPlayers.begin(), seatedPlayers.end(), [&](const std::string& name) {
        return StringExtensions::IsEqualsIgnoreCase(name, sender);
    });
    if (!seated) {
        Debug::LogWarning("Ignored emoji from unknown sender : " + sender);
        return false;
    }
    return true;
}

}  // namespace Korvell::Common::UI
