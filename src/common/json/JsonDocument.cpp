/*
 * Turns JSON text into a boost::json::value. ParseText runs the library's parser over the whole
 * text; the parser reports each element to PreciseHandler, which stacks the pieces and folds them
 * into one value. JsonDocument::Parse places that value in the document's own monotonic memory, so
 * it is valid only until the next Parse or the document's end. ParseTrusted uses the same path
 * with the default memory resource, so its result stands alone.
 */
#include "common/json/JsonDocument.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/error.hpp>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse_options.hpp>
#include <boost/json/value.hpp>
#include <boost/json/value_stack.hpp>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace Korvell::Common::Json {
namespace {

namespace json = boost::json;

json::parse_options Options() {
    json::parse_options options;
    options.max_depth = JsonDocument::kMaxDepth;
    return options;
}

// True for an empty text too. The four characters are the whitespace JSON allows, so Parse can
// report a blank body in plain words.
bool IsBlank(std::string_view text) {
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            return false;
        }
    }
    return true;
}

// Builds the value like Boost.JSON's own parser, except that fractional numbers are
// converted from their text with std::from_chars: correctly rounded, so a number this
// layer wrote reads back to the same double (the library's fast conversion can be one
// unit in the last place off for long mantissas).
struct PreciseHandler {
    static constexpr std::size_t max_object_size = json::object::max_size();
    static constexpr std::size_t max_array_size = json::array::max_size();
    static constexpr std::size_t max_key_size = json::string::max_size();
    static constexpr std::size_t max_string_size = json::string::max_size();

    // Children are pushed before their container, which then takes its count off the top. For
    // {"a":[1,2]} the calls are push_key a, push_int64 1, push_int64 2, push_array(2),
    // push_object(1).
    json::value_stack st;
    std::string number;  // parts of a number split by the parser (rare in one buffer)

    PreciseHandler(json::storage_ptr sp, unsigned char* buffer, std::size_t size)
        : st(std::move(sp), buffer, size) {}

    bool on_document_begin(json::error_code&) { return true; }
    bool on_document_end(json::error_code&) { return true; }
    bool on_object_begin(json::error_code&) { return true; }
    bool on_object_end(std::size_t n, json::error_code&) {
        st.push_object(n);
        return true;
    }
    bool on_array_begin(json::error_code&) { return true; }
    bool on_array_end(std::size_t n, json::error_code&) {
        st.push_array(n);
        return true;
    }
    // Partial text gathers on the stack, and the closing push_key or push_string joins it with the
    // last piece.
    bool on_key_part(json::string_view s, std::size_t, json::error_code&) {
        st.push_chars(s);
        return true;
    }
    bool on_key(json::string_view s, std::size_t, json::error_code&) {
        st.push_key(s);
        return true;
    }
    bool on_string_part(json::string_view s, std::size_t, json::error_code&) {
        st.push_chars(s);
        return true;
    }
    bool on_string(json::string_view s, std::size_t, json::error_code&) {
        st.push_string(s);
        return true;
    }
    bool on_number_part(json::string_view s, json::error_code&) {
        number.append(s.data(), s.size());
        return true;
    }
    bool on_int64(std::int64_t i, json::string_view, json::error_code&) {
        // The integer arrives already converted, so any collected text is dropped; left in place,
        // it would be prefixed to the next fractional number.
        number.clear();
        st.push_int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, json::string_view, json::error_code&) {
        number.clear();
        st.push_uint64(u);
        return true;
    }
    // Here s is only the last piece if the number was split: "12." collected earlier and "5" now
    // are joined to "12.5" before converting. The library's value d is kept when from_chars fails,
    // stops early or gives a non-finite result, as with 1e400, which is out of range for a double.
    bool on_double(double d, json::string_view s, json::error_code&) {
        const char* first = s.data();
        const char* last = s.data() + s.size();
        if (!number.empty()) {
            number.append(s.data(), s.size());
            first = number.data();
            last = number.data() + number.size();
        }
        double exact = 0;
        const auto result = std::from_chars(first, last, exact);
        st.push_double(result.ec == std::errc() && result.ptr == last && std::isfinite(exact) ? exact : d);
        number.clear();
        return true;
    }
    bool on_bool(bool b, json::error_code&) {
        st.push_bool(b);
        return true;
    }
    bool on_null(json::error_code&) {
        st.push_null();
        return true;
    }
    bool on_comment_part(json::string_view, json::error_code&) { return true; }
    bool on_comment(json::string_view, json::error_code&) { return true; }
};

// Parses all of `text` into a value allocated from `sp`; ec says why not.
json::value ParseText(std::string_view text, json::storage_ptr sp, json::error_code& ec) {
    unsigned char temp[1024];
    json::basic_parser<PreciseHandler> parser(Options(), json::storage_ptr(), temp, sizeof temp);
    // Sets where the finished value is allocated, and must come before parsing starts. The temp
    // buffer holds only the stack's working data.
    parser.handler().st.reset(std::move(sp));
    // The false says no more text will follow, so an unfinished value such as "[1," is an error
    // here instead of a wait for more input.
    const std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
    // The parser stops after the first complete value: for "1 2" it leaves the 2 unread, which is
    // turned into an error.
    if (!ec && used < text.size()) {
        ec = json::error::extra_data;
    }
    if (ec) {
        return nullptr;
    }
    return parser.handler().st.release();
}

}  // namespace

// Member order matters: root is destroyed first, while the resource and buffer holding its data
// still exist.
struct JsonDocument::Impl {
    // Small bodies (most messages) are parsed without touching the heap.
    unsigned char buffer[4096];
    boost::json::monotonic_resource resource{buffer, sizeof buffer};
    std::optional<boost::json::value> root;  // allocated from `resource`
};

JsonDocument::JsonDocument() : impl_(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
JsonDocument::~JsonDocument() = default;

bool JsonDocument::Parse(std::string_view text, std::string* error) {
    // The old value must go before its memory is released, since release frees the extra blocks
    // and makes the buffer reusable. Clearing it first also leaves every failure path below with
    // an empty root.
    impl_->root.reset();
    impl_->resource.release();
    if (IsBlank(text)) {
        if (error) {
            *error = "not JSON: the text is empty";
        }
        return false;
    }
    boost::system::error_code ec;
    try {
        boost::json::value parsed = ParseText(text, boost::json::storage_ptr(&impl_->resource), ec);
        if (!ec) {
            impl_->root.emplace(std::move(parsed));  // the move keeps the monotonic storage
        }
    } catch (const std::exception& e) {  // allocation failure only
        if (error) {
            *error = std::string("not JSON: ") + e.what();
        }
        return false;
    }
    if (ec) {
        if (error) {
            *error = "not JSON: " + ec.message();
        }
        return false;
    }
    return true;
}

// The shared null stands in before the first Parse and after a failed one, so the returned
// reference always has an object behind it.
const boost::json::value& JsonDocument::Root() const {
    static const boost::json::value kNull;
    return impl_->root ? *impl_->root : kNull;
}

boost::json::value JsonDocument::ParseTrusted(std::string_view text, boost::json::value*) {
    boost::system::error_code ec;
    try {
        // The error code is dropped, so callers cannot tell invalid text from a literal null.
        return ParseText(text, {}, ec);
    } catch (const std::exception&) {  // allocation failure only
        return nullptr;
    }
}

}  // namespace Korvell::Common::Json
