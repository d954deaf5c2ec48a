// Arbitrary bytes as the body of every Ludo record a peer can send: the server's
// messages and the check-in answer to the client, and the client's requests to
// a server. Checks that no reader crashes or hangs and that every record read is
// stable under write-then-read.

#include "common/json/JsonRecord.h"
#include "games/ludo/protocol/CheckInEventData.h"
#include "games/ludo/protocol/CheckInResponse.h"
#include "games/ludo/protocol/CloseAckData.h"
#include "games/ludo/protocol/CloseEventData.h"
#include "games/ludo/protocol/ConATimerBroadcastData.h"
#include "games/ludo/protocol/ConnectAckData.h"
#include "games/ludo/protocol/ConnectEventData.h"
#include "games/ludo/protocol/DBLogEventData.h"
#include "games/ludo/protocol/DiceRolledBroadcastData.h"
#include "games/ludo/protocol/DisconnectedBroadcastData.h"
#include "games/ludo/protocol/FraudBroadcastData.h"
#include "games/ludo/protocol/MovePawnData.h"
#include "games/ludo/protocol/PawnMovedAckData.h"
#include "games/ludo/protocol/PawnMovedBroadcastData.h"
#include "games/ludo/protocol/PsEventData.h"
#include "games/ludo/protocol/RConAckData.h"
#include "games/ludo/protocol/ReconnectEventData.h"
#include "games/ludo/protocol/RefreshEventData.h"
#include "games/ludo/protocol/ReportAnIssueData.h"
#include "games/ludo/protocol/ResultBroadcastData.h"
#include "games/ludo/protocol/RollDiceData.h"
#include "games/ludo/protocol/STimeBroadcastData.h"
#include "games/ludo/protocol/SeatCancelBroadcastData.h"
#include "games/ludo/protocol/SeatsBroadcastData.h"
#include "games/ludo/protocol/SendOrReceiveMessage.h"
#include "games/ludo/protocol/StartAEventData.h"
#include "games/ludo/protocol/StartBroadcastData.h"
#include "games/ludo/protocol/TTEEventData.h"
#include "games/ludo/protocol/TurnChangeBroadcastData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace Korvell::Games::Ludo;
using Korvell::Common::Json::Read;
using Korvell::Common::Json::Write;

// Tries one input as the body of every listed record type, whatever type it was meant for. Each
// type is read, written, read again and written again, and the two written texts must be equal. A
// body that a type refuses counts as a pass for that type, and the remaining types are still
// tried. A mismatch traps, which the fuzzer reports as a crash.
template <class T>
void ReadStable(std::string_view body) {
    const auto record = Read<T>(body);
    // Refusal is the usual result for arbitrary bytes; it returns from this type's check alone.
    if (!record)
        return;
    // This text, not the input, is the reference for the comparison, because the input may carry
    // spacing that a write does not reproduce.
    const std::string written = Write(*record);
    const auto again = Read<T>(written);
    // The empty case is tested first, so the record is dereferenced only when the second read
    // succeeded.
    if (!again || Write(*again) != written)
        __builtin_trap();
}

// The fold over the comma operator runs the checks one after another in the order of the type
// list, all on the same body.
template <class... T>
void ReadAll(std::string_view body) {
    (ReadStable<T>(body), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A view over the fuzzer's buffer, not a copy; the buffer stays valid until this function
    // returns.
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    // Coverage is exactly what these two lists name: a new record type is not checked until it is
    // added to one of them.
    ReadAll<ConnectAckData, SeatsBroadcastData, STimeBroadcastData, StartBroadcastData,
            TurnChangeBroadcastData, DiceRolledBroadcastData, PawnMovedBroadcastData, RConAckData,
            SeatCancelBroadcastData, CloseAckData, FraudBroadcastData, ResultBroadcastData,
            DisconnectedBroadcastData, ConATimerBroadcastData, SendOrReceiveMessage, CheckInResponse>(body);
    // Runs on the same body even when every type in the first list refused it.
    ReadAll<CheckInEventData, ConnectEventData, ReconnectEventData, RefreshEventData, StartAEventData,
            TTEEventData, CloseEventData, PsEventData, RollDiceData, MovePawnData, PawnMovedAckData,
            DBLogEventData, ReportAnIssueData>(body);
    return 0;
}
