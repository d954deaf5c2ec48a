#pragma once

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Korvell::Common::Json {

// Streams JSON tokens into a text: commas, key separators and (optionally) indentation are
// placed by the writer. Strings are escaped (quote, backslash and control characters);
// numbers use NumberText's shortest forms. The caller emits a well-formed sequence
// (a key before each object member). One thread at a time.
class JsonWriter {
  public:
    // Plain: the record writer. General: the same, but empty optionals are written as null
    // (the record templates ask IsGeneral()).
    enum class Mode { Plain, General };

    explicit JsonWriter(Mode mode, int indent = 0);

    bool IsGeneral() const { return mode_ == Mode::General; }

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);

    void String(std::string_view text);
    void Bool(bool value);
    void Int(std::int64_t value);
    void UInt(std::uint64_t value);
    void Float(float value);
    void Double(double value);
    void Null();
    // A whole parsed value, with this writer's number forms.
    void Value(const boost::json::value& value);

    // The text written so far; the writer is empty afterwards.
    std::string Take();

  private:
    void BeforeValue();
    void Close(char bracket);
    void NewLine(std::size_t depth);
    void AppendEscaped(std::string_view text);

    Mode mode_;
    int indent_;
    std::string out_;
    // One entry per open container: has it got an element yet?
    std::vector<unsigned char> nonEmpty_;
    bool afterKey_ = false;
};

}  // namespace Korvell::Common::Json
