#pragma once

#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <optional>
#include <string_view>

namespace Korvell::Common::Json {

// Customisation point: how an enum field is written and read. Left unspecialised, an enum
// is its integer on the wire. Specialise to write it as text:
//
//     template <> struct EnumText<Side> {
//         static std::string_view ToText(Side s);
//         static std::optional<Side> FromText(std::string_view text);  // nullopt: unknown
//     };
//
// A field of such an enum still accepts an integer when reading.
template <class E>
struct EnumText {};

// For enums described with BOOST_DESCRIBE_ENUM whose wire texts are the enumerator names
// exactly: `template <> struct EnumText<Side> : DescribedEnumText<Side> {};`
template <class E>
struct DescribedEnumText {
    static std::string_view ToText(E value) {
        std::string_view name;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
            if (name.empty() && d.value == value) {
                name = d.name;
            }
        });
        return name;
    }
    static std::optional<E> FromText(std::string_view text) {
        std::optional<E> found;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
            if (!found && text == d.name) {
                found = d.value;
            }
        });
        return found;
    }
};

}  // namespace Korvell::Common::Json
