#include "common/debugger/Debug.h"

#include "common/debugger/LogMasking.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <mutex>

namespace Korvell::Common::Debugger {
namespace {

std::atomic<LogLevel> gLevel{LogLevel::None};
std::atomic<bool> gEngineLog{true};

struct Sink {
    std::mutex mutex;
    std::ofstream file;
};

Sink& TheSink() {
    static Sink sink;
    return sink;
}

std::string Timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto secs = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(millis));
    return buf;
}

void Write(std::string_view kind, std::string_view data) {
    // A token that slipped into a logged text never reaches the log.
    const std::string masked = LogMasking::MaskAuthToken(data);
    std::string line;
    line.reserve(masked.size() + 48);
    line.append(Timestamp()).append(" [").append(kind).append("] ").append(masked).push_back('\n');
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    if (gEngineLog.load(std::memory_order_relaxed)) {
        std::cerr << line << std::flush;
    }
    if (sink.file.is_open()) {
        sink.file << line << std::flush;
    }
}

bool Selected(LogLevel kind) {
    const LogLevel level = gLevel.load(std::memory_order_relaxed);
    return level == LogLevel::All || level == kind;
}

}  // namespace

void Debug::Log(std::string_view data) {
    if (Selected(LogLevel::Log)) {
        Write("Log", data);
    }
}

void Debug::LogWarning(std::string_view data) {
    if (Selected(LogLevel::Warning)) {
        Write("Warning", data);
    }
}

void Debug::LogError(std::string_view data) {
    if (Selected(LogLevel::Error)) {
        Write("Error", data);
    }
}

void Debug::SetLogLevel(LogLevel level) {
    gLevel.store(level, std::memory_order_relaxed);
}

LogLevel Debug::GetLogLevel() {
    return gLevel.load(std::memory_order_relaxed);
}

bool Debug::SetLogFile(const std::string& path) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    if (sink.file.is_open()) {
        sink.file.close();
    }
    if (path.empty()) {
        return true;
    }
    sink.file.open(path, std::ios::app);
    return sink.file.is_open();
}

void Debug::SetEngineLogEnabled(bool enabled) {
    gEngineLog.store(enabled, std::memory_order_relaxed);
}

bool Debug::IsEngineLogEnabled() {
    return gEngineLog.load(std::memory_order_relaxed);
}

}  // namespace Korvell::Common::Debugger
