/*
 * Wraps std::to_chars and std::from_chars: one template formats both floating types, another
 * parses both integer types, and ParseDouble stands alone. The parsers trim first, because
 * from_chars does not skip blanks, and then require that the conversion uses up the whole rest.
 * They write `out` only on success, so a caller can try a second parser after a failed one.
 */
#include "common/json/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace Korvell::Common::Json {
namespace {

template <class F>
void AppendShortest(std::string& out, F value) {
    if (!std::isfinite(value) || value == F(0)) {
        out.push_back('0');
        return;
    }
    char buf[64];
    const F magnitude = std::fabs(value);
    // The bounds are converted to F so that they round as the value does: 1e-6f is slightly below
    // the double 1e-6 and would otherwise miss the range.
    const bool plain = magnitude >= F(1e-6) && magnitude < F(1e21);
    // Without a format to_chars picks the shorter text, so 100000 would become "1e+05"; the fixed
    // format prevents that.
    const auto result = plain ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                              : std::to_chars(buf, buf + sizeof buf, value);
    if (result.ec != std::errc()) {
        // Cannot happen with this buffer for the ranges above; stay valid JSON regardless.
        out.push_back('0');
        return;
    }
    out.append(buf, result.ptr);
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n')) {
        text.remove_prefix(1);
    }
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

template <class I>
bool ParseInteger(std::string_view text, I& out) {
    text = Trim(text);
    if (text.empty()) {
        return false;
    }
    I value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

void NumberText::AppendFloat(std::string& out, float value) {
    AppendShortest(out, value);
}

void NumberText::AppendDouble(std::string& out, double value) {
    AppendShortest(out, value);
}

std::string NumberText::FormatFloat(float value) {
    std::string out;
    AppendShortest(out, value);
    return out;
}

std::string NumberText::FormatDouble(double value) {
    std::string out;
    AppendShortest(out, value);
    return out;
}

bool NumberText::ParseInt64(std::string_view text, std::int64_t& out) {
    return ParseInteger(text, out);
}

bool NumberText::ParseUInt64(std::string_view text, std::uint64_t& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '-') {
        return false;
    }
    return ParseInteger(text, out);
}

bool NumberText::ParseDouble(std::string_view text, double& out) {
    text = Trim(text);
    if (text.empty()) {
        return false;
    }
    // from_chars also takes "inf", "nan" and hex forms; a JSON number starts with '-' or a digit.
    const char first = text.front() == '-' && text.size() > 1 ? text[1] : text.front();
    // A lone "-" is tested as itself and fails here, as do ".5" and "+1".
    if (first < '0' || first > '9') {
        return false;
    }
    double value = 0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // "0x10" stops after its 0 and "1e999" is out of range, so both are refused.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace Korvell::Common::Json
