/*
 * Finds the first place where two texts disagree and words it as one line. FirstDifference splits
 * name#body frames and compares the names, CompareBodies chooses between a JSON and a whole-text
 * comparison, and Compare walks two JSON trees together, carrying the path of the current field.
 * An empty optional means agreement at each level, so the first report found is passed straight
 * up.
 */
#include "recording/JsonDifference.h"

#include "common/json/JsonDocument.h"
#include "common/json/JsonWriter.h"
#include "recording/RecordingFormat.h"

#include <boost/json/value.hpp>

namespace Korvell::Recording {
namespace {

using boost::json::value;

std::string Shown(const value& v) {
    Common::Json::JsonWriter w(Common::Json::JsonWriter::Mode::Plain);
    w.Value(v);
    std::string text = w.Take();
    constexpr std::size_t kMost = 120;
    // A text of 121 bytes keeps its first 120 and gains the ellipsis, which bounds the length of a
    // report.
    if (text.size() > kMost) {
        text = text.substr(0, kMost) + "…";
    }
    return text;
}

std::string Quoted(std::string_view text) {
    return Shown(value(boost::json::string(text)));
}

std::string Join(const std::string& path, std::string_view key) {
    // At the root the path is empty and the key stands alone: "players" first, then "players[1]"
    // from the array step, then "players[1].score".
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Report(const std::string& path, const std::string& recorded, const std::string& replayed) {
    return "field \"" + (path.empty() ? std::string("(whole body)") : path) + "\": recorded " + recorded +
           ", replayed " + replayed;
}

std::optional<std::string> Compare(const value& a, const value& b, const std::string& path) {
    // Numbers are handled before the kind check because 3 parses as an integer and 3.0 as a
    // double; compared as doubles they are equal.
    if (a.is_number() && b.is_number()) {
        if (a.to_number<double>() == b.to_number<double>()) {
            return std::nullopt;
        }
        return Report(path, Shown(a), Shown(b));
    }
    if (a.kind() != b.kind()) {
        return Report(path, Shown(a), Shown(b));
    }
    if (const auto* oa = a.if_object()) {
        // The kind check above guarantees that b is an object too.
        const auto& ob = b.get_object();
        for (const auto& member : *oa) {
            if (RecordingFormat::IsVolatileKey(member.key())) {
                continue;
            }
            const std::string where = Join(path, member.key());
            const auto* other = ob.if_contains(member.key());
            if (other == nullptr) {
                return Report(where, Shown(member.value()), "nothing (the field is missing)");
            }
            if (auto d = Compare(member.value(), *other, where)) {
                return d;
            }
        }
        // Shared and missing members are settled by now, so this pass looks only for members new
        // in the replay.
        for (const auto& member : ob) {
            if (!RecordingFormat::IsVolatileKey(member.key()) && !oa->contains(member.key())) {
                return Report(Join(path, member.key()), "nothing (the field is new)", Shown(member.value()));
            }
        }
        return std::nullopt;
    }
    if (const auto* aa = a.if_array()) {
        const auto& ab = b.get_array();
        for (std::size_t i = 0; i < aa->size() && i < ab.size(); ++i) {
            if (auto d = Compare((*aa)[i], ab[i], path + "[" + std::to_string(i) + "]")) {
                return d;
            }
        }
        // Sizes come after the shared elements: [1,2] against [1,3,4] reports element 1, while
        // [1,2] against [1,2,4] reports the sizes.
        if (aa->size() != ab.size()) {
            return Report(path, std::to_string(aa->size()) + " elements", std::to_string(ab.size()) + " elements");
        }
        return std::nullopt;
    }
    if (a == b) {
        return std::nullopt;
    }
    return Report(path, Shown(a), Shown(b));
}

bool ParsedJson(std::string_view text, Common::Json::JsonDocument& document) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Only a text starting with an object or array counts as JSON; a bare 3 goes to the whole-text
    // comparison.
    if (first == std::string_view::npos || (text[first] != '{' && text[first] != '[')) {
        return false;
    }
    return document.Parse(text);
}

std::optional<std::string> CompareBodies(std::string_view recorded, std::string_view replayed) {
    Common::Json::JsonDocument a, b;
    if (ParsedJson(recorded, a) && ParsedJson(replayed, b)) {
        return Compare(a.Root(), b.Root(), "");
    }
    if (recorded == replayed) {
        return std::nullopt;
    }
    return "text: recorded " + Quoted(recorded) + ", replayed " + Quoted(replayed);
}

}  // namespace

std::optional<std::string> FirstDifference(std::string_view recorded, std::string_view replayed) {
    const auto first = recorded.find_first_not_of(" \t\r\n");
    const bool json = first != std::string_view::npos && (recorded[first] == '{' || recorded[first] == '[');
    const auto hashA = recorded.find('#');
    const auto hashB = replayed.find('#');
    // A recorded JSON text may hold '#' inside a string, so it is never split into name and body.
    if (json || hashA == std::string_view::npos || hashB == std::string_view::npos) {
        return CompareBodies(recorded, replayed);
    }
    const std::string_view nameA = recorded.substr(0, hashA);
    const std::string_view nameB = replayed.substr(0, hashB);
    if (nameA != nameB) {
        return "frame name: recorded " + Quoted(nameA) + ", replayed " + Quoted(nameB);
    }
    // Only the first '#' separates; later ones stay in the body.
    return CompareBodies(recorded.substr(hashA + 1), replayed.substr(hashB + 1));
}

}  // namespace Korvell::Recording
