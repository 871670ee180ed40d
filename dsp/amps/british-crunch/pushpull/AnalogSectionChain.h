#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"

#include <array>
#include <span>

namespace QN::ZRB::FX::VN3
{

// A first- or second-order analog section in ascending powers of s: (n0 + n1 s + n2 s^2) / (d0 + d1 s +
// d2 s^2); a first-order section has n2 = d2 = 0.
struct AnalogSection
{
    std::array<double, 3> n{}, d{};

    int order() const { return d[2] != 0.0 ? 2 : 1; }
};

// The sections in series as one continuous system of N states (the sum of their orders): each section in
// controllable form, fed by the output of the one before.
template <int N> ContinuousSystem<N> sectionsInSeries(std::span<const AnalogSection> sections)
{
    ContinuousSystem<N> s;
    s.d = 1.0;
    // Every earlier state reaches the running output through `c`, the input through `s.d`.
    std::array<double, N> c{};
    int at = 0;
    for (const AnalogSection& section : sections)
    {
        const int k = section.order();
        const double lead = section.d[size_t(k)];
        const double d0 = section.d[0] / lead, d1 = section.d[1] / lead;
        const double n0 = section.n[0] / lead, n1 = section.n[1] / lead, direct = section.n[size_t(k)] / lead;
        // The section's input, C·x + D·u of the chain so far, drives its last state.
        const int last = at + k - 1;
        for (int j = 0; j < at; ++j)
            s.a[size_t(last)][size_t(j)] = c[size_t(j)];
        s.b[size_t(last)] = s.d;
        if (k == 2)
        {
            s.a[size_t(at)][size_t(at + 1)] = 1.0;
            s.a[size_t(last)][size_t(at)] = -d0;
            s.a[size_t(last)][size_t(last)] = -d1;
        }
        else
            s.a[size_t(at)][size_t(at)] = -d0;
        // Output: direct times the input plus the section's own states.
        for (int j = 0; j < at; ++j)
            c[size_t(j)] *= direct;
        if (k == 2)
        {
            c[size_t(at)] = n0 - direct * d0;
            c[size_t(at + 1)] = n1 - direct * d1;
        }
        else
            c[size_t(at)] = n0 - direct * d0;
        s.d *= direct;
        at += k;
    }
    s.c = c;
    return s;
}

} // namespace QN::ZRB::FX::VN3
