#pragma once

#include <initializer_list>
#include <string>

// The editions of the application, each knowing its part of the gear catalogue.
enum class Edition
{
    full,
    acoustic,
    halden,
    tamber,
    quillom,
    varro,
    calder,
};

// The edition of an identifier (the last component of the bundle identifier): the first edition word
// found in it, in the order above after the full edition, decides; one with none is the full edition.
Edition editionOf(const std::string& identifier);

// A set of editions.
class Editions
{
public:
    constexpr Editions() = default;
    constexpr Editions(std::initializer_list<Edition> editions)
    {
        for (const Edition edition : editions)
            bits |= bit(edition);
    }

    constexpr bool contains(Edition edition) const { return (bits & bit(edition)) != 0; }
    constexpr void add(Edition edition) { bits |= bit(edition); }
    constexpr bool operator==(const Editions&) const = default;

private:
    static constexpr unsigned bit(Edition edition) { return 1u << unsigned(edition); }

    unsigned bits = 0;
};
