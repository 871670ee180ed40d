#pragma once

#include "dsp/blocks/filters/ChunkedStateSpace.h"
#include "dsp/blocks/filters/FilterSection.h"

#include <array>
#include <cstdint>
#include <span>
#include <variant>

namespace QN::ZRB::FX::VN3
{

// A run of biquad sections in series that runs as one chunked state-space system of the sections running
// now, so that no sample waits on the one before. While no system is built the sections hold the states;
// when the sections that run change (a switch), or before their designs or states do, the system hands its
// state back to them, and the next run builds it again from them.
class LorvikSectionSeries
{
public:
    static constexpr int mostSections = 9;

    // The sections of the run, in order (at most mostSections); they stay where they are.
    void assign(std::span<TK::BiquadSection* const> sections);
    // samples[0..n) in place through the sections whose bits in `running` are set (bit k for section k).
    void run(uint32_t running, float* samples, int n);
    // The state back to the sections, now; the system is built again at the next run.
    void settle();

private:
    template <int N> using Chunks = TK::ChunkedStateSpace<N>;
    using System = std::variant<std::monostate, Chunks<2>, Chunks<4>, Chunks<6>, Chunks<8>, Chunks<10>,
                                Chunks<12>, Chunks<14>, Chunks<16>, Chunks<18>>;

    void build(uint32_t running);
    // f(chunks, sections) on the system built, if any.
    template <typename F> void withSystem(F&& f);

    std::array<TK::BiquadSection*, mostSections> members{};
    int count = 0;
    System system;
    uint32_t built = 0;                                     // the sections the system runs, 0 for none
    std::array<TK::BiquadSection*, mostSections> running{}; // those of the system built, in order
};

} // namespace QN::ZRB::FX::VN3
