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

// The currents and gradients of the two tubes at their port rows.
template <typename Real>
[[gnu::always_inline]] inline TubeCurrents<7, Real> pushPullPentodeCurrents(const std::array<Real, 2>& f,
                                                                            const std::array<Real, 3>& a,
                                                                            const std::array<Real, 3>& b)
{
    return {f, {{{0, a[0], a[1], a[2], 0, 0, 0}, {0, 0, 0, 0, b[0], b[1], b[2]}}}};
}

// The same law read from its tables in single precision, the port voltages in lanes 0 to 6: both tubes
// side by side from the nearest nodes where both conduct within the tables.
[[gnu::always_inline]] inline TubeCurrents<7, float>
tabulatedPushPullPentodes(const NearNodePentodePair::Lanes& v)
{
    std::array<float, 2> f{};
    std::array<std::array<float, 3>, 2> gradient{};
    if (!pushPullPentodePair.current(v, f, gradient)) [[unlikely]]
    {
        pushPullPentodeTables.current(v[1], v[2], v[3], f[0], gradient[0]);
        pushPullPentodeTables.current(v[4], v[5], v[6], f[1], gradient[1]);
    }
    return pushPullPentodeCurrents(f, gradient[0], gradient[1]);
}

// The same in double or single precision.
template <typename Real>
[[gnu::always_inline]] inline TubeCurrents<7, Real> tabulatedPushPullPentodes(const std::array<Real, 7>& v)
{
    if constexpr (std::is_same_v<Real, float>)
        return tabulatedPushPullPentodes(
            NearNodePentodePair::Lanes{v[0], v[1], v[2], v[3], v[4], v[5], v[6], 0.0f});
    else
    {
        std::array<Real, 2> f{};
        std::array<Real, 3> a{}, b{};
        pushPullPentodeTables.current(v[1], v[2], v[3], f[0], a);
        pushPullPentodeTables.current(v[4], v[5], v[6], f[1], b);
        return pushPullPentodeCurrents(f, a, b);
    }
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
    [[gnu::always_inline]] static TubeCurrents<7, float> tabulatedTubes(const NearNodePentodePair::Lanes& v)
    {
        return tabulatedPushPullPentodes(v);
    }
};

} // namespace QN::ZRB::FX::VN3
