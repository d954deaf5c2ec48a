#include "recording/SecretMask.h"

#include "common/debugger/LogMasking.h"
#include "common/json/JsonDocument.h"
#include "common/json/JsonWriter.h"

#include <boost/json/value.hpp>

#include <algorithm>
#include <cctype>

namespace Korvell::Recording {
namespace {

bool NamesCookie(std::string_view key) {
    constexpr std::string_view kCookie = "cookie";
    if (key.size() < kCookie.size()) {
        return false;
    }
    for (std::size_t i = 0; i + kCookie.size() <= key.size(); ++i) {
        bool same = true;
        for (std::size_t j = 0; j < kCookie.size() && same; ++j) {
            same = std::tolower(static_cast<unsigned char>(key[i + j])) == kCookie[j];
        }
        if (same) {
            return true;
        }
    }
    return false;
}

// auth_token, authToken, auth-token in any letter case (the keys LogMasking masks).
bool NamesAuthToken(std::string_view key) {
    std::string bare;
    for (const char c : key) {
        if (c != '_' && c != '-') {
            bare += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return bare == "authtoken";
}

bool LooksLikeJson(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && (text[first] == '{' || text[first] == '[');
}

bool MaskJsonText(std::string_view text, std::string& out);

// Masks in place; true when something changed.
bool MaskValue(boost::json::value& value) {
    bool changed = false;
    if (auto* object = value.if_object()) {
        for (auto& member : *object) {
            if (NamesCookie(member.key())) {
                auto& v = member.value();
                const bool empty = v.is_null() || (v.is_string() && v.get_string().empty());
                if (!empty && !(v.is_string() && std::string_view(v.get_string()) == SecretMask::kMask)) {
                    v = boost::json::string(SecretMask::kMask);
                    changed = true;
                }
                continue;
            }
            changed = MaskValue(member.value()) || changed;
        }
    } else if (auto* array = value.if_array()) {
        for (auto& element : *array) {
            changed = MaskValue(element) || changed;
        }
    } else if (auto* string = value.if_string()) {
        std::string inner;
        if (LooksLikeJson(*string) && MaskJsonText(*string, inner)) {
            *string = inner;
            changed = true;
        }
    }
    return changed;
}

// `out` is the masked text when something was masked.
bool MaskJsonText(std::string_view text, std::string& out) {
    Common::Json::JsonDocument document;
    if (!document.Parse(text)) {
        return false;
    }
    boost::json::value value = document.Root();
    if (!MaskValue(value)) {
        return false;
    }
    Common::Json::JsonWriter writer(Common::Json::JsonWriter::Mode::Plain);
    writer.Value(value);
    out = writer.Take();
    return true;
}

}  // namespace

std::string SecretMask::Text(std::string_view text) {
    std::string masked;
    if (LooksLikeJson(text)) {
        if (!MaskJsonText(text, masked)) {
            masked = text;
        }
    } else if (const auto hash = text.find('#'); hash != std::string_view::npos) {
        const std::string_view name = text.substr(0, hash);
        const std::string_view body = text.substr(hash + 1);
        std::string maskedBody;
        if (LooksLikeJson(body) && MaskJsonText(body, maskedBody)) {
            masked = std::string(name) + "#" + maskedBody;
        } else if (NamesCookie(name) && !body.empty() && !LooksLikeJson(body)) {
            masked = std::string(name) + "#" + std::string(kMask);
        } else {
            masked = text;
        }
    } else {
        masked = text;
    }
    return Common::Debugger::LogMasking::MaskAuthToken(masked);
}

std::string SecretMask::Field(std::string_view key, std::string_view value) {
    if (key == "cookies") {
        return CookieList(value);
    }
    if (!value.empty() && (NamesCookie(key) || NamesAuthToken(key))) {
        return std::string(kMask);
    }
    return Text(value);
}

std::string SecretMask::CookieList(std::string_view cookies) {
    std::string out;
    std::size_t start = 0;
    while (start <= cookies.size()) {
        const auto end = std::min(cookies.find(';', start), cookies.size());
        std::string_view part = cookies.substr(start, end - start);
        if (!out.empty() || start > 0) {
            out += ';';
        }
        const auto equals = part.find('=');
        if (equals == std::string_view::npos || equals + 1 == part.size()) {
            out += part;
        } else {
            out += part.substr(0, equals + 1);
            out += kMask;
        }
        if (end == cookies.size()) {
            break;
        }
        start = end + 1;
    }
    return Common::Debugger::LogMasking::MaskAuthToken(out);
}

}  // namespace Korvell::Recording
