#pragma once

#include "dsp/amps/framework/Calder57PowerStage.h"
#include "dsp/amps/framework/NearNodePentodePair.h"
#include "dsp/amps/framework/TabulatedKorenPentode.h"

#include <type_traits>

namespace QN::ZRB::FX::VN3
{

// The two pentodes of the push-pull '57-family power stages, each on its plate, grid and screen port
// rows (tube A: rows 1, 2, 3 for column 1; tube B: rows 4, 5, 6 for column 3), by the Koren pentode law:
// zero unless plate and screen are positive; E = (screen / kp) ln(1 + exp(kp (1/8.7 + grid / screen))),
// current = (E^1.35 / 1460) 2 atan(plate / 12), with kp = 48. Its constants put both tubes of the
// stages' operating points at their listed idle currents.
TubeCurrents<7> pushPullPentodes(const std::array<double, 7>& v);

// The tables of that law, and its pair read from nearest nodes.
extern const TabulatedKorenPentode pushPullPentodeTables;
extern const NearNodePentodePair pushPullPentodePair;

// The same law read from its tables, in double or single precision (in single precision both tubes
// side by side from the nearest nodes where both conduct within the tables).
template <typename Real>
[[gnu::always_inline]] inline TubeCurrents<7, Real> tabulatedPushPullPentodes(const std::array<Real, 7>& v)
{
    Real fA = 0, fB = 0;
    std::array<Real, 3> a{}, b{};
    bool paired = false;
    if constexpr (std::is_same_v<Real, float>)
    {
        std::array<float, 2> f;
        std::array<std::array<float, 3>, 2> gradient;
        paired = pushPullPentodePair.current({v[1], v[2], v[3], v[4], v[5], v[6]}, f, gradient);
        if (paired)
        {
            fA = f[0];
            fB = f[1];
            a = gradient[0];
            b = gradient[1];
        }
    }
    if (!paired)
    {
        pushPullPentodeTables.current(v[1], v[2], v[3], fA, a);
        pushPullPentodeTables.current(v[4], v[5], v[6], fB, b);
    }
    return {{fA, fB}, {{{0, a[0], a[1], a[2], 0, 0, 0}, {0, 0, 0, 0, b[0], b[1], b[2]}}}};
}

// The tube law of the push-pull power stage members.
struct Calder57PushPullTubes
{
    // The port rows each tube's law reads: plate, grid, screen.
    static constexpr std::array<std::array<int, 3>, 2> lawRows{{{1, 2, 3}, {4, 5, 6}}};
    static TubeCurrents<7> tubes(const std::array<double, 7>& v) { return pushPullPentodes(v); }
    template <typename Real>
    [[gnu::always_inline]] static TubeCurrents<7, Real> tabulatedTubes(const std::array<Real, 7>& v)
    {
        return tabulatedPushPullPentodes(v);
    }
};

} // namespace QN::ZRB::FX::VN3
