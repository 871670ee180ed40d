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

    using Lanes = TabulatedKorenPentode::Lanes;

    // Tube A then tube B at (plate, grid, screen) in `ports`; false (nothing written) when a tube is cut off
    // or a read falls outside its table, where the owner reads the law itself.
    [[gnu::always_inline]] bool current(const std::array<float, 6>& ports, std::array<float, 2>& f,
                                        std::array<std::array<float, 3>, 2>& gradient) const
    {
        return current(Lanes{0.0f, ports[0], ports[1], ports[2], ports[3], ports[4], ports[5], 0.0f}, f,
                       gradient);
    }

    // The same with tube A's (plate, grid, screen) in lanes 1, 2, 3 and tube B's in lanes 4, 5, 6 (the others
    // are not read), as an owner holds them in a vector: the grids over their screens and the screens'
    // reciprocals in one division, and the reads' lanes by shuffles.
    [[gnu::always_inline]] bool current(const Lanes& ports, std::array<float, 2>& f,
                                        std::array<std::array<float, 3>, 2>& gradient) const
    {
        using Indices = int __attribute__((vector_size(32)));
        const Lanes screens = __builtin_shufflevector(ports, ports, 3, 3, 3, 3, 6, 6, 6, 6);
        // Lanes: grid, screen, plate, filler, then the same for tube B; the grids over their screens, and
        // in the filler lanes the screens' reciprocals (inside the grid table's range wherever the screen
        // is inside its own, so that the filler's reads pass as the grid's).
        const Lanes ones{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
        const Lanes read = __builtin_shufflevector(ports, ones, 2, 3, 1, 8, 5, 6, 4, 8);
        const Lanes x = read / __builtin_shufflevector(screens, ones, 0, 9, 10, 3, 4, 13, 14, 7);
        // The position in node spacings half a spacing on, so that its truncation is the nearest node.
        const Lanes halfOn = x * inverseStep - halfBelow;
        // Plates and screens positive (the ratios' lanes pass), every read within its table.
        const Indices ratio{-1, 0, 0, -1, -1, 0, 0, -1};
        if (!TabulatedKorenPentode::allInside(((x > 0.0f) | ratio) & (halfOn >= 0.5f) &
                                              (halfOn < halfPastEnd)))
            return false;
        const Indices k = __builtin_convertvector(halfOn, Indices);
        const Lanes d = (halfOn - __builtin_convertvector(k, Lanes)) - 0.5f;
        // The nodes' byte offsets, scaled in the vector and read unsigned (no index is negative here).
        const Offsets at = Offsets(k) << 4u;
        Lanes r0, r1, r2;
        TabulatedKorenPentode::joined(node(grid, at[0]), node(grid, at[4]), r0);
        TabulatedKorenPentode::joined(node(screen, at[1]), node(screen, at[5]), r1);
        TabulatedKorenPentode::joined(node(plate, at[2]), node(plate, at[6]), r2);
        // The filler lanes read the grid ratio's nodes again.
        Lanes c0, c1, c2, c3;
        TabulatedKorenPentode::transposed(r0, r1, r2, r0, c0, c1, c2, c3);
        // The powers of d, which do not wait for the loads, taken first: the nodes then meet two
        // multiply-adds.
        const Lanes value = (c0 + d * c1) + (d * d) * c2;
        const Lanes slope = c3 + (d * twiceInverseStep) * c2;
        combine(value, slope, 0, x[0] * x[3], x[3], f[0], gradient[0]);
        combine(value, slope, 4, x[4] * x[7], x[7], f[1], gradient[1]);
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
    static_assert(sizeof(Node) == 16, "a node's byte offset is its index shifted by 4");
    using Offsets = unsigned __attribute__((vector_size(32)));

    // The node `offset` bytes into a table.
    template <size_t nodes>
    [[gnu::always_inline]] static const Node& node(const std::array<Node, nodes>& table, unsigned offset)
    {
        return *reinterpret_cast<const Node*>(reinterpret_cast<const char*>(table.data()) + offset);
    }

    const TabulatedKorenPentode& law;
    float scale; // the law's 2 / kg1
    // In node spacings: the first node's place less a half, and the last node's from the first plus a half.
    TabulatedKorenPentode::Lanes halfBelow, inverseStep, twiceInverseStep, halfPastEnd;
    std::array<Node, gridIntervals + 1> grid;
    std::array<Node, screenIntervals + 1> screen;
    std::array<Node, plateIntervals + 1> plate;
};

} // namespace QN::ZRB::FX::VN3
