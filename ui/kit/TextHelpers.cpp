/*
 * Plain text functions without shared state. `nextSequentialName` reads numbers through
 * `digitsAt`, and `lastItemWithSeparator` takes the final piece of `splitAtSeparator`.
 */
#include "ui/kit/TextHelpers.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cctype>

namespace
{
// The number of the digits at `at`, or nothing when no digit is there.
std::optional<long long> digitsAt(const std::string& text, size_t at)
{
    size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0)
        ++end;
    if (end == at) return std::nullopt;
    // A run too long to hold counts as the largest number there is.
    if (end - at > 18) return std::numeric_limits<long long>::max() - 1;
    // At most 18 digits get here, which a `long long` can hold, so `stoll` does not throw.
    return std::stoll(text.substr(at, end - at));
}
} // namespace

std::string nextSequentialName(const std::vector<std::string>& names, const std::string& prefix)
{
    long long greatest = 0;
    // Every occurrence of the prefix in a name counts, overlapping ones included, since the search
    // resumes one character on.
    for (const std::string& name : names)
        for (size_t at = name.find(prefix); at != std::string::npos; at = name.find(prefix, at + 1))
            greatest = std::max(greatest, digitsAt(name, at + prefix.size()).value_or(0));
    // The cap in `digitsAt` is one below the type's maximum, so this addition cannot overflow.
    return prefix + std::to_string(greatest + 1);
}

std::vector<std::string> splitAtSeparator(const std::string& text, const std::string& separator)
{
    // An empty separator would be found at `start` each time without moving it on, and the loop
    // would not end.
    if (separator.empty()) return {text};
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start))
    {
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    // The rest is added even when empty, so "a,b," gives "a", "b" and "", and the result has at
    // least one piece, which `lastItemWithSeparator` needs.
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string lastItemWithSeparator(const std::string& text, const std::string& separator)
{
    return splitAtSeparator(text, separator).back();
}

int numericCompare(const std::string& a, const std::string& b)
{
    return juce::String(a).compareNatural(juce::String(b), true);
}

bool isNullOrEmpty(const std::optional<std::string>& text)
{
    return !text || text->empty();
}

bool isNotEmpty(const std::optional<std::string>& text)
{
    return text && !text->empty();
}
