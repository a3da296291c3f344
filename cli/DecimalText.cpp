#include "DecimalText.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <regex>
#include <string>

namespace vortane {

namespace {

// Digits with an optional sign, decimal point and exponent; at least one digit before the
// exponent. Checked first so that strtold's other forms (hex, nan, inf, leading blanks) never
// get through.
const std::regex& DecimalSyntax()
{
    static const std::regex syntax(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
    return syntax;
}

// The "C" locale, whose decimal point is always '.', independent of the user's settings.
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

std::optional<Real> ParseDecimal(std::string_view text)
{
    const std::string string(text);
    if (!std::regex_match(string, DecimalSyntax())) {
        return std::nullopt;
    }
    char* end = nullptr;
    const Real value = strtold_l(string.c_str(), &end, CLocale());
    if (end != string.c_str() + string.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<DecimalPair> ParseDecimalPair(std::string_view text)
{
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const auto x = ParseDecimal(text.substr(0, comma));
    const auto y = ParseDecimal(text.substr(comma + 1));
    if (!x || !y) {
        return std::nullopt;
    }
    return DecimalPair{*x, *y};
}

}  // namespace vortane
