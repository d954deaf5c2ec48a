#pragma once

#include <boost/json/fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/json/ReadFailure.h"

namespace Korvell::Common::Json {

// The non-template steps of the record reader: looking into a parsed value and converting
// one scalar with the reader's lenient rules (numbers and booleans bare or quoted, numbers
// into text). Each Read* returns false and fills `fail` when the value does not fit.
class JsonValueReader {
  public:
    static bool IsNull(const boost::json::value& v);
    static bool IsString(const boost::json::value& v);
    static bool IsArray(const boost::json::value& v);
    static bool IsObject(const boost::json::value& v);

    // The text of a string value (empty for other kinds).
    static std::string_view Text(const boost::json::value& v);
    // Elements of an array or members of an object.
    static std::size_t Size(const boost::json::value& v);
    // The i-th array element or object member's value; i < Size(v).
    static const boost::json::value& At(const boost::json::value& v, std::size_t i);
    // The i-th object member's key; i < Size(v).
    static std::string_view KeyAt(const boost::json::value& v, std::size_t i);
    // The member under `key` of an object, or nullptr.
    static const boost::json::value* Find(const boost::json::value& object, std::string_view key);

    static void Assign(boost::json::value& out, const boost::json::value& v);

    static bool ReadText(const boost::json::value& v, std::string& out, ReadFailure& fail);
    static bool ReadBool(const boost::json::value& v, bool& out, ReadFailure& fail);
    static bool ReadInt64(const boost::json::value& v, std::int64_t& out, ReadFailure& fail);
    static bool ReadUInt64(const boost::json::value& v, std::uint64_t& out, ReadFailure& fail);
    static bool ReadDouble(const boost::json::value& v, double& out, ReadFailure& fail);
    static bool ReadFloat(const boost::json::value& v, float& out, ReadFailure& fail);
};

}  // namespace Korvell::Common::Json
