#include "bench/StereoToneLoop.h"
#include "dsp/amps/british-crunch/PushPullPowerStage.h"
#include "dsp/blocks/rate/Halfband.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace QN::ZRB::FX::VN3;
namespace TK = QN::ZRB::TK;

namespace
{
constexpr float fs = 48000.0f;

// The whole section as a kernel with the power-amp oversampling on runs it: up 4x, the input coupling
// stage and the push-pull half over the 4n samples, down again; the tone drives the grids into current.
void pushPullRealTimeFactor(benchmark::State& state)
{
    const int block = int(state.range(0));
    PushPullPowerStage stage;
    stage.prepare();
    stage.design(4.0f * fs);
    TK::HalfbandState up, down;
    TK::halfbandStateInit(up);
    TK::halfbandStateInit(down);
    std::vector<float> fast(size_t(4 * block));

    measureStereoToneRealTime(state, fs, block,
                              [&](const float* tone, float* const* out)
                              {
                                  for (int n = 0; n < block; ++n)
                                      out[0][n] = 30.0f * tone[n];
                                  int count = block;
                                  TK::halfbandUpsample4x(up, out[0], fast.data(), count);
                                  stage.processInputCoupling(fast.data(), count);
                                  stage.processPushPull(fast.data(), fast.data(), count);
                                  TK::halfbandDownsample4x(down, fast.data(), out[0], count);
                              });
}
} // namespace

BENCHMARK(pushPullRealTimeFactor)->Name("pushPullPowerStage/4x")->Arg(64)->Arg(256);
