#pragma once

// Generic JSON reader and writer for plain record structs.
//
// A record is a struct described once with Boost.Describe:
//
//     struct Seat { std::string playerName; int32_t playerIndex = 0; };
//     BOOST_DESCRIBE_STRUCT(Seat, (), (playerName, playerIndex))
//     struct SeatsData : BaseModel { std::vector<Seat> seats; };
//     BOOST_DESCRIBE_STRUCT(SeatsData, (BaseModel), (seats))
//
// Keys are the member names. A member whose wire key is not a C++ identifier is named
// with one trailing underscore (`class_` -> "class") or one leading underscore before a
// digit (`_8ball` -> "8ball"); the underscore is not part of the key.
//
// Field types: std::string, bool, every integer type, float, double, enums (written as
// their integer; specialise EnumText<E> to write them as text, see EnumText.h; a value
// that has no text is written as its integer),
// std::optional<T>, std::vector<T>, std::map<std::string, T>, nested described records,
// and boost::json::value for free-form parts (include <boost/json/value.hpp> where such
// a record is declared).
//
// Writer (Write): compact, every field in declaration order with inherited fields first
// (bases in the order they are described); an empty optional is written as the type's
// empty value ("", 0, false, {} for records and maps, [] for lists, null for a value).
// General writer (WriteGeneral): the same, but an empty optional is written as null.
// Floats are written in their shortest round-trip form, integral values without a
// fraction or exponent (2 as 2, 2.5 as 2.5, 100000 as 100000).
//
// Reader (Read, ReadInto, FromValue): unknown keys are ignored, missing keys and null
// values keep the field's current (default) value (null empties an optional); numbers
// and booleans are accepted bare or quoted ("12", "true"); a bare number or boolean is
// accepted into a text field; integers must be integral and fit the declared type, floats
// must fit a 32-bit float where declared. Input that is not JSON, nests deeper than
// kMaxDepth, or has the wrong shape is an error naming the path ("players[1].pawns[0].id:
// expected an integer, got text \"x\""). No exception leaves Read/ReadInto/FromValue;
// ReadOrThrow throws JsonReadException for callers that want it. On error, ReadInto leaves
// its target unchanged.
//
// Thread: all functions are reentrant; they share no state.

#include <boost/describe/bases.hpp>
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/json/fwd.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/json/EnumText.h"
#include "common/json/JsonDocument.h"
#include "common/json/JsonReadException.h"
#include "common/json/JsonValueReader.h"
#include "common/json/JsonWriter.h"

namespace Korvell::Common::Json {

struct ReadError {
    std::string message;
};

// Deepest nesting of arrays and objects the reader accepts.
inline constexpr std::size_t kMaxDepth = JsonDocument::kMaxDepth;

namespace Detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
inline constexpr bool kIsRecord =
    boost::describe::has_describe_members<T>::value || boost::describe::has_describe_bases<T>::value;

template <class T>
inline constexpr bool kIsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <class E>
concept TextEnum = std::is_enum_v<E> && requires(E e, std::string_view s) {
    { EnumText<E>::ToText(e) } -> std::convertible_to<std::string_view>;
    { EnumText<E>::FromText(s) } -> std::same_as<std::optional<E>>;
};

// Wire key of a member name: one trailing '_' dropped, one leading '_' before a digit dropped.
constexpr std::string_view WireKey(std::string_view name) {
    if (name.size() > 1 && name.back() == '_') {
        name.remove_suffix(1);
    }
    if (name.size() > 1 && name.front() == '_' && name[1] >= '0' && name[1] <= '9') {
        name.remove_prefix(1);
    }
    return name;
}

// ---------------------------------------------------------------- writing

template <class T>
void WriteAny(JsonWriter& w, const T& v);

template <class T>
void WriteEmpty(JsonWriter& w) {
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        w.String("");
    } else if constexpr (std::is_same_v<T, bool>) {
        w.Bool(false);
    } else if constexpr (kIsInteger<T> || std::is_floating_point_v<T>) {
        w.Int(0);
    } else if constexpr (std::is_enum_v<T>) {
        WriteAny(w, T{});
    } else if constexpr (IsOptional<T>::value) {
        WriteEmpty<typename T::value_type>(w);
    } else if constexpr (IsVector<T>::value) {
        w.BeginArray();
        w.EndArray();
    } else if constexpr (IsStringMap<T>::value || kIsRecord<T>) {
        w.BeginObject();
        w.EndObject();
    } else {
        w.Null();
    }
}

template <class T>
void WriteMembers(JsonWriter& w, const T& record) {
    boost::mp11::mp_for_each<boost::describe::describe_bases<T, boost::describe::mod_public>>([&](auto base) {
        using Base = typename decltype(base)::type;
        WriteMembers<Base>(w, static_cast<const Base&>(record));
    });
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
        [&](auto member) {
            w.Key(WireKey(member.name));
            WriteAny(w, record.*member.pointer);
        });
}

template <class T>
void WriteAny(JsonWriter& w, const T& v) {
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        w.String(v);
    } else if constexpr (std::is_same_v<T, const char*>) {
        w.String(v ? std::string_view(v) : std::string_view());
    } else if constexpr (std::is_same_v<T, bool>) {
        w.Bool(v);
    } else if constexpr (kIsInteger<T> && std::is_signed_v<T>) {
        w.Int(static_cast<std::int64_t>(v));
    } else if constexpr (kIsInteger<T>) {
        w.UInt(static_cast<std::uint64_t>(v));
    } else if constexpr (std::is_same_v<T, float>) {
        w.Float(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        w.Double(static_cast<double>(v));
    } else if constexpr (TextEnum<T>) {
        const std::string_view text = EnumText<T>::ToText(v);
        if (text.empty()) {  // a value without a name (read from an integer) stays an integer
            WriteAny(w, static_cast<std::underlying_type_t<T>>(v));
        } else {
            w.String(text);
        }
    } else if constexpr (std::is_enum_v<T>) {
        WriteAny(w, static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (IsOptional<T>::value) {
        if (v.has_value()) {
            WriteAny(w, *v);
        } else if (w.IsGeneral()) {
            w.Null();
        } else {
            WriteEmpty<typename T::value_type>(w);
        }
    } else if constexpr (IsVector<T>::value) {
        w.BeginArray();
        for (const auto& item : v) {
            WriteAny(w, static_cast<const typename T::value_type&>(item));
        }
        w.EndArray();
    } else if constexpr (IsStringMap<T>::value) {
        w.BeginObject();
        for (const auto& [key, item] : v) {
            w.Key(key);
            WriteAny(w, item);
        }
        w.EndObject();
    } else if constexpr (std::is_same_v<T, boost::json::value>) {
        w.Value(v);
    } else if constexpr (kIsRecord<T>) {
        w.BeginObject();
        WriteMembers(w, v);
        w.EndObject();
    } else {
        static_assert(sizeof(T) == 0,
                      "type cannot be written as JSON: describe it with BOOST_DESCRIBE_STRUCT");
    }
}

// ---------------------------------------------------------------- reading

using V = boost::json::value;
using R = JsonValueReader;

template <class T>
bool ReadAny(const V& v, T& out, ReadFailure& fail);

template <class T>
bool ReadMembers(const V& object, T& out, ReadFailure& fail) {
    bool ok = true;
    boost::mp11::mp_for_each<boost::describe::describe_bases<T, boost::describe::mod_public>>([&](auto base) {
        using Base = typename decltype(base)::type;
        ok = ok && ReadMembers<Base>(object, static_cast<Base&>(out), fail);
    });
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
        [&](auto member) {
            if (!ok) {
                return;
            }
            const std::string_view key = WireKey(member.name);
            if (const V* field = R::Find(object, key)) {
                if (!ReadAny(*field, out.*member.pointer, fail)) {
                    fail.PrependKey(key);
                    ok = false;
                }
            }
        });
    return ok;
}

template <class T>
bool ReadInteger(const V& v, T& out, ReadFailure& fail) {
    if constexpr (std::is_signed_v<T>) {
        std::int64_t n = 0;
        if (!R::ReadInt64(v, n, fail)) {
            return false;
        }
        if (n < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            n > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
            fail.OutOfRange(v, sizeof(T) * 8, true);
            return false;
        }
        out = static_cast<T>(n);
    } else {
        std::uint64_t n = 0;
        if (!R::ReadUInt64(v, n, fail)) {
            return false;
        }
        if (n > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            fail.OutOfRange(v, sizeof(T) * 8, false);
            return false;
        }
        out = static_cast<T>(n);
    }
    return true;
}

template <class T>
bool ReadAny(const V& v, T& out, ReadFailure& fail) {
    if constexpr (IsOptional<T>::value) {
        if (R::IsNull(v)) {
            out.reset();
            return true;
        }
        typename T::value_type item = out.has_value() ? std::move(*out) : typename T::value_type{};
        if (!ReadAny(v, item, fail)) {
            return false;
        }
        out = std::move(item);
        return true;
    } else {
        if (R::IsNull(v)) {
            if constexpr (std::is_same_v<T, boost::json::value>) {
                R::Assign(out, v);
            }
            return true;  // null keeps the default
        }
        if constexpr (std::is_same_v<T, std::string>) {
            return R::ReadText(v, out, fail);
        } else if constexpr (std::is_same_v<T, bool>) {
            return R::ReadBool(v, out, fail);
        } else if constexpr (kIsInteger<T>) {
            return ReadInteger(v, out, fail);
        } else if constexpr (std::is_same_v<T, float>) {
            return R::ReadFloat(v, out, fail);
        } else if constexpr (std::is_floating_point_v<T>) {
            double d = 0;
            if (!R::ReadDouble(v, d, fail)) {
                return false;
            }
            out = static_cast<T>(d);
            return true;
        } else if constexpr (std::is_enum_v<T>) {
            if constexpr (TextEnum<T>) {
                if (R::IsString(v)) {
                    if (auto e = EnumText<T>::FromText(R::Text(v))) {
                        out = *e;
                        return true;
                    }
                    fail.Unexpected(v, "a known name");
                    return false;
                }
            }
            std::underlying_type_t<T> n{};
            if (!ReadInteger(v, n, fail)) {
                return false;
            }
            out = static_cast<T>(n);
            return true;
        } else if constexpr (IsVector<T>::value) {
            if (!R::IsArray(v)) {
                fail.Unexpected(v, "an array");
                return false;
            }
            const std::size_t size = R::Size(v);
            T items;
            items.reserve(size);
            for (std::size_t i = 0; i < size; ++i) {
                typename T::value_type item{};
                if (!ReadAny(R::At(v, i), item, fail)) {
                    fail.PrependIndex(i);
                    return false;
                }
                items.push_back(std::move(item));
            }
            out = std::move(items);
            return true;
        } else if constexpr (IsStringMap<T>::value) {
            if (!R::IsObject(v)) {
                fail.Unexpected(v, "an object");
                return false;
            }
            const std::size_t size = R::Size(v);
            T items;
            for (std::size_t i = 0; i < size; ++i) {
                typename T::mapped_type item{};
                const std::string_view key = R::KeyAt(v, i);
                if (!ReadAny(R::At(v, i), item, fail)) {
                    fail.PrependKey(key);
                    return false;
                }
                items.insert_or_assign(std::string(key), std::move(item));
            }
            out = std::move(items);
            return true;
        } else if constexpr (std::is_same_v<T, boost::json::value>) {
            R::Assign(out, v);
            return true;
        } else if constexpr (kIsRecord<T>) {
            if (!R::IsObject(v)) {
                fail.Unexpected(v, "an object");
                return false;
            }
            return ReadMembers(v, out, fail);
        } else {
            static_assert(sizeof(T) == 0,
                          "type cannot be read from JSON: describe it with BOOST_DESCRIBE_STRUCT");
            return false;
        }
    }
}

template <class T>
bool ReadTop(const V& root, T& out, std::string* error) {
    ReadFailure fail;
    if constexpr (kIsRecord<T> || IsStringMap<T>::value) {
        if (!R::IsObject(root)) {
            fail.Unexpected(root, "an object");
            if (error) {
                *error = fail.Message();
            }
            return false;
        }
    }
    try {
        T staged = out;
        if (!ReadAny(root, staged, fail)) {
            if (error) {
                *error = fail.Message();
            }
            return false;
        }
        out = std::move(staged);
        return true;
    } catch (const std::exception& e) {  // allocation failure, or a throwing EnumText
        if (error) {
            *error = std::string("cannot read: ") + e.what();
        }
        return false;
    }
}

}  // namespace Detail

// ---------------------------------------------------------------- public API

// Compact JSON of `record`; empty optionals as their type's empty value.
template <class T>
std::string Write(const T& record) {
    JsonWriter w(JsonWriter::Mode::Plain);
    Detail::WriteAny(w, record);
    return w.Take();
}

// Compact JSON of `record`; empty optionals as null.
template <class T>
std::string WriteGeneral(const T& record) {
    JsonWriter w(JsonWriter::Mode::General);
    Detail::WriteAny(w, record);
    return w.Take();
}

// As Write, indented by two spaces per level (for text forms shown to people).
template <class T>
std::string WriteIndented(const T& record) {
    JsonWriter w(JsonWriter::Mode::Plain, 2);
    Detail::WriteAny(w, record);
    return w.Take();
}

// The record as a JSON value (floats keep their shortest decimal form).
// Include <boost/json/value.hpp> to use these.
template <class T, class Value = boost::json::value>
Value ToValue(const T& record) {
    return JsonDocument::ParseTrusted(Write(record), static_cast<Value*>(nullptr));
}

template <class T, class Value = boost::json::value>
Value ToValueGeneral(const T& record) {
    return JsonDocument::ParseTrusted(WriteGeneral(record), static_cast<Value*>(nullptr));
}

// Reads an already parsed value into `out` (keeping its values for missing keys).
template <class T>
bool FromValueInto(const boost::json::value& value, T& out, std::string* error = nullptr) {
    return Detail::ReadTop(value, out, error);
}

template <class T>
std::optional<T> FromValue(const boost::json::value& value, std::string* error = nullptr) {
    T out{};
    if (!Detail::ReadTop(value, out, error)) {
        return std::nullopt;
    }
    return out;
}

// Parses `text` and reads it into `out`, keeping out's values for missing keys.
// Returns false with a message in *error when the text is not JSON or has the wrong shape;
// `out` is then unchanged.
template <class T>
bool ReadInto(std::string_view text, T& out, std::string* error = nullptr) {
    JsonDocument doc;
    if (!doc.Parse(text, error)) {
        return false;
    }
    return Detail::ReadTop(doc.Root(), out, error);
}

template <class T>
std::optional<T> Read(std::string_view text, std::string* error = nullptr) {
    T out{};
    if (!ReadInto(text, out, error)) {
        return std::nullopt;
    }
    return out;
}

template <class T>
std::optional<T> Read(std::string_view text, ReadError* error) {
    std::string message;
    std::optional<T> out = Read<T>(text, &message);
    if (!out && error) {
        error->message = std::move(message);
    }
    return out;
}

// As Read, but throws JsonReadException on error.
template <class T>
T ReadOrThrow(std::string_view text) {
    std::string message;
    std::optional<T> out = Read<T>(text, &message);
    if (!out) {
        throw JsonReadException(message);
    }
    return std::move(*out);
}

}  // namespace Korvell::Common::Json
