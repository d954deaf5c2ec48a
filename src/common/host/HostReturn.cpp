/*
 * Schedules the last messages of a match as routines on the owner component. A close request is
 * turned into text before its wait, whereas a result record is built partway through its waits.
 * Both end in NativePlatformCommunicator::GoBackToPlatformWithData.
 */
#include "common/host/HostReturn.h"

#include "common/debugger/Debug.h"
#include "common/host/CloseClientEventData.h"
#include "common/host/NativePlatformCommunicator.h"
#include "engine/core/Component.h"

namespace Korvell::Common {
namespace {

// The text is taken by value because the routine resumes after the caller has returned; a
// reference could dangle by then.
Engine::Routine SendAfter(float seconds, std::string data) {
    co_await Engine::WaitForSeconds{seconds};
    NativePlatformCommunicator::GoBackToPlatformWithData(data);
}

Engine::Routine BuildThenSend(std::function<EndGameResultForParentApp()> buildRecord) {
    co_await Engine::WaitForSeconds{HostReturn::kBuildResultAfter};
    std::string data;
    try {
        // An empty buildRecord gives empty text, which callNativeMethod later logs and does not
        // send.
        data = buildRecord ? buildRecord().GetData() : std::string();
    } catch (const std::exception& e) {
        Debugger::Debug::LogError(std::string("Result record could not be built : ") + e.what());
        // A failed build ends the routine here, so no result goes out.
        co_return;
    }
    // The second wait starts after the build, so the record leaves about 1 + 3 = 4 seconds after
    // the status event.
    co_await Engine::WaitForSeconds{HostReturn::kSendResultAfter};
    NativePlatformCommunicator::GoBackToPlatformWithData(data);
}

}  // namespace

Engine::RoutineHandle HostReturn::GoBackToPlatform(Engine::Component& owner, float afterSeconds,
                                                   const BaseTable* table, std::string_view reason) {
    const CloseClientEventData close(table, reason);
    if (!close.IsBuilt()) {
        return {};
    }
    return owner.StartRoutine(SendAfter(afterSeconds, close.GetData()));
}

Engine::RoutineHandle HostReturn::SendResult(Engine::Component& owner, std::string statusEvent,
                                             std::function<EndGameResultForParentApp()> buildRecord) {
    NativePlatformCommunicator::SendEventToPlatform(statusEvent);
    return owner.StartRoutine(BuildThenSend(std::move(buildRecord)));
}

}  // namespace Korvell::Common
