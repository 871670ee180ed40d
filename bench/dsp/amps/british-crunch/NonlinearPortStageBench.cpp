#include "bench/StereoToneLoop.h"
#include "dsp/amps/framework/NonlinearPortStage.h"
#include "dsp/blocks/filters/DiodeCurrent.h"

#include <benchmark/benchmark.h>

using namespace QN::ZRB::FX::VN3;
namespace TK = QN::ZRB::TK;

namespace
{
constexpr float fs = 48000.0f;

// A clipping stage of N states at the kernel rate, a block at a time through its stepper: an RC ladder whose
// last node holds an antiparallel diode pair of 1001 points, driven by a 196 Hz tone hard enough to conduct.
template <int N> void portStageRealTimeFactor(benchmark::State& state)
{
    const int block = int(state.range(0));
    NonlinearPortStage<N> stage;
    stage.allocate();
    stage.portTable().allocateUniform(1001, -1.0f, 1.0f);
    TK::fillAntiparallelDiodeCurve(stage.portTable(), 0, 192.29f, 192.29f);
    typename NonlinearPortStage<N>::Network network;
    for (int r = 0; r < N; ++r)
    {
        network.A[size_t(r)][size_t(r)] = -2000.0f * float(r + 1);
        if (r > 0) network.A[size_t(r)][size_t(r - 1)] = 2000.0f * float(r);
    }
    network.B[0] = {2000.0f};
    network.c[size_t(N - 1)] = -1e9f;
    network.d[size_t(N - 1)] = 1.0f;
    stage.design(network, fs);
    typename NonlinearPortStage<N>::OutputRow output;
    output.state[size_t(N - 1)] = 1.0f;
    stage.setOutputRow(output);
    stage.reset();

    measureStereoToneRealTime(state, fs, block,
                              [&](const float* tone, float* const* out)
                              {
                                  auto st = stage.stepper();
                                  for (int n = 0; n < block; ++n)
                                      out[0][n] = st.step(20.0f * tone[n]);
                                  stage.keep(st);
                              });
}
} // namespace

BENCHMARK(portStageRealTimeFactor<1>)->Name("nonlinearPortStage/1state")->Arg(64)->Arg(256);
BENCHMARK(portStageRealTimeFactor<2>)->Name("nonlinearPortStage/2states")->Arg(64)->Arg(256);
BENCHMARK(portStageRealTimeFactor<3>)->Name("nonlinearPortStage/3states")->Arg(64)->Arg(256);
BENCHMARK(portStageRealTimeFactor<4>)->Name("nonlinearPortStage/4states")->Arg(64)->Arg(256);
