#pragma once

#include <mutex>
#include <string>
#include <string_view>

namespace Korvell::Networking::Websockets {

// A channel's state, shared between the channel and the game's listener. Each game
// extends it (with its game type). The status is read and written from the main
// thread, the timers and the network events, so it is guarded; `identifier` (the
// channel's name) is set once before the channel is created.
class Attachment {
  public:
    virtual ~Attachment() = default;

    std::string GetStatus() const;
    void SetStatus(std::string_view value);
    // Compares the status with a ChannelStatus ignoring case.
    bool StatusIs(std::string_view state) const;

    std::string identifier;

  private:
    mutable std::mutex mutex_;
    std::string status;
};

}  // namespace Korvell::Networking::Websockets
