/*
 * Reads a recording back into events and judges whether it can be replayed. Load hands the whole
 * file's text to Parse, which takes it line by line: the first must be the header, the others
 * become RecordedEvents with rising numbers. A refusal stores its reason through Fail and returns
 * no recording. ReplayRefusal then applies the stricter conditions of a replay, since Parse also
 * accepts ring recordings and ones that stop early.
 */
#include "recording/RecordingFile.h"

#include "common/json/JsonDocument.h"
#include "recording/RecordingFormat.h"

#include <boost/json/value.hpp>

#include <fstream>
#include <sstream>

namespace Korvell::Recording {
namespace {

// Returns false so that a bool function can give its reason and refuse in one statement; a null
// error pointer just drops the reason.
bool Fail(std::string* error, std::string why) {
    if (error != nullptr) {
        *error = std::move(why);
    }
    return false;
}

// Empty when the key is missing, holds a double such as 3.0, or holds an unsigned value above
// INT64_MAX, which the result type cannot represent.
std::optional<std::int64_t> Integer(const boost::json::object& o, std::string_view key) {
    const auto* v = o.if_contains(key);
    if (v == nullptr) {
        return std::nullopt;
    }
    if (v->is_int64()) {
        return v->get_int64();
    }
    if (v->is_uint64() && v->get_uint64() <= static_cast<std::uint64_t>(INT64_MAX)) {
        return static_cast<std::int64_t>(v->get_uint64());
    }
    return std::nullopt;
}

std::optional<double> Number(const boost::json::object& o, std::string_view key) {
    const auto* v = o.if_contains(key);
    if (v == nullptr || !v->is_number()) {
        return std::nullopt;
    }
    // Whole numbers go through Integer, so an event time may be written as 5 as well as 5.25.
    return v->is_double() ? v->get_double() : static_cast<double>(Integer(o, key).value_or(0));
}

// The format name is checked before the version, so some other JSON file is reported as not a
// recording rather than as an unsupported version. The version must match exactly.
bool ReadHeader(const boost::json::object& line, std::string* error) {
    const auto* format = line.if_contains("format");
    if (format == nullptr || !format->is_string() || format->get_string() != RecordingFormat::kFormat) {
        return Fail(error, "not a Korvell recording: line 1 is not a recording header");
    }
    const auto version = Integer(line, "version");
    if (!version) {
        return Fail(error, "not a Korvell recording: the header has no format version");
    }
    if (*version != RecordingFormat::kVersion) {
        return Fail(error, "recording format version " + std::to_string(*version) +
                               " is not supported (this build reads version " +
                               std::to_string(RecordingFormat::kVersion) + ")");
    }
    return true;
}

}  // namespace

std::string RecordedEvent::Text(std::string_view key) const {
    const auto* v = fields.if_contains(key);
    return v != nullptr && v->is_string() ? std::string(v->get_string()) : std::string();
}

std::optional<RecordingFile> RecordingFile::Parse(std::string_view text, std::string* error) {
    if (text.empty()) {
        Fail(error, "the recording is empty");
        return std::nullopt;
    }
    RecordingFile file;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    // Starting from 0 makes 1 the lowest event number accepted; 0 belongs to the header.
    std::int64_t previous = 0;
    Common::Json::JsonDocument document;
    while (start < text.size()) {
        ++lineNumber;
        const auto end = text.find('\n', start);
        const std::string where = "line " + std::to_string(lineNumber);
        // The recorder ends each line with a newline, so a last line without one was cut off and
        // is refused even if its text would parse.
        if (end == std::string_view::npos) {
            Fail(error, "the recording is truncated: " + where + " is cut off");
            return std::nullopt;
        }
        const std::string_view line = text.substr(start, end - start);
        // After the final newline start equals the text's size, which ends the loop without
        // reading an empty last line.
        start = end + 1;
        std::string why;
        if (!document.Parse(line, &why) || !document.Root().is_object()) {
            Fail(error, lineNumber == 1 ? "not a Korvell recording: line 1 is not a recording header"
                                        : "the recording is corrupt: " + where + " is not a JSON object" +
                                              (why.empty() ? std::string() : " (" + why + ")"));
            return std::nullopt;
        }
        // This refers into the document that the next line's Parse reuses, so the header, name and
        // fields are copied out before the loop goes on.
        const boost::json::object& object = document.Root().get_object();
        if (lineNumber == 1) {
            if (!ReadHeader(object, error)) {
                return std::nullopt;
            }
            file.header = object;
            continue;
        }
        // An earlier event has already set ended, so the end line must be the last one.
        if (file.ended) {
            Fail(error, "the recording is corrupt: " + where + " follows its end line");
            return std::nullopt;
        }
        RecordedEvent event;
        const auto n = Integer(object, "n");
        const auto t = Number(object, "t");
        const auto* e = object.if_contains("e");
        if (!n || !t || e == nullptr || !e->is_string() || e->get_string().empty()) {
            Fail(error, "the recording is corrupt: " + where + " lacks its event number, time or name");
            return std::nullopt;
        }
        // Gaps are allowed, because a ring recording can go from its header straight to event 101.
        // A repeated or lower number is refused.
        if (*n <= previous) {
            Fail(error, "the recording is corrupt: " + where + " is event " + std::to_string(*n) +
                            ", out of order after event " + std::to_string(previous));
            return std::nullopt;
        }
        previous = *n;
        event.n = *n;
        event.t = *t;
        event.e = std::string(e->get_string());
        for (const auto& member : object) {
            // These three have members of their own in the event; the others are kept under their
            // recorded keys.
            if (member.key() != "n" && member.key() != "t" && member.key() != "e") {
                event.fields.emplace(member.key(), member.value());
            }
        }
        file.ended = event.e == RecordingFormat::kEnd;
        file.events.push_back(std::move(event));
    }
    return file;
}

std::optional<RecordingFile> RecordingFile::Load(const std::string& path, std::string* error) {
    // Binary mode keeps the bytes as they are, matching the recorder, which also writes in binary.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail(error, "cannot read the recording " + path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

std::string RecordingFile::ReplayRefusal() const {
    // A ring that has dropped lines begins above 1 and lacks the events a replay must start from.
    // One that was never rewritten still begins at 1 and passes this test.
    if (!events.empty() && events.front().n != 1) {
        return "the recording keeps only its last events (a ring, from event " + std::to_string(events.front().n) +
               "); it cannot be replayed";
    }
    // A recording with only a header also ends up here, and its message names event 0.
    if (!ended) {
        return "the recording is cut short: it has no end line (its last event is " +
               std::to_string(events.empty() ? 0 : events.back().n) + ")";
    }
    return {};
}

}  // namespace Korvell::Recording
