#include "bench/StereoToneLoop.h"
#include "dsp/effects/reverb/hv4/HallReverb.h"
#include "dsp/effects/reverb/hv4/RoomReverb.h"
#include "dsp/effects/reverb/hv4/VNSpringReverb.h"

#include <benchmark/benchmark.h>

using namespace QN::ZRB::FX::HV4::Effects;

namespace
{
constexpr float fs = 48000.0f;

// Real-time factor of one of the effect library's reverbs as the acoustic amplifiers drive it: at
// 48 kHz, Dry/Wet 1, the same mono tone on both inputs, in blocks of state.range(0) frames.
template <typename Reverb> void hv4ReverbRealTimeFactor(benchmark::State& state)
{
    const int block = int(state.range(0));
    Reverb reverb;
    reverb.setSampleRate(fs);
    reverb.setMaxBlockSize(block);
    reverb.reset();
    reverb.setParameter(Reverb::dryWet, 1.0f);

    measureStereoToneRealTime(state, fs, block,
                              [&](const float* tone, float* const* out)
                              {
                                  const float* in[2] = {tone, tone};
                                  reverb.process(in, out, block);
                              });
}
} // namespace

BENCHMARK(hv4ReverbRealTimeFactor<HallReverb>)->Name("hv4Reverb/HallReverb")->Arg(64)->Arg(256);
BENCHMARK(hv4ReverbRealTimeFactor<RoomReverb>)->Name("hv4Reverb/RoomReverb")->Arg(64)->Arg(256);
BENCHMARK(hv4ReverbRealTimeFactor<VNSpringReverb>)->Name("hv4Reverb/VNSpringReverb")->Arg(64)->Arg(256);
