/*
 * Builds JSON text token by token in one string. Values and keys first pass through BeforeValue,
 * which places commas and line breaks from two pieces of state: the flag afterKey_ and the stack
 * nonEmpty_, whose last entry belongs to the innermost open container. Begin calls push an entry
 * and Close pops it, so the caller must pair them; matching is not checked. Take hands over the
 * text and resets this state, so the writer can start again.
 */
#include "common/json/JsonWriter.h"

#include <boost/json/value.hpp>

#include <charconv>

#include "common/json/NumberText.h"

namespace Korvell::Common::Json {

// A negative indent counts as 0, which keeps NewLine's conversion to std::size_t from giving a
// huge count. With 0 there are no line breaks and no space after a colon.
JsonWriter::JsonWriter(Mode mode, int indent) : mode_(mode), indent_(indent < 0 ? 0 : indent) {
    out_.reserve(256);
}

void JsonWriter::NewLine(std::size_t depth) {
    out_.push_back('\n');
    out_.append(depth * static_cast<std::size_t>(indent_), ' ');
}

// For {"a":1,"b":2}, the key "a" finds the entry 0, sets it to 1 and gets no comma; the number 1
// only clears afterKey_; the key "b" finds 1 and gets the comma. A value outside any container
// gets nothing in front.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (nonEmpty_.empty()) {
        return;
    }
    if (nonEmpty_.back()) {
        out_.push_back(',');
    }
    nonEmpty_.back() = 1;
    if (indent_ > 0) {
        NewLine(nonEmpty_.size());
    }
}

void JsonWriter::Close(char bracket) {
    // Read before the pop discards the entry. An empty container closes on the same line, as {} or
    // []; otherwise the bracket goes on a new line at the parent's depth, so NewLine must run
    // after the pop.
    const bool hadElements = !nonEmpty_.empty() && nonEmpty_.back();
    if (!nonEmpty_.empty()) {
        nonEmpty_.pop_back();
    }
    if (hadElements && indent_ > 0) {
        NewLine(nonEmpty_.size());
    }
    out_.push_back(bracket);
}

void JsonWriter::BeginObject() {
    // The comma belongs to the enclosing container, so this must run before the new entry is
    // pushed.
    BeforeValue();
    out_.push_back('{');
    nonEmpty_.push_back(0);
}

void JsonWriter::EndObject() {
    Close('}');
}

void JsonWriter::BeginArray() {
    BeforeValue();
    out_.push_back('[');
    nonEmpty_.push_back(0);
}

void JsonWriter::EndArray() {
    Close(']');
}

void JsonWriter::Key(std::string_view key) {
    BeforeValue();
    AppendEscaped(key);
    out_.push_back(':');
    if (indent_ > 0) {
        out_.push_back(' ');
    }
    // Keeps the coming value from being treated as a new element, which would put a comma after
    // the colon.
    afterKey_ = true;
}

void JsonWriter::String(std::string_view text) {
    BeforeValue();
    AppendEscaped(text);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    out_.append(value ? "true" : "false");
}

void JsonWriter::Int(std::int64_t value) {
    BeforeValue();
    // The longest int64, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room.
    char buf[24];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, result.ptr);
}

void JsonWriter::UInt(std::uint64_t value) {
    BeforeValue();
    char buf[24];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, result.ptr);
}

void JsonWriter::Float(float value) {
    BeforeValue();
    // Stays a float: 0.1f is written as 0.1, but widened to double its shortest text would be
    // 0.10000000149011612.
    NumberText::AppendFloat(out_, value);
}

void JsonWriter::Double(double value) {
    BeforeValue();
    NumberText::AppendDouble(out_, value);
}

void JsonWriter::Null() {
    BeforeValue();
    out_.append("null");
}

// Calls itself for each element and member, so stack use grows with the nesting depth.
void JsonWriter::Value(const boost::json::value& value) {
    switch (value.kind()) {
        case boost::json::kind::null:
            Null();
            break;
        case boost::json::kind::bool_:
            Bool(value.get_bool());
            break;
        case boost::json::kind::int64:
            Int(value.get_int64());
            break;
        case boost::json::kind::uint64:
            UInt(value.get_uint64());
            break;
        case boost::json::kind::double_:
            Double(value.get_double());
            break;
        case boost::json::kind::string:
            String(std::string_view(value.get_string().data(), value.get_string().size()));
            break;
        case boost::json::kind::array:
            BeginArray();
            for (const boost::json::value& item : value.get_array()) {
                Value(item);
            }
            EndArray();
            break;
        case boost::json::kind::object:
            BeginObject();
            for (const auto& member : value.get_object()) {
                Key(std::string_view(member.key().data(), member.key().size()));
                Value(member.value());
            }
            EndObject();
            break;
    }
}

std::string JsonWriter::Take() {
    std::string text = std::move(out_);
    // A moved-from string has unspecified content, so it is cleared explicitly. Mode and indent
    // are kept.
    out_.clear();
    nonEmpty_.clear();
    afterKey_ = false;
    return text;
}

void JsonWriter::AppendEscaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_.push_back('"');
    std::size_t run = 0;  // start of the pending run of characters that need no escape
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so bytes from 0x80 up, as in UTF-8 text, compare above 0x20 and are copied
        // unchanged.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') {
            continue;
        }
        // In a"b the quote at index 1 flushes the a and sets run to 2; the b is written after the
        // loop.
        out_.append(text.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"':
                out_.append("\\\"");
                break;
            case '\\':
                out_.append("\\\\");
                break;
            case '\b':
                out_.append("\\b");
                break;
            case '\f':
                out_.append("\\f");
                break;
            case '\n':
                out_.append("\\n");
                break;
            case '\r':
                out_.append("\\r");
                break;
            case '\t':
                out_.append("\\t");
                break;
            default: {
                const char esc[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                out_.append(esc, sizeof esc);
                break;
            }
        }
    }
    out_.append(text.data() + run, text.size() - run);
    out_.push_back('"');
}

}  // namespace Korvell::Common::Json
