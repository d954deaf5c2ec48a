/*
 * Ends a practice by queuing one delayed hand-over of its record to the host. Complete builds the
 * record from the table and passes it to CompleteWith, which starts SendAfter as a routine of the
 * owner and then shows the leaving text. Both entry points share the requested_ flag, which stays
 * set until Reset.
 */
#include "common/host/PracticeCompletion.h"

#include <utility>

#include "common/debugger/Debug.h"
#include "common/host/EndPracticeData.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/overlay/OverlayMessage.h"
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace Korvell::Common {
namespace {

using Debugger::Debug;

// Takes the record by value so the text lives in the coroutine frame through the wait, after the
// caller has returned.
Engine::Routine SendAfter(std::string record, float delaySeconds) {
    co_await Engine::WaitForSeconds{delaySeconds};
    NativePlatformCommunicator::GoBackToPlatformWithData(record);
}

}  // namespace

bool PracticeCompletion::Complete(Engine::Component& owner, const BaseTable& table, std::string_view gameType,
                                  float delaySeconds) {
    // Checked here as well as in CompleteWith, so a repeated request neither builds nor logs
    // another record.
    if (requested_) {
        Debug::LogWarning("PracticeCompletion : the practice is already completed");
        return false;
    }
    std::string record = EndPracticeData::FromTable(table, gameType).GetData();
    Debug::LogWarning("PracticeCompletion : practice completed : " + record);
    return CompleteWith(owner, std::move(record), delaySeconds, true);
}

bool PracticeCompletion::CompleteWith(Engine::Component& owner, std::string record, float delaySeconds,
                                      bool showLeaving) {
    if (requested_) {
        Debug::LogWarning("PracticeCompletion : the practice is already completed");
        return false;
    }
    if (!owner.StartRoutine(SendAfter(std::move(record), delaySeconds))) {
        Debug::LogError("PracticeCompletion : could not schedule the practice record");
        return false;
    }
    // Set only once the routine has started, so a refused start leaves the practice open to
    // another attempt.
    requested_ = true;
    if (showLeaving) {
        if (auto* overlay = OverlayMessage::GetInstance()) {
            overlay->ShowMessage(LeavingText, false);
        }
    }
    return true;
}

}  // namespace Korvell::Common
