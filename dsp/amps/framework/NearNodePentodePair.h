#pragma once

#include "dsp/amps/framework/TabulatedKorenPentode.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// Two pentodes of one Koren law side by side in single precision, each of the law's three factors read
// from the quadratic about the nearest of evenly spaced nodes (its value, slope and curvature there): one
// load gives value and slope, two multiply-adds the value and one the slope, the index one multiply-add
// and a convert, with no search. The quadratic's error is an eighth of the
// node spacing's cube times the factor's third derivative, far below the single precision the pair is
// solved in over the stages' working range; the combination into currents and gradients is the law's own.
class NearNodePentodePair
{
public:
    NearNodePentodePair(const TabulatedKorenPentode& law, double kg1);

    // Tube A then tube B at (plate, grid, screen) in `ports`; false (nothing written) when a tube is cut off
    // or a read falls outside its table, where the owner reads the law itself.
    [[gnu::always_inline]] bool current(const std::array<float, 6>& ports, std::array<float, 2>& f,
                                        std::array<std::array<float, 3>, 2>& gradient) const
    {
        using Lanes = TabulatedKorenPentode::Lanes;
        using Indices = int __attribute__((vector_size(32)));
        const float pA = ports[0], gA = ports[1], sA = ports[2], pB = ports[3], gB = ports[4], sB = ports[5];
        if (!(pA > 0.0f && sA > 0.0f && pB > 0.0f && sB > 0.0f)) return false;
        const float inverseA = 1.0f / sA, inverseB = 1.0f / sB;
        const float xA = gA * inverseA, xB = gB * inverseB;
        // Lanes: grid ratio, screen, plate, the grid ratio again (filler), then the same for tube B.
        const Lanes x{xA, sA, pA, xA, xB, sB, pB, xB};
        const Lanes position = x * inverseStep - offset;
        if (!TabulatedKorenPentode::allInside((position >= 0.0f) & (position < end))) return false;
        const Indices k = __builtin_convertvector(position + 0.5f, Indices);
        const Lanes d = position - __builtin_convertvector(k, Lanes);
        Lanes r0, r1, r2;
        TabulatedKorenPentode::joined(grid[size_t(k[0])], grid[size_t(k[4])], r0);
        TabulatedKorenPentode::joined(screen[size_t(k[1])], screen[size_t(k[5])], r1);
        TabulatedKorenPentode::joined(plate[size_t(k[2])], plate[size_t(k[6])], r2);
        // The filler lanes read the grid ratio's nodes again.
        Lanes c0, c1, c2, c3;
        TabulatedKorenPentode::transposed(r0, r1, r2, r0, c0, c1, c2, c3);
        const Lanes value = c0 + d * (c1 + d * c2);
        const Lanes slope = c3 + d * c2 * twiceInverseStep;
        combine(value, slope, 0, xA * inverseA, inverseA, f[0], gradient[0]);
        combine(value, slope, 4, xB * inverseB, inverseB, f[1], gradient[1]);
        return true;
    }

private:
    // A tube's current and gradient from its factors' values and slopes in lanes first (grid), first + 1
    // (screen) and first + 2 (plate), the law's combination grouped so that no product waits on more than
    // two others: scale sv gv pv, scale sv gv ps, scale sv gs pv / s, scale pv (ss gv - sv gs g / s^2).
    [[gnu::always_inline]] void combine(const TabulatedKorenPentode::Lanes& value,
                                        const TabulatedKorenPentode::Lanes& slope, int first,
                                        float xOverScreen, float inverseScreen, float& f,
                                        std::array<float, 3>& gradient) const
    {
        const float gv = value[first], sv = value[first + 1], pv = value[first + 2];
        const float gs = slope[first], ss = slope[first + 1], ps = slope[first + 2];
        const float withScreen = scale * sv, screenGrid = sv * gs, withPlate = scale * pv;
        f = withScreen * (gv * pv);
        gradient[0] = withScreen * (gv * ps);
        gradient[1] = screenGrid * (withPlate * inverseScreen);
        gradient[2] = withPlate * (ss * gv - screenGrid * xOverScreen);
    }

    static constexpr int gridIntervals = 2048, screenIntervals = 1024, plateIntervals = 8192;
    // A node's value, its slope and curvature in the node spacing (f, h f', h^2 f'' / 2) and its slope in
    // the variable itself (f').
    using Node = std::array<float, 4>;

    const TabulatedKorenPentode& law;
    float scale; // the law's 2 / kg1
    TabulatedKorenPentode::Lanes offset, inverseStep, twiceInverseStep, end;
    std::array<Node, gridIntervals + 1> grid;
    std::array<Node, screenIntervals + 1> screen;
    std::array<Node, plateIntervals + 1> plate;
};

} // namespace QN::ZRB::FX::VN3
