/*
 * Guards the channel's status string with one mutex; reads return a copy, so a caller's value may
 * be outdated but never changes under it.
 */
#include "networking/websockets/Attachment.h"

#include "networking/websockets/ChannelStatus.h"

namespace Korvell::Networking::Websockets {

std::string Attachment::GetStatus() const {
    std::lock_guard lock(mutex_);
    return status;
}

void Attachment::SetStatus(std::string_view value) {
    std::lock_guard lock(mutex_);
    status = value;
}

bool Attachment::StatusIs(std::string_view state) const {
    std::lock_guard lock(mutex_);
    return ChannelStatus::IsSame(status, state);
}

}  // namespace Korvell::Networking::Websockets
