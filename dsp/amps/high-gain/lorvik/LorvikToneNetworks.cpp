/*
 * Turns pot positions and switches into continuous state-space matrices for two tone networks. The
 * lead stack fills in a closed form, while the rhythm network lists its resistors and capacitors
 * and has them solved once for each of its two outputs. Neither discretises, so the caller has to
 * do that before audio runs.
 */
#include "dsp/amps/high-gain/lorvik/LorvikToneNetworks.h"

#include "dsp/blocks/filters/NodalNetwork.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3
{

ContinuousSystem<4> lorvikLeadToneStack(double t, double b, double m, bool trebleShift)
{
    // b is a factor of the divisor bq and of those in the third row, so a pot at 0 would divide by
    // zero.
    b = std::clamp(b, 0.001, 0.999);
    // The switch is a resistance, 1 ohm closed and 10 megohm open, so both positions keep the same
    // four states.
    const double s = trebleShift ? 1.0 : 1e7;
    const double q = 8.0 * m + 75.0;
    const double bq = 75.0 * b + 8.0 * b * m;
    ContinuousSystem<4> c;
    c.a[0][0] = (-80000.0 * s * m - 1.2e6 * s - 3.2e10 * m - 3e11) / (75.0 * s + 8.0 * s * m);
    c.a[0][1] = (80000.0 * m + 1.2e6) / q;
    c.a[0][2] = -1.2e6 / q;
    c.a[0][3] = 4e9 / s;
    c.a[1][0] = (200.0 * m + 3000.0) / q;
    c.a[1][1] = (-200.0 * b * m - 3000.0 * b - 320.0 * m - 3000.0) / bq;
    c.a[1][2] = (3000.0 * b + 320.0 * m + 3000.0) / bq;
    c.a[2][0] = -79787234040.0 / (1e8 * m + 9.375e8);
    c.a[2][1] = (1.595744681e11 * b + 17021276596.0 * m + 1.595744681e11) / (1.875e9 * b + 2e8 * b * m);
    c.a[2][2] = (-8.510638298e11 * b - 34042553190.0 * m - 3.191489362e11) / (3.75e9 * b + 4e8 * b * m);
    c.a[3][0] = 1333333333.0 / s;
    c.a[3][3] = -1333333333.0 / s;
    c.b = {1.2e6 / q, -3000.0 / q, 4255319149.0 / (2e6 * m + 1.875e7), 0.0};
    c.c = {(-5.0 * m * t - 3.0 * m - 75.0 * t) / q, (5.0 * m * t + 75.0 * t - 5.0 * m - 75.0) / q,
           (75.0 - 75.0 * t) / q, 0.0};
    // At t = 1 this is 1 and the output row is -1, 0, 0, 0, which gives v(in) - (v(in) - v(T)) =
    // v(T), the top of the treble pot.
    c.d = (8.0 * m + 75.0 * t) / q;
    return c;
}

void writeLorvikRhythmNetwork(TK::MultiOutputStateSpaceFilter<4, 1, 2>& network, const LorvikRhythmControls& c)
{
    // Nodes: 1 the input, 2 T, 3 W, 4 B, 5 N, 6 M, 7 G, 8 X, 9 Z, 10 W2.
    enum : int
    {
        input = 1, T, W, B, N, M, G, X, Z, W2
    };
    constexpr double open = 1e7, closed = 1.0;
    const TK::NetworkResistor resistors[] = {
        {input, N, 100e3},
        {T, W, 250e3 * (1.0 - c.treble1)},
        {W, B, 250e3 * c.treble1},
        {B, M, 250e3 * std::clamp(c.bass, 0.001, 0.999)},
        {M, 0, 10e3 * c.middle},
        {W, G, 1e6 * (1.0 - c.gain1)},
        {G, 0, 1e6 * c.gain1},
        {G, 0, 470e3},
        {X, G, c.bright ? closed : open},
        {T, Z, c.channel != 0 ? closed : open},
        {Z, W2, 250e3 * (1.0 - c.treble2)},
        {W2, B, 250e3 * c.treble2},
    };
    // Closing the shift puts 750 pF across 250 pF, written here as one capacitor of 1 nF, so no
    // fifth state is needed.
    const double trebleCap = c.channel == 1 && c.trebleShift ? 1e-9 : 250e-12;
    const std::array<TK::NetworkCapacitor, 4> capacitors{
        {{input, T, trebleCap}, {N, B, 100e-9}, {N, M, 47e-9}, {W, X, 120e-12}}};
    const auto solve = [&](int node)
    {
        return TK::nodalPortSystem<10, 4, 0>(resistors, capacitors, {}, input, TK::NetworkPort::currentAt(node));
    };
    const TK::PortSystem<4> atG = solve(G), atW2 = solve(W2);
    network.clearSystem();
    for (size_t r = 0; r < 4; ++r)
    {
        // Both solutions come from the same elements, so A and B agree and are taken from the
        // first; only the output rows differ.
        network.A[r] = atG.A[r];
        network.B[r][0] = atG.Bu[r];
        network.C[0][r] = atG.Cp[r];
        // Gain 2 scales the finished output and does not load the network, so at 0 it silences
        // this output and leaves the other unchanged.
        network.C[1][r] = c.gain2 * atW2.Cp[r];
    }
    network.D[0][0] = atG.Du;
    network.D[1][0] = c.gain2 * atW2.Du;
}

} // namespace QN::ZRB::FX::VN3
