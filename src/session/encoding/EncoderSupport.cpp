/*
 * Supplies the encoders' non-template parts: version text, local clock and the missing-table log
 * line.
 */
#include "session/encoding/EncoderSupport.h"

#include <chrono>
#include <ctime>

#include "common/debugger/Debug.h"

#ifndef KORVELL_MODULE_VERSION
// Used only when the build does not define the version itself.
#define KORVELL_MODULE_VERSION "0.1.0"
#endif

namespace Korvell::Session {

std::string EncoderSupport::ModuleVersion() {
    return KORVELL_MODULE_VERSION;
}

int64_t EncoderSupport::LocalTicksNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int64_t offsetSeconds = local.tm_gmtoff;
    constexpr int64_t kUnixEpochTicks = 621355968000000000LL;  // 0001-01-01 to 1970-01-01
    // Nanoseconds divided by 100 give ticks. One second after the Unix epoch at UTC+1 adds
    // 10,000,000 for the second and 36,000,000,000 for the offset, giving 621356004010000000.
    const int64_t unixTicks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    return kUnixEpochTicks + unixTicks + offsetSeconds * 10'000'000LL;
}

void EncoderSupport::LogNoTable() {
    Common::Debugger::Debug::LogError("Table cannot be null.");
}

}  // namespace Korvell::Session
