/*
 * Collects the reason and the place of a failed read and joins them into one message. The path
 * grows from the inside out: a reader records the fault first, then each enclosing level prepends
 * its own key or index. Recording a new fault replaces what_ but leaves path_ alone, and no method
 * empties the path.
 */
#include "common/json/ReadFailure.h"

#include <boost/json/value.hpp>

namespace Korvell::Common::Json {
namespace {

// Counts bytes, not characters.
constexpr std::size_t kExcerpt = 32;

std::string Describe(const boost::json::value& v) {
    switch (v.kind()) {
        case boost::json::kind::null:
            return "null";
        case boost::json::kind::bool_:
            return v.get_bool() ? "true" : "false";
        case boost::json::kind::int64: {
            std::string out("number ");
            out.append(std::to_string(v.get_int64()));
            return out;
        }
        case boost::json::kind::uint64: {
            std::string out("number ");
            out.append(std::to_string(v.get_uint64()));
            return out;
        }
        case boost::json::kind::double_:
            return "a fractional number";
        case boost::json::kind::string: {
            const boost::json::string& s = v.get_string();
            std::string out = "text \"";
            // A text of exactly 32 bytes is shown whole; one of 33 is cut to its first 32 and
            // followed by dots.
            out.append(s.data(), s.size() < kExcerpt ? s.size() : kExcerpt);
            out.append(s.size() > kExcerpt ? "...\"" : "\"");
            return out;
        }
        case boost::json::kind::array:
            return "an array";
        case boost::json::kind::object:
            return "an object";
    }
    return "a value";
}

}  // namespace

void ReadFailure::Unexpected(const boost::json::value& found, std::string_view expected) {
    what_ = "expected ";
    what_.append(expected).append(", got ").append(Describe(found));
}

void ReadFailure::OutOfRange(const boost::json::value& found, std::size_t bits, bool isSigned) {
    // For -5 this gives "number -5 does not fit a 64-bit unsigned integer".
    what_ = Describe(found);
    what_.append(" does not fit a ").append(std::to_string(bits)).append("-bit ");
    what_.append(isSigned ? "integer" : "unsigned integer");
}

void ReadFailure::Set(std::string what) {
    what_ = std::move(what);
}

void ReadFailure::PrependKey(std::string_view key) {
    std::string next;
    next.reserve(key.size() + 1 + path_.size());
    next.append(key);
    // An index attaches without a dot: "pawns" before "[0].id" gives "pawns[0].id", while "a"
    // before "b" gives "a.b".
    if (!path_.empty() && path_.front() != '[') {
        next.push_back('.');
    }
    next.append(path_);
    path_ = std::move(next);
}

void ReadFailure::PrependIndex(std::size_t index) {
    // Index 0 before "id" gives "[0].id", and index 1 before "[0]" gives "[1][0]".
    std::string next(1, '[');
    next.append(std::to_string(index)).push_back(']');
    if (!path_.empty() && path_.front() != '[') {
        next.push_back('.');
    }
    next.append(path_);
    path_ = std::move(next);
}

std::string ReadFailure::Message() const {
    // A fault in the outermost value has no path, so the colon is left out too.
    if (path_.empty()) {
        return what_;
    }
    std::string message = path_;
    message.append(": ").append(what_);
    return message;
}

}  // namespace Korvell::Common::Json
