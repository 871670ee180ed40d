#pragma once

#include "dsp/amps/high-gain/radley/RadleyRG100Stages.h"
#include "dsp/blocks/filters/Float4.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The predicted solving of the three stages side by side, one stage to a lane (stage 1, 2, 3; the fourth
// lane idles): each stage's linear part runs on its own, and their currents are found together by the
// same float Newton step in four lanes. Stages 1 and 2 have one current (the second stays 0 with no pair,
// so that the two-current step reduces to theirs) and step over the last sample's derivative; stage 3
// steps over its own. A lane whose step is not small goes on in double (the stage's `refine`); a lane
// that went non-finite leaves its stage where it was. The guesses stay in the lanes for the run and go
// back into the stages at `end`.
class RadleyRG100StageLanes
{
public:
    using Float4 = TK::Float4;
    using Lanes4 = TK::Lanes4;
    // Which stages take a sample this turn (all but at the run's two ends).
    using Active = std::array<bool, 3>;

    RadleyRG100StageLanes(FetStage& first, FetStage& second, FetDiodeStage& third);
    void end();

    // One sample of each active stage, of inputs u; their outputs.
    [[gnu::always_inline]] std::array<float, 3> step(const std::array<float, 3>& u, Active active);

private:
    // The open port voltages, where the step started and the step's result, lane by lane.
    struct Turn
    {
        std::array<Float4, 3> p;
        Float4 lastA, lastB, a, b;
    };
    struct Slopes
    {
        std::array<Float4, 3> a, b;
    };

    // The lanes whose step was not small or not finite, one at a time, the others as stepped.
    [[gnu::noinline]] void settleApart(Turn& turn, Lanes4 small, Active active);
    std::array<float, 3> finish(const Turn& turn, Active active);

    FetStage& stage1;
    FetStage& stage2;
    FetDiodeStage& stage3;
    // vgs = p0 + R00 a + R01 b, vds = p1 + R10 a + R11 b, the pair's voltage p2 + R20 a + R21 b.
    std::array<std::array<Float4, 2>, 3> weights{};
    Lanes4 reverse{}, chord{};
    std::array<Float4, 3> lastPorts{};
    Slopes slopes{};
    Float4 inverse{};
};

inline std::array<float, 3> RadleyRG100StageLanes::step(const std::array<float, 3>& u, Active active)
{
    std::array<float, 2> p1{}, p2{};
    std::array<float, 3> p3{};
    Turn turn{};
    if (active[0]) stage1.predict(u[0], p1);
    if (active[1]) stage2.predict(u[1], p2);
    if (active[2]) stage3.predict(u[2], p3);
    const std::array<float, 2> last3 = stage3.lastCurrents();
    turn.p = {Float4{p1[0], p2[0], p3[0], 0.0f}, Float4{p1[1], p2[1], p3[1], 0.0f}, Float4{0.0f, 0.0f, p3[2], 0.0f}};
    turn.lastA = Float4{stage1.lastCurrent(), stage2.lastCurrent(), last3[0], 0.0f};
    turn.lastB = Float4{0.0f, 0.0f, last3[1], 0.0f};
    const std::array<Float4, 3> change{turn.p[0] - lastPorts[0], turn.p[1] - lastPorts[1], turn.p[2] - lastPorts[2]};
    Float4 a = turn.lastA + slopes.a[0] * change[0] + slopes.a[1] * change[1] + slopes.a[2] * change[2];
    Float4 b = turn.lastB + slopes.b[0] * change[0] + slopes.b[1] * change[1] + slopes.b[2] * change[2];

    const auto& w = weights;
    const FetCurrentOf<Float4> fet =
        fetCurrent(turn.p[0] + w[0][0] * a + w[0][1] * b, turn.p[1] + w[1][0] * a + w[1][1] * b, reverse);
    const DiodeCurve::Reading pair = stage3.pair(double(turn.p[2][2] + w[2][0][2] * a[2] + w[2][1][2] * b[2]));
    const Float4 s{0.0f, 0.0f, float(pair.slope), 0.0f}, current{0.0f, 0.0f, float(pair.current), 0.0f};
    const Float4 j11 = fet.gm * w[0][0] + fet.gds * w[1][0] - 1.0f, j12 = fet.gm * w[0][1] + fet.gds * w[1][1];
    const Float4 j21 = s * w[2][0], j22 = s * w[2][1] - 1.0f;
    const Float4 q = 1.0f / (j11 * j22 - j12 * j21);
    const Float4 r1 = fet.id - a, r2 = current - b;
    // By Cramer's rule on J d = -r; stages 1 and 2 over the last 1 / F' (their J is [[F', 0], [0, -1]]).
    const Float4 over = choose(chord, -inverse, q);
    const Float4 da = (r2 * j12 - r1 * j22) * over, db = (r1 * j21 - r2 * j11) * over;
    turn.a = a + da;
    turn.b = b + db;
    const Lanes4 on{active[0] ? -1 : 0, active[1] ? -1 : 0, active[2] ? -1 : 0, 0};
    inverse = choose(on & chord, -q, inverse);
    // d(i1, i2)/dp = -J^-1 dF/dp, dF/dp = [[gm, gds, 0], [0, 0, s]].
    const Float4 first = -j22 * q, second = j21 * q, diode = s * q;
    const Slopes found{{first * fet.gm, first * fet.gds, j12 * diode}, {second * fet.gm, second * fet.gds, -j11 * diode}};
    const Float4 magnitudeA = choose(da < 0.0f, -da, da), magnitudeB = choose(db < 0.0f, -db, db);
    const Lanes4 small = (magnitudeA < 3e-7f) & (magnitudeB < 2e-6f);
    for (size_t k = 0; k < 3; ++k)
    {
        slopes.a[k] = choose(on & small, found.a[k], slopes.a[k]);
        slopes.b[k] = choose(on & small, found.b[k], slopes.b[k]);
    }
    const Float4 sum = turn.a + turn.b + turn.p[0] + turn.p[1] + turn.p[2];
    const Lanes4 fine = small & (sum - sum == 0.0f);
    if (TK::anyLane(on & ~fine)) settleApart(turn, small, active);
    return finish(turn, active);
}

inline std::array<float, 3> RadleyRG100StageLanes::finish(const Turn& turn, Active active)
{
    const Lanes4 on{active[0] ? -1 : 0, active[1] ? -1 : 0, active[2] ? -1 : 0, 0};
    const Float4 sum = turn.a + turn.b + turn.p[0] + turn.p[1] + turn.p[2];
    const Lanes4 taken = on & (sum - sum == 0.0f);
    for (size_t k = 0; k < 3; ++k)
        lastPorts[k] = choose(taken, turn.p[k], lastPorts[k]);
    std::array<float, 3> y{stage1.held(), stage2.held(), stage3.held()};
    if (taken[0]) y[0] = stage1.finish(turn.a[0]);
    if (taken[1]) y[1] = stage2.finish(turn.a[1]);
    if (taken[2]) y[2] = stage3.finish(turn.a[2], turn.b[2]);
    return y;
}

} // namespace QN::ZRB::FX::VN3
