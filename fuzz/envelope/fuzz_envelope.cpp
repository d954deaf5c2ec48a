// Arbitrary inbound frames through the envelope cut, then through the record
// reader their protocol name selects. Checks that nothing crashes or hangs, that
// the cut is stable (composing name and body and cutting again gives the same
// parts), and that every record read is stable under write-then-read.

#include "common/json/JsonRecord.h"
#include "games/ludo/protocol/CloseAckData.h"
#include "games/ludo/protocol/ConnectAckData.h"
#include "games/ludo/protocol/DiceRolledBroadcastData.h"
#include "games/ludo/protocol/DisconnectedBroadcastData.h"
#include "games/ludo/protocol/FraudBroadcastData.h"
#include "games/ludo/protocol/PawnMovedBroadcastData.h"
#include "games/ludo/protocol/RConAckData.h"
#include "games/ludo/protocol/ResultBroadcastData.h"
#include "games/ludo/protocol/STimeBroadcastData.h"
#include "games/ludo/protocol/SeatCancelBroadcastData.h"
#include "games/ludo/protocol/SeatsBroadcastData.h"
#include "games/ludo/protocol/SendOrReceiveMessage.h"
#include "games/ludo/protocol/StartBroadcastData.h"
#include "games/ludo/protocol/TurnChangeBroadcastData.h"
#include "session/envelope/MessageEnvelope.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace Korvell::Games::Ludo;
using Korvell::Common::Json::Read;
using Korvell::Common::Json::Write;
using Korvell::Session::InboundMessage;
using Korvell::Session::MessageEnvelope;

// Cuts a raw frame into a name and a body, checks the cut against a second cut of its own output,
// then passes the body to the record type chosen by the name. A failed check traps, which the
// fuzzer reports as a crash, while a refused frame or body simply ends the run. Frames that are
// not accepted by the cut therefore never reach the record readers.
void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

// Compares the two written texts, not the text with the input, because a first read may drop
// detail such as spacing. After one write the form has to be settled: reading and writing it again
// must change nothing.
template <class T>
void ReadStable(std::string_view body) {
    const auto record = Read<T>(body);
    if (!record)
        return;
    const std::string written = Write(*record);
    const auto again = Read<T>(written);
    // What Write produced must be readable; this also guards the dereference that follows.
    Require(again.has_value());
    Require(Write(*again) == written);
}

void ReadByName(const InboundMessage& m) {
    const std::string_view name = m.protocolName;
    const std::string_view body = m.body;
    // Matching is exact and in lower case, and a name that matches no branch is accepted without a
    // body check. A record type new to the protocol needs its own branch to be covered.
    if (name == "cona")
        ReadStable<ConnectAckData>(body);
    else if (name == "seats")
        ReadStable<SeatsBroadcastData>(body);
    else if (name == "stime")
        ReadStable<STimeBroadcastData>(body);
    else if (name == "start" || name == "refresh")
        ReadStable<StartBroadcastData>(body);
    else if (name == "turnchange")
        ReadStable<TurnChangeBroadcastData>(body);
    else if (name == "dicerolled")
        ReadStable<DiceRolledBroadcastData>(body);
    else if (name == "pawnmoved")
        ReadStable<PawnMovedBroadcastData>(body);
    else if (name == "disconnected")
        ReadStable<DisconnectedBroadcastData>(body);
    else if (name == "rcona")
        ReadStable<RConAckData>(body);
    else if (name == "seatcancel")
        ReadStable<SeatCancelBroadcastData>(body);
    else if (name == "result")
        ReadStable<ResultBroadcastData>(body);
    else if (name == "fraud")
        ReadStable<FraudBroadcastData>(body);
    else if (name == "closea")
        ReadStable<CloseAckData>(body);
    else if (name == "receivemessage")
        ReadStable<SendOrReceiveMessage>(body);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view frame(reinterpret_cast<const char*>(data), size);
    const auto message = MessageEnvelope::Cut(frame);
    if (!message)
        return 0;
    // If a frame starting "Seats#" is accepted, its name must come out without the capital S. A
    // '#' left in the name would make the composed frame ambiguous to cut again.
    for (const char c : message->protocolName) Require(c != '#' && !(c >= 'A' && c <= 'Z'));
    // The second cut is compared with the first and not with the frame, since the first may
    // already have altered the name's letter case.
    const auto again = MessageEnvelope::Cut(MessageEnvelope::Compose(message->protocolName, message->body));
    Require(again.has_value() && *again == *message);
    ReadByName(*message);
    return 0;
}
