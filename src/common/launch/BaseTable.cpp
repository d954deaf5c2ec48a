/*
 * Turns a table record into indented text for logs. ToString writes the record as JSON, masks it
 * and then indents the result; IndentJson works on characters alone and does not parse.
 */
#include "common/launch/BaseTable.h"

#include "common/config/GameConfig.h"
#include "common/debugger/LogMasking.h"
#include "common/json/JsonRecord.h"

namespace Korvell::Common {

// One pointer shared by all tables; it is null until set.
std::shared_ptr<Configuration::GameConfig> BaseTable::config;

std::string BaseTable::ToString() const {
    // Write receives a BaseTable whatever the real type, so a derived table must override this to
    // show its own fields.
    return IndentJson(Debugger::LogMasking::MaskAuthToken(Json::Write(*this)));
}

std::string BaseTable::IndentJson(std::string_view compact) {
    std::string out;
    out.reserve(compact.size() * 2);
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    auto newline = [&] {
        out.push_back('\n');
        out.append(static_cast<std::size_t>(depth > 0 ? depth : 0) * 2, ' ');
    };
    for (std::size_t i = 0; i < compact.size(); ++i) {
        const char c = compact[i];
        if (inString) {
            out.push_back(c);
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                out.push_back(c);
                break;
            case '{':
            case '[': {
                out.push_back(c);
                const char next = i + 1 < compact.size() ? compact[i + 1] : '\0';
                // Keeps {} and [] together and skips the closing bracket, so depth stays
                // unchanged.
                if (next == '}' || next == ']') {
                    out.push_back(next);
                    ++i;
                } else {
                    ++depth;
                    newline();
                }
                break;
            }
            case '}':
            case ']':
                // Lowered before the line break, so the bracket lines up with the line that opened
                // it.
                --depth;
                newline();
                out.push_back(c);
                break;
            case ',':
                out.push_back(c);
                newline();
                break;
            case ':':
                out.append(": ");
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

}  // namespace Korvell::Common
