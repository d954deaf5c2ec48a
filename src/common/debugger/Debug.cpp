#include "common/debugger/Debug.h"

#include "common/debugger/LogBounds.h"
#include "common/debugger/LogMasking.h"
#include "engine/core/Logger.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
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

const char* KindName(Engine::LogType type) {
    switch (type) {
        case Engine::LogType::Log:
            return "Log";
        case Engine::LogType::Warning:
            return "Warning";
        case Engine::LogType::Error:
            return "Error";
    }
    return "Log";
}

void WriteLine(Engine::LogType type, std::string_view data) {
    // A token that slipped into a logged text never reaches the log. Masking comes
    // first, so a cut never shows part of a token; the cut keeps the line bounded.
    const std::string masked = LogBounds::Cut(LogMasking::MaskAuthToken(data));
    const std::string stamp = Timestamp();
    if (gEngineLog.load(std::memory_order_relaxed)) {
        // The engine log adds the kind ("[Warning] ...") and goes to stderr or its sink.
        std::string text;
        text.reserve(stamp.size() + 1 + masked.size());
        text.append(stamp).append(" ").append(masked);
        Engine::Logger::Write(type, text);
    }
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    if (sink.file.is_open()) {
        std::string line;
        line.reserve(stamp.size() + masked.size() + 16);
        line.append(stamp).append(" [").append(KindName(type)).append("] ").append(masked).push_back('\n');
        sink.file << line << std::flush;
    }
}

// Logging never throws into its caller (which may be a socket or timer callback).
void Write(Engine::LogType type, std::string_view data) noexcept {
    try {
        WriteLine(type, data);
    } catch (...) {
    }
}

bool Selected(LogLevel kind) {
    const LogLevel level = gLevel.load(std::memory_order_relaxed);
    return level == LogLevel::All || level == kind;
}

}  // namespace

void Debug::Log(std::string_view data) {
    if (Selected(LogLevel::Log)) {
        Write(Engine::LogType::Log, data);
    }
}

void Debug::LogWarning(std::string_view data) {
    if (Selected(LogLevel::Warning)) {
        Write(Engine::LogType::Warning, data);
    }
}

void Debug::LogError(std::string_view data) {
    if (Selected(LogLevel::Error)) {
        Write(Engine::LogType::Error, data);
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
    // The engine's own log lines (written without Debug) follow the same switch.
    gEngineLog.store(enabled, std::memory_order_relaxed);
    Engine::Logger::SetEnabled(enabled);
}

bool Debug::IsEngineLogEnabled() {
    return gEngineLog.load(std::memory_order_relaxed);
}

}  // namespace Korvell::Common::Debugger
