/*
 * Keeps one recording for the process in a single State, whose mutex covers the file, the ring and
 * the event counter. Start writes the header and then raises the active flag, Note turns an event
 * into a JSON line through NoteLocked and WriteLine, and Stop writes the end line before lowering
 * the flag. Helpers that take a State expect the caller to hold the mutex.
 */
#include "recording/Recorder.h"

#include "common/json/JsonWriter.h"
#include "recording/RecordingFormat.h"
#include "recording/SecretMask.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace Korvell::Recording {
namespace {

using Common::Json::JsonWriter;

struct State {
    std::mutex mutex;
    // Atomic so that Active and the first test in Note can read it without the mutex; it changes
    // only under the lock.
    std::atomic<bool> active{false};
    std::ofstream file;
    Recorder::Options options;
    std::string header;
    std::deque<std::string> ring;  // the lines after the header, when a ring is kept
    std::int64_t next = 1;
    std::chrono::steady_clock::time_point start;
};

State& S() {
    // Built on first use; C++ makes this initialisation thread-safe.
    static State state;
    return state;
}

// Under the lock: one line out, flushed; a full ring rewrites the file with its newest half.
void WriteLine(State& s, const std::string& line) {
    s.file << line << '\n';
    s.file.flush();
    if (s.options.ringEvents > 0) {
        s.ring.push_back(line);
        // With ringEvents at 100, the 200th line triggers a rewrite that keeps the newest 100, so
        // the next rewrite comes 100 lines later.
        if (s.ring.size() >= 2 * s.options.ringEvents) {
            while (s.ring.size() > s.options.ringEvents) {
                s.ring.pop_front();
            }
            const std::string temporary = s.options.path + ".ring";
            {
                // The inner block closes this stream, so the kept lines are written out before the
                // rename puts them in place.
                std::ofstream out(temporary, std::ios::trunc | std::ios::binary);
                out << s.header << '\n';
                for (const auto& kept : s.ring) {
                    out << kept << '\n';
                }
            }
            s.file.close();
            std::error_code ec;
            // The error-code form does not throw. After a failed rename the append below goes on
            // with the old, longer file.
            std::filesystem::rename(temporary, s.options.path, ec);
            s.file.open(s.options.path, std::ios::app | std::ios::binary);
        }
    }
}

void WriteField(JsonWriter& w, const Recorder::Field& field) {
    w.Key(field.key);
    if (const auto* text = std::get_if<std::string_view>(&field.value)) {
        w.String(SecretMask::Field(field.key, *text));
    } else if (const auto* integer = std::get_if<std::int64_t>(&field.value)) {
        w.Int(*integer);
    } else if (const auto* number = std::get_if<double>(&field.value)) {
        w.Double(*number);
    } else {
        w.Bool(std::get<bool>(field.value));
    }
}

void NoteLocked(State& s, std::string_view event, std::initializer_list<Recorder::Field> fields) {
    JsonWriter w(JsonWriter::Mode::Plain);
    w.BeginObject();
    w.Key("n");
    w.Int(s.next++);
    w.Key("t");
    const auto elapsed = std::chrono::steady_clock::now() - s.start;
    // Dividing microseconds by 1000 keeps the fraction: 1234567 µs becomes 1234.567 ms.
    w.Double(static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()) / 1000.0);
    w.Key("e");
    w.String(event);
    for (const auto& field : fields) {
        WriteField(w, field);
    }
    w.EndObject();
    WriteLine(s, w.Take());
}

void StopLocked(State& s) {
    if (!s.active.load()) {
        return;
    }
    // The end line is an ordinary event with the next number, and must go out while the file is
    // still open.
    NoteLocked(s, RecordingFormat::kEnd, {});
    s.active.store(false);
    s.file.close();
    s.ring.clear();
}

}  // namespace

bool Recorder::Start(const Options& options, std::string* error) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // A running recording ends before the new file is opened, so if that open fails nothing is
    // recording.
    StopLocked(s);
    s.file.open(options.path, std::ios::trunc | std::ios::binary);
    if (!s.file.is_open()) {
        if (error != nullptr) {
            *error = "cannot write the recording " + options.path;
        }
        return false;
    }
    s.options = options;
    s.next = 1;
    s.start = std::chrono::steady_clock::now();
    JsonWriter w(JsonWriter::Mode::Plain);
    w.BeginObject();
    w.Key("n");
    w.Int(0);
    w.Key("t");
    w.Int(0);
    w.Key("e");
    w.String(RecordingFormat::kHeader);
    w.Key("format");
    w.String(RecordingFormat::kFormat);
    w.Key("version");
    w.Int(RecordingFormat::kVersion);
    w.Key("ring");
    w.UInt(options.ringEvents);
    w.EndObject();
    // Kept because a ring rewrite has to put the header back as the first line.
    s.header = w.Take();
    s.file << s.header << '\n';
    s.file.flush();
    // Raised last, once the options, counter, clock and header are all set for the first Note.
    s.active.store(true);
    return true;
}

void Recorder::Stop() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    StopLocked(s);
}

bool Recorder::Active() {
    return S().active.load(std::memory_order_relaxed);
}

void Recorder::Note(std::string_view event, std::initializer_list<Field> fields) {
    State& s = S();
    if (!s.active.load(std::memory_order_relaxed)) {
        return;
    }
    std::lock_guard lock(s.mutex);
    // Stop may have run between the unlocked test and taking the lock, so the flag is tested again
    // before writing.
    if (s.active.load()) {
        NoteLocked(s, event, fields);
    }
}

}  // namespace Korvell::Recording
