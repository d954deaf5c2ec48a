/*
 * Keeps a table's seats in a vector whose index is the seat number, and answers lookups by socket
 * or player name with a linear scan. A peer of 0 marks a seat without a socket, so peer lookups,
 * the peer list and broadcasts pass over it. Add leaves the peer at 0, and a caller fills it in
 * later through At or All.
 */
#include "devserver/pool/PoolSeats.h"

#include <algorithm>

#include "common/extensions/StringExtensions.h"
#include "common/json/JsonRecord.h"
#include "games/pool/protocol/SeatsBroadcastData.h"

namespace Korvell::DevServer::Pool {

int PoolSeats::OfPeer(PeerId peer) const {
    // The test for 0 keeps a lookup of peer 0 from matching the first unconnected seat.
    for (std::size_t i = 0; i < seats_.size(); ++i)
        if (peer != 0 && seats_[i].peer == peer)
            return static_cast<int>(i);
    return -1;
}

int PoolSeats::OfName(std::string_view name) const {
    for (std::size_t i = 0; i < seats_.size(); ++i)
        if (Common::StringExtensions::IsEqualsIgnoreCase(seats_[i].name, name))
            return static_cast<int>(i);
    return -1;
}

std::optional<PeerId> PoolSeats::PeerOf(std::string_view name) const {
    const int seat = OfName(name);
    if (seat < 0 || At(seat).peer == 0)
        return std::nullopt;
    return At(seat).peer;
}

std::vector<PeerId> PoolSeats::Peers() const {
    std::vector<PeerId> peers;
    for (const auto& seat : seats_)
        if (seat.peer != 0)
            peers.push_back(seat.peer);
    return peers;
}

bool PoolSeats::HumanConnected(int seat) const {
    return seat >= 0 && seat < static_cast<int>(seats_.size()) && !At(seat).bot && At(seat).peer != 0;
}

// Returns the new seat's index, which holds until this or a lower seat is removed, since Remove
// shifts later seats down.
int PoolSeats::Add(std::string name, std::string profilePic, bool bot) {
    Seat seat;
    seat.name = std::move(name);
    seat.profilePic = std::move(profilePic);
    seat.bot = bot;
    seats_.push_back(std::move(seat));
    return static_cast<int>(seats_.size()) - 1;
}

// The count is only compared with 0: with one person seated, 1 and 3 both add a single bot, and a
// second call finds the table full.
void PoolSeats::AddBotIfWanted(int bots) {
    const bool human = std::any_of(seats_.begin(), seats_.end(), [](const Seat& s) { return !s.bot; });
    if (human && bots > 0 && !Full())
        Add("bot1", "", true);
}

void PoolSeats::Broadcast(const std::string& frame, PeerId except) const {
    for (const auto& seat : seats_)
        if (seat.peer != 0 && seat.peer != except)
            host_.Send(seat.peer, frame);
}

std::vector<Games::Pool::Seat> PoolSeats::Records() const {
    std::vector<Games::Pool::Seat> records;
    for (const auto& seat : seats_) records.push_back({seat.name, seat.profilePic});
    return records;
}

std::string PoolSeats::SeatsJson(const std::string& gameId) const {
    Games::Pool::SeatsBroadcastData data;
    data.gameId = gameId;
    data.seats = Records();
    return Common::Json::WriteGeneral(data);
}

}  // namespace Korvell::DevServer::Pool
