/*
 * Builds the emoji picker, sends the chosen emoji through the popup host and filters emojis that
 * arrive from peers. EmojiIds feeds both sides: CreateUnder names one button object after each id,
 * WireButtons reads those names back as the ids to send, and AcceptIncoming accepts nothing
 * outside the list. Opening and closing run through ShowPopup, which keeps isOpen in step with the
 * animation calls.
 */
#include "games/ludo/ui/popups/EmojiPopupBox.h"

#include <algorithm>
#include <exception>

#include "common/config/GameConfig.h"
#include "common/debugger/Debug.h"
#include "common/extensions/StringExtensions.h"
#include "common/launch/BaseTable.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "games/ludo/ui/popups/IPopupHost.h"
#include "games/ludo/ui/popups/PopupWidgets.h"

namespace Korvell::Games::Ludo {

using Common::Debugger::Debug;

EmojiPopupBox* EmojiPopupBox::Instance = nullptr;

const std::vector<std::string>& EmojiPopupBox::EmojiIds() {
    static const std::vector<std::string> ids{"angry", "cool",  "cry",       "happy", "laugh", "love",
                                              "sad",   "shock", "thumbs_up", "clap",  "wink",  "think"};
    return ids;
}

// Hides the root before adding the popup, then builds the background, the box and the buttons. The
// emoji buttons get no click handler here; that is left to WireButtons, which needs emojiHolder to
// be set.
EmojiPopupBox* EmojiPopupBox::CreateUnder(Engine::GameObject* parent) {
    Engine::GameObject* root = PopupWidgets::Node(parent, "EmojiPopup", {0.5f, 0.5f}, {0, 0});
    root->SetActive(false);
    auto* popup = root->AddComponent<EmojiPopupBox>();
    popup->canDestroy = false;
    popup->anims = PopupWidgets::Clips(root, ShowClip, HideClip);
    Engine::Button* bgButton = PopupWidgets::Panel(root, "Bg", "ui_dim", {0.5f, 0.5f}, {0, 0})
                                   ->gameObject()
                                   .AddComponent<Engine::Button>();
    popup->bg = &bgButton->gameObject();
    bgButton->onClick.AddListener([popup] { popup->ShowPopup(false); });
    Engine::GameObject* box =
        &PopupWidgets::Panel(root, "Box", "ui_chat_box", {0.5f, 0.25f}, {1000, 520})->gameObject();
    Engine::GameObject* holder = PopupWidgets::Node(box, "EmojiHolder", {0.5f, 0.5f}, {960, 480});
    holder->AddComponent<Engine::LayoutGroup>();
    for (const std::string& id : EmojiIds()) {
        PopupWidgets::Panel(holder, id, "emoji_" + id, {0.5f, 0.5f}, {140, 140})
            ->gameObject()
            .AddComponent<Engine::Button>();
    }
    popup->emojiHolder = holder;
    popup->DisableMsg = &PopupWidgets::Label(box, "DisableMsg", "Chat is switched off in the settings",
                                             {0.5f, 0.5f}, {900, 120})
                             ->gameObject();
    popup->DisableMsg->SetActive(false);
    return popup;
}

void EmojiPopupBox::Awake() {
    canDestroy = false;
    // The first picker to wake keeps the pointer; a later one does not replace it while it is set.
    if (Instance == nullptr) {
        Instance = this;
    }
}

void EmojiPopupBox::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
    PopupBox::OnDestroy();
}

void EmojiPopupBox::Start() {
    WireButtons();
}

// Called from Start and again on opening, whichever comes first. The wired_ flag stops a second
// round of listeners, which would send an emoji twice per tap. With no holder the flag stays
// false, so a later call can still do the wiring.
void EmojiPopupBox::WireButtons() {
    if (wired_ || emojiHolder == nullptr) {
        return;
    }
    wired_ = true;
    for (Engine::Button* button : emojiHolder->GetComponentsInChildren<Engine::Button>(true)) {
        // The id is copied into the handler, so renaming the object afterwards does not change
        // what is sent.
        const std::string id = button->gameObject().name();
        button->onClick.AddListener([this, id] { OnEmojiChosen(id); });
    }
}

void EmojiPopupBox::ShowPopup(bool show) {
    if (show == isOpen) {
        return;
    }
    isOpen = show;
    HideOthers(this);
    if (show) {
        gameObject().SetActive(true);
        WireButtons();
        if (bg != nullptr) {
            // Needed on reopening, because OnEmojiChosen switches the background off.
            bg->SetActive(true);
        }
        if (DisableMsg != nullptr) {
            const auto& config = Common::BaseTable::config;
            // Read anew at each opening, so a changed chat setting shows up the next time. Without
            // a config the message stays hidden.
            DisableMsg->SetActive(config != nullptr && !config->IsChatOn());
        }
    }
    ShowPopupWithAnimation(show);
    Animate(show, anims, show ? ShowClip : HideClip);
}

// A failed send is logged and the picker still closes; with no host nothing is sent.
void EmojiPopupBox::OnEmojiChosen(const std::string& emojiId) {
    if (IPopupHost* host = Host()) {
        try {
            host->SendEmoji(emojiId);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Sending emoji failed : ") + e.what());
        }
    }
    ShowPopup(false);
    if (bg != nullptr) {
        bg->SetActive(false);
    }
}

// The id must match exactly, while the sender may differ in case: with "Blue" seated, "wink" from
// "blue" passes, but "Wink" is refused before the sender is looked at. An empty seat list refuses
// everyone.
bool EmojiPopupBox::AcceptIncoming(const std::vector<std::string>& seatedPlayers, const std::string& sender,
                                   const std::string& emojiId) {
    const auto& ids = EmojiIds();
    if (std::find(ids.begin(), ids.end(), emojiId) == ids.end()) {
        Debug::LogWarning("Ignored unknown emoji : " + emojiId + " from " + sender);
        return false;
    }
    const bool seated = std::any_of(seatedPlayers.begin(), seatedPlayers.end(), [&](const std::string& name) {
        return Common::StringExtensions::IsEqualsIgnoreCase(name, sender);
    });
    if (!seated) {
        Debug::LogWarning("Ignored emoji from unknown sender : " + sender);
        return false;
    }
    return true;
}

}  // namespace Korvell::Games::Ludo
