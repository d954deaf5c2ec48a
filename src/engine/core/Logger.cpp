/*
 * Sends log lines to the installed sink or, when there is none, to stderr as "[Warning] text". The
 * level methods all go through Write, which checks the on/off flag and then takes the mutex it
 * shares with SetSink, so lines from several threads do not mix.
 */
#include "engine/core/Logger.h"

#include <atomic>
#include <iostream>
#include <mutex>
#include <string>

namespace Korvell::Engine {
namespace {

std::atomic<bool> gEnabled{true};

// Never destroyed, so that destructors of other statics may still log at exit.
std::mutex& SinkMutex() {
    static auto* mutex = new std::mutex();
    return *mutex;
}

Logger::Sink& TheSink() {
    static auto* sink = new Logger::Sink();
    return *sink;
}

const char* Kind(LogType type) {
    switch (type) {
        case LogType::Log:
            return "Log";
        case LogType::Warning:
            return "Warning";
        case LogType::Error:
            return "Error";
    }
    return "Log";
}

}  // namespace

void Logger::Write(LogType type, std::string_view text) {
    // Tested before locking, so a disabled log costs one atomic read.
    if (!gEnabled.load(std::memory_order_relaxed)) {
        return;
    }
    std::lock_guard lock(SinkMutex());
    if (TheSink()) {
        try {
            // Runs with the mutex held, so a sink must not log or call SetSink itself. What it
            // throws is dropped.
            TheSink()(type, text);
        } catch (...) {
        }
        return;
    }
    std::string line;
    line.append("[").append(Kind(type)).append("] ").append(text).push_back('\n');
    std::cerr << line << std::flush;
}

void Logger::Log(std::string_view text) {
    Write(LogType::Log, text);
}
void Logger::LogWarning(std::string_view text) {
    Write(LogType::Warning, text);
}
void Logger::LogError(std::string_view text) {
    Write(LogType::Error, text);
}

void Logger::SetEnabled(bool enabled) {
    gEnabled.store(enabled, std::memory_order_relaxed);
}
bool Logger::IsEnabled() {
    return gEnabled.load(std::memory_order_relaxed);
}

void Logger::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    TheSink() = std::move(sink);
}

}  // namespace Korvell::Engine
