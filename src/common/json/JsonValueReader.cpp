/*
 * Looks into an already parsed Boost.JSON value and turns single scalars into C++ types, accepting
 * several JSON kinds for one target. The Read functions switch on the kind the value holds; quoted
 * numbers go through NumberText, and doubles meant for an integer go through the two Integral
 * helpers. On failure they leave `out` as it was and record the reason in `fail`, so a default
 * already in `out` survives. The views from Text and KeyAt point into the value itself and last
 * only while it stays alive and unchanged.
 */
#include "common/json/JsonValueReader.h"

#include <boost/json/value.hpp>

#include <cfloat>
#include <cmath>
#include <limits>

#include "common/json/NumberText.h"

namespace Korvell::Common::Json {
namespace {

namespace json = boost::json;

std::string_view View(const json::string& s) {
    return std::string_view(s.data(), s.size());
}

// Folds only ASCII A to Z, whatever the locale; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        x = (x >= 'A' && x <= 'Z') ? static_cast<char>(x - 'A' + 'a') : x;
        y = (y >= 'A' && y <= 'Z') ? static_cast<char>(y - 'A' + 'a') : y;
        if (x != y) {
            return false;
        }
    }
    return true;
}

// Only spaces and tabs go, so a text such as "true\n" keeps its line break and then fails the
// comparison in ReadBool.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// An integral double in the int64 range (2^63 is exactly representable and excluded).
bool IntegralToInt64(double d, std::int64_t& out) {
    // The range test must come before the cast, because converting a double outside the target's
    // range is undefined. -2^63 passes, being the smallest int64; 2.5 fails, because trunc gives
    // 2.
    if (!std::isfinite(d) || std::trunc(d) != d || d < -9223372036854775808.0 || d >= 9223372036854775808.0) {
        return false;
    }
    out = static_cast<std::int64_t>(d);
    return true;
}

bool IntegralToUInt64(double d, std::uint64_t& out) {
    // The upper bound is 2^64, since the largest uint64 has no exact double. -0.0 is not below 0,
    // so it passes and becomes 0.
    if (!std::isfinite(d) || std::trunc(d) != d || d < 0 || d >= 18446744073709551616.0) {
        return false;
    }
    out = static_cast<std::uint64_t>(d);
    return true;
}

}  // namespace

bool JsonValueReader::IsNull(const json::value& v) {
    return v.is_null();
}
bool JsonValueReader::IsString(const json::value& v) {
    return v.is_string();
}
bool JsonValueReader::IsArray(const json::value& v) {
    return v.is_array();
}
bool JsonValueReader::IsObject(const json::value& v) {
    return v.is_object();
}

std::string_view JsonValueReader::Text(const json::value& v) {
    // An empty result can mean an empty string or another kind; IsString tells them apart.
    return v.is_string() ? View(v.get_string()) : std::string_view();
}

std::size_t JsonValueReader::Size(const json::value& v) {
    if (v.is_array()) {
        return v.get_array().size();
    }
    if (v.is_object()) {
        return v.get_object().size();
    }
    return 0;
}

const json::value& JsonValueReader::At(const json::value& v, std::size_t i) {
    if (v.is_array()) {
        return v.get_array()[i];
    }
    // Whatever is not an array is taken to be an object: get_object() does not check the kind, and
    // the index is not checked either.
    return (v.get_object().begin() + static_cast<std::ptrdiff_t>(i))->value();
}

std::string_view JsonValueReader::KeyAt(const json::value& v, std::size_t i) {
    const auto key = (v.get_object().begin() + static_cast<std::ptrdiff_t>(i))->key();
    return std::string_view(key.data(), key.size());
}

const json::value* JsonValueReader::Find(const json::value& object, std::string_view key) {
    // The caller must know that the value is an object, as get_object() does not check.
    return object.get_object().if_contains(json::string_view(key.data(), key.size()));
}

void JsonValueReader::Assign(json::value& out, const json::value& v) {
    out = v;
}

bool JsonValueReader::ReadText(const json::value& v, std::string& out, ReadFailure& fail) {
    switch (v.kind()) {
        case json::kind::string:
            out.assign(v.get_string().data(), v.get_string().size());
            return true;
        case json::kind::int64:
            out = std::to_string(v.get_int64());
            return true;
        case json::kind::uint64:
            out = std::to_string(v.get_uint64());
            return true;
        case json::kind::double_:
            // A whole double loses its fraction: 2.0 becomes "2", the same text as the integer 2.
            out = NumberText::FormatDouble(v.get_double());
            return true;
        case json::kind::bool_:
            out = v.get_bool() ? "true" : "false";
            return true;
        // Null, arrays and objects have no text form here and are refused.
        default:
            fail.Unexpected(v, "text");
            return false;
    }
}

// A nonzero whole number counts as true. Doubles are refused, even 1.0, and so are quoted numbers
// such as "1".
bool JsonValueReader::ReadBool(const json::value& v, bool& out, ReadFailure& fail) {
    switch (v.kind()) {
        case json::kind::bool_:
            out = v.get_bool();
            return true;
        case json::kind::int64:
            out = v.get_int64() != 0;
            return true;
        case json::kind::uint64:
            out = v.get_uint64() != 0;
            return true;
        case json::kind::string: {
            const std::string_view text = TrimBlanks(View(v.get_string()));
            if (EqualsIgnoreCase(text, "true")) {
                out = true;
                return true;
            }
            if (EqualsIgnoreCase(text, "false")) {
                out = false;
                return true;
            }
            break;
        }
        default:
            break;
    }
    fail.Unexpected(v, "a boolean");
    return false;
}

bool JsonValueReader::ReadInt64(const json::value& v, std::int64_t& out, ReadFailure& fail) {
    switch (v.kind()) {
        case json::kind::int64:
            out = v.get_int64();
            return true;
        case json::kind::uint64:
            // The limit is cast up to unsigned rather than the value down to signed, which could
            // turn a large number negative before the comparison.
            if (v.get_uint64() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                out = static_cast<std::int64_t>(v.get_uint64());
                return true;
            }
            fail.OutOfRange(v, 64, true);
            return false;
        case json::kind::double_:
            // 3.0 is taken as 3, while 3.5 goes on to the failure report below.
            if (IntegralToInt64(v.get_double(), out)) {
                return true;
            }
            break;
        case json::kind::string: {
            const std::string_view text = View(v.get_string());
            double d = 0;
            // The integer parse goes first because it is exact: "9007199254740993" would come out
            // as 9007199254740992 through a double. The second parse picks up forms such as "1e3"
            // and "5.0".
            if (NumberText::ParseInt64(text, out) ||
                (NumberText::ParseDouble(text, d) && IntegralToInt64(d, out))) {
                return true;
            }
            break;
        }
        default:
            break;
    }
    fail.Unexpected(v, "an integer");
    return false;
}

bool JsonValueReader::ReadUInt64(const json::value& v, std::uint64_t& out, ReadFailure& fail) {
    switch (v.kind()) {
        case json::kind::int64:
            // The cast would wrap a negative number to a huge one, so -5 is reported as out of
            // range instead.
            if (v.get_int64() >= 0) {
                out = static_cast<std::uint64_t>(v.get_int64());
                return true;
            }
            fail.OutOfRange(v, 64, false);
            return false;
        case json::kind::uint64:
            out = v.get_uint64();
            return true;
        case json::kind::double_:
            if (IntegralToUInt64(v.get_double(), out)) {
                return true;
            }
            break;
        case json::kind::string: {
            const std::string_view text = View(v.get_string());
            double d = 0;
            // The text "-0" fails the first parse because of its sign but passes as a double and
            // gives 0; "-5" fails both.
            if (NumberText::ParseUInt64(text, out) ||
                (NumberText::ParseDouble(text, d) && IntegralToUInt64(d, out))) {
                return true;
            }
            break;
        }
        default:
            break;
    }
    fail.Unexpected(v, "an unsigned integer");
    return false;
}

bool JsonValueReader::ReadDouble(const json::value& v, double& out, ReadFailure& fail) {
    switch (v.kind()) {
        case json::kind::int64:
            // Whole numbers beyond 2^53 may be rounded to a neighbouring double here, and that
            // does not count as a failure.
            out = static_cast<double>(v.get_int64());
            return true;
        case json::kind::uint64:
            out = static_cast<double>(v.get_uint64());
            return true;
        case json::kind::double_:
            if (std::isfinite(v.get_double())) {
                out = v.get_double();
                return true;
            }
            break;
        case json::kind::string:
            if (NumberText::ParseDouble(View(v.get_string()), out)) {
                return true;
            }
            break;
        default:
            break;
    }
    fail.Unexpected(v, "a number");
    return false;
}

bool JsonValueReader::ReadFloat(const json::value& v, float& out, ReadFailure& fail) {
    double d = 0;
    // On failure ReadDouble has already filled `fail`. On success d is finite, so no NaN reaches
    // the comparisons below.
    if (!ReadDouble(v, d, fail)) {
        return false;
    }
    // Doubles up to half a unit above the largest float still round to it (its shortest
    // text, 3.4028235e+38, reads as such a double).
    constexpr double kFloatLimit = 3.4028235677973366e+38;  // 2^128 - 2^103
    const double magnitude = std::fabs(d);
    // The limit lies halfway between the largest float and 2^128, and a tie would round up to
    // infinity, hence >= and not >.
    if (magnitude >= kFloatLimit) {
        fail.Set("number does not fit a 32-bit float");
        return false;
    }
    // A double read from 3.4028235e+38 lands here: it is slightly above FLT_MAX and is pinned to
    // it, with its sign kept. The cast below then only sees magnitudes within the float range.
    if (magnitude > static_cast<double>(FLT_MAX)) {
        out = d < 0 ? -FLT_MAX : FLT_MAX;
        return true;
    }
    out = static_cast<float>(d);
    return true;
}

}  // namespace Korvell::Common::Json
