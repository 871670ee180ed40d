#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The 8000's Preamp control: a network of two zeros and two poles whose positions (rad/s) and gain move
// with the pot, known at a few pot positions and read from tables over the square root of the knob, and
// set into a biquad by the matched-z rule with its gain matched at 1 kHz.
class Brit8000PreampNetwork
{
public:
    enum Table
    {
        gain,
        zero1,
        zero2,
        pole1,
        pole2,
    };
    static constexpr int points = 999;

    // The five tables over [0.001, 0.999], each held at its ends: through their known points, in the
    // logarithm of their values.
    void build();
    void release();
    float read(Table t, float a) const { return tables[size_t(t)].lookup(a); }

    // The biquad at the Preamp knob's engine value x and rate fs. A zero or pole beyond pi fs is left
    // out (at z = 0).
    void design(TK::BiquadSection& section, float x, float fs) const;

private:
    std::array<TK::TransferCurveTable, 5> tables;
};

} // namespace QN::ZRB::FX::VN3
