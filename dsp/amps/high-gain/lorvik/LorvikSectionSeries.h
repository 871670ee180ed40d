#pragma once

#include "dsp/blocks/filters/ChunkedStateSpace.h"
#include "dsp/blocks/filters/FilterSection.h"

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <variant>

namespace QN::ZRB::FX::VN3
{

// Biquad sections in series run as one chunked state-space system, so that no sample waits on the one
// before. The system is built for the sections it is given and their designs at the time; the sections
// hold the states while no system holds them. Given other sections or designs, or before their states
// change, the system hands its state back to its sections, and the next run builds it again from them.
class LorvikSectionSeries
{
public:
    static constexpr int mostSections = 9;

    // Whether the system is built for these sections at their present designs.
    bool runs(std::span<TK::BiquadSection* const> given) const
    {
        if (int(given.size()) != count) return false;
        uint32_t differ = 0;
        for (size_t k = 0; k < given.size(); ++k)
            differ |= uint32_t(given[k] != sections[k]) | differ32(designOf(*given[k]), designs[k]);
        return differ == 0;
    }
    // The system built for these sections (at most mostSections) at their present designs, the state
    // handed back first.
    void build(std::span<TK::BiquadSection* const> sections);
    // samples[0..n) in place through the sections of the system built.
    void run(float* samples, int n);
    // Whether the system holds the state of any of the sections.
    bool holdsAny(std::span<TK::BiquadSection* const> sections) const;
    // The state back to the sections, now.
    void settle();

private:
    template <int N> using Chunks = TK::ChunkedStateSpace<N>;
    using System = std::variant<std::monostate, Chunks<2>, Chunks<4>, Chunks<6>, Chunks<8>, Chunks<10>,
                                Chunks<12>, Chunks<14>, Chunks<16>, Chunks<18>>;
    using Design = std::array<float, 5>; // b0, b1, b2, a1, a2
    static Design designOf(const TK::BiquadSection& f) { return {f.b[0], f.b[1], f.b[2], f.a[0], f.a[1]}; }
    // Not 0 when the designs differ in any bit.
    static uint32_t differ32(const Design& p, const Design& q)
    {
        uint32_t bits = 0;
        for (size_t k = 0; k < p.size(); ++k)
            bits |= std::bit_cast<uint32_t>(p[k]) ^ std::bit_cast<uint32_t>(q[k]);
        return bits;
    }

    // f(chunks) on the system built, if any.
    template <typename F> void withSystem(F&& f);

    int count = 0; // the sections of the system built, their designs then
    std::array<TK::BiquadSection*, mostSections> sections{};
    std::array<Design, mostSections> designs{};
    System system;
};

} // namespace QN::ZRB::FX::VN3
