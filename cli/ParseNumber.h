#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>

namespace cli
{

// The whole text as a number of type T: a decimal integer (no fraction, no
// exponent) or a finite floating-point value. Nothing when it does not parse or
// characters are left over.
template <class T> std::optional<T> parseNumber(std::string_view text)
{
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// A number of type T above 0 and at most `max` into `value`; false, leaving `value`, otherwise.
template <class T> bool parseInRange(std::string_view text, T max, T& value)
{
    const auto parsed = parseNumber<T>(text);
    if (!parsed || *parsed <= T(0) || *parsed > max) return false;
    value = *parsed;
    return true;
}

} // namespace cli
