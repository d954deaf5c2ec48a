/*
 * Compares and lowercases text byte by byte with plain range checks, so the locale plays no part
 * and non-ASCII bytes pass through unchanged.
 */
#include "common/extensions/StringExtensions.h"

namespace Korvell::Common {
namespace {

char Fold(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

bool StringExtensions::IsEqualsIgnoreCase(std::string_view str, std::string_view str1) {
    // Folding keeps the length, so texts of different size cannot match; this also keeps str1[i]
    // in range below.
    if (str.size() != str1.size()) {
        return false;
    }
    for (std::size_t i = 0; i < str.size(); ++i) {
        if (Fold(str[i]) != Fold(str1[i])) {
            return false;
        }
    }
    return true;
}

std::string StringExtensions::ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

bool StringExtensions::IsEqualsIgnoreCase(const std::string* str, const std::string* str1) {
    if (str == nullptr || str1 == nullptr) {
        // At least one pointer is null here, so they are equal only when both are.
        return str == str1;
    }
    return IsEqualsIgnoreCase(std::string_view(*str), std::string_view(*str1));
}

}  // namespace Korvell::Common
