#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Korvell::Common::Json {

// Number <-> text conversions of the JSON layer, independent of the locale.
//
// Formatting: the shortest text that reads back to the same float/double; plain digits
// for magnitudes in [1e-6, 1e21) (2 -> "2", 2.5 -> "2.5", 100000 -> "100000"), exponent
// form outside it ("1e+21"). -0 is written "0"; NaN and infinities, which JSON cannot
// carry, are written "0".
// Parsing: the whole text (surrounding blanks allowed) must be one JSON-style number.
class NumberText {
  public:
    static void AppendFloat(std::string& out, float value);
    static void AppendDouble(std::string& out, double value);
    static std::string FormatFloat(float value);
    static std::string FormatDouble(double value);

    static bool ParseInt64(std::string_view text, std::int64_t& out);
    static bool ParseUInt64(std::string_view text, std::uint64_t& out);
    // Finite values only.
    static bool ParseDouble(std::string_view text, double& out);
};

}  // namespace Korvell::Common::Json
