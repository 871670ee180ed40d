#include "dsp/amps/british-crunch/brit9000/Brit9000Kernel.h"

#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;

std::unique_ptr<Brit9000Kernel> makeAmp(bool oversampling = true, bool full = true)
{
    auto amp = std::make_unique<Brit9000Kernel>();
    amp->prepare({.sampleRate = fs, .maximumBlockSize = block, .oversampling = oversampling, .fullQuality = full});
    return amp;
}

std::vector<float> sine(float hz, float level, int n)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = level * float(std::sin(2.0 * std::numbers::pi * hz * i / fs));
    return x;
}

using EffectTest::rms;
} // namespace

TEST(Brit9000Kernel, Debug)
{
    auto amp = makeAmp();
    const auto silent = EffectTest::run(*amp, std::vector<float>(4800, 0.0f), block);
    double peak = 0;
    for (float v : silent) peak = std::max(peak, double(std::fabs(v)));
    std::printf("silence peak %g\n", peak);
    std::printf("triode rest vgk %g ig %g ip %g vp %g\n", amp->restPoint().gridCathode, amp->restPoint().gridCurrent, amp->restPoint().plateCurrent, amp->restPoint().plateVoltage);
    const auto y = EffectTest::run(*amp, sine(220.0f, 0.3f, 48000), block);
    std::printf("rms %g\n", rms(y, 24000));
    std::printf("supply x %g %g %g\n", amp->powerStage().state(0), amp->powerStage().state(1), amp->powerStage().state(2));
}

#include "dsp/amps/british-crunch/brit9000/Brit9000Curves.h"
#include "dsp/amps/british-crunch/brit9000/Brit9000Networks.h"
#include "dsp/amps/framework/ContinuousSystemFilter.h"
TEST(Brit9000Kernel, Debug2)
{
    const auto& c = Brit9000Curves::shared();
    std::printf("stage1 first %g at0 %g last %g\n", c.stage1[0], c.stage1[2000], c.stage1.back());
    std::printf("stage2 first %g at0 %g last %g\n", c.stage2[0], c.stage2[2000], c.stage2.back());
    Brit9000TriodeCircuit t;
    t.allocate();
    t.device().setPoints(c.triode.data(), Brit9000Curves::triodePoints, Brit9000Curves::triodeSlopes);
    writeBrit9000TriodeCircuit(t.circuit(), 0.5, std::pow(0.5, 3.3219281));
    for (int r = 0; r < 6; ++r) std::printf("C %g %g  D %g\n", t.circuit().C[r*2], t.circuit().C[r*2+1], t.circuit().D[r]);
    t.discretize(4 * fs);
    std::printf("K %g %g\n", t.circuit().k(0, 0), t.circuit().k(0, 1));
    auto rest = brit9000RestPoint(t.device(), 0.5);
    Brit9000ClipCircuit cl;
    cl.allocate();
    cl.device().setUniformValues(c.clip.data(), Brit9000Curves::clipPoints, Brit9000Curves::clipLo, Brit9000Curves::clipHi, Brit9000Curves::clipEndSlope, Brit9000Curves::clipEndSlope);
    writeBrit9000ClipCircuit(cl.circuit(), std::pow(0.5, 3.3219281));
    cl.discretize(4 * fs);
    std::printf("K2 %g\n", cl.circuit().k(0, 0));
    loadBrit9000Rest(rest, t, cl);
    auto x = sine(220.0f / 4, 1.0f, 4 * 9600);
    auto y = x;
    t.process<2u>(y.data(), int(y.size()), {0.0, 280.0});
    double lo = 1e9, hi = -1e9;
    for (size_t i = 20000; i < y.size(); ++i) { lo = std::min(lo, double(y[i])); hi = std::max(hi, double(y[i])); }
    std::printf("plate range %g .. %g\n", lo, hi);
    cl.process(y.data(), int(y.size()));
    lo = 1e9; hi = -1e9;
    for (size_t i = 20000; i < y.size(); ++i) { lo = std::min(lo, double(y[i])); hi = std::max(hi, double(y[i])); }
    std::printf("clip range %g .. %g\n", lo, hi);
    QN::ZRB::TK::StateSpaceFilter3d ts; ts.allocate();
    discretizeInto(ts, brit9000ToneStack(0.5, 0.5, 0.5), fs);
    auto z = sine(1000.0f, 1.0f, 9600); ts.process(z.data(), z.data(), 9600);
    std::printf("tone 1k %g\n", rms(z, 4800) * std::sqrt(2.0));
    QN::ZRB::TK::StateSpaceFilter10d pn; pn.allocate();
    for (int v : {0, 1}) { pn.resetState(); discretizeInto(pn, brit9000PowerInput(v, 0.5), fs);
    z = sine(1000.0f, 1.0f, 9600); pn.process(z.data(), z.data(), 9600);
    std::printf("power in %d 1k %g\n", v, rms(z, 4800) * std::sqrt(2.0)); }
}
