#pragma once

#include <string>

namespace Korvell::Common {
struct BaseTable;
}

namespace Korvell::Common::UI {

// What a table's popups need from the game manager. Main thread.
class IPopupHost {
  public:
    virtual ~IPopupHost() = default;
    // Board taps are ignored while `open` (some popup is on the stack).
    virtual void SetPopupOpen(bool open) = 0;
    // The running table, for the host status events; null before a match.
    virtual const Common::BaseTable* CurrentTable() const = 0;
    // The player confirmed leaving: send the close frame.
    virtual void LeaveTable() = 0;
    // The player picked an emoji: send the chat frame with its id on the table's channel.
    virtual void SendEmoji(const std::string& emojiId) = 0;
};

}  // namespace Korvell::Common::UI
