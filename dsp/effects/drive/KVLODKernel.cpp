#include "dsp/effects/drive/KVLODKernel.h"

#include "dsp/blocks/filters/AnalogPrototype.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/FourLaneMap.h"
#include "dsp/blocks/filters/SectionCopies.h"

using namespace QN::ZRB::TK;

namespace
{
// A band limit with unity passband: real poles at 100 Hz and 11 kHz.
constexpr AnalogPrototype<2> inputFilterPrototype{{0.0f, 69743.36f, 0.0f}, {43426260.0f, 69743.36f, 1.0f}};
constexpr float dcBlockerPoleHz = 3.5f;

// The rectifier's curve at x = 0.01 i, continued beyond 1 with the slope 0.0518.
constexpr int curveSize = 101;
constexpr float curveSlopeAbove = 0.0518f;
constexpr float curveTable[curveSize] = {
    0.0f,         0.00129218004f, 0.0323449001f, 0.131310999f, 0.256998986f, 0.367249995f, 0.426728994f,
    0.457881987f, 0.477651f,      0.491959989f,  0.503023982f, 0.512076974f, 0.519760013f, 0.526280999f,
    0.532073021f, 0.537235022f,   0.54191798f,   0.546132982f, 0.550005972f, 0.553606987f, 0.556975007f,
    0.560087979f, 0.563015997f,   0.565810978f,  0.568394005f, 0.570828974f, 0.573177993f, 0.575387001f,
    0.577561975f, 0.579599023f,   0.581534982f,  0.583495021f, 0.585304976f, 0.587046027f, 0.588724971f,
    0.590346992f, 0.591880023f,   0.593424022f,  0.59483999f,  0.596278012f, 0.597670019f, 0.599026978f,
    0.600345016f, 0.601624012f,   0.602867007f,  0.604022026f, 0.605210006f, 0.606410027f, 0.607523024f,
    0.608600974f, 0.609706998f,   0.61075598f,   0.611774981f, 0.612783015f, 0.613763988f, 0.614732027f,
    0.615673006f, 0.616608977f,   0.617511988f,  0.618400991f, 0.619286001f, 0.620136023f, 0.620993972f,
    0.621819973f, 0.622641981f,   0.623444021f,  0.624233007f, 0.624998987f, 0.625778973f, 0.626528025f,
    0.627273977f, 0.628005028f,   0.628717005f,  0.629429996f, 0.630110979f, 0.630813003f, 0.631488025f,
    0.632166982f, 0.632800996f,   0.633485973f,  0.634132028f, 0.634745002f, 0.63538301f,  0.636014998f,
    0.636627018f, 0.637219012f,   0.637793005f,  0.638406992f, 0.638992012f, 0.639569998f, 0.640138984f,
    0.640697002f, 0.641263008f,   0.64181298f,   0.642358005f, 0.642895997f, 0.643429995f, 0.643952012f,
    0.64447099f,  0.644984007f,   0.645501971f,
};

// A section's direct form II transposed as a state-space system: its state words are the states.
template <typename Run, int N> typename Run::System systemOf(const FilterSection<N, float>& f)
{
    typename Run::System s;
    for (int r = 0; r < N; ++r)
    {
        s.a[size_t(r)][0] = -double(f.a[r]);
        if (r + 1 < N) s.a[size_t(r)][size_t(r + 1)] = 1.0;
        s.b[size_t(r)] = double(f.b[r + 1]) - double(f.a[r]) * double(f.b[0]);
    }
    s.c[0] = 1.0;
    s.d = f.b[0];
    return s;
}
} // namespace

void KVLODKernel::prepare()
{
    curve.setTable(curveTable, curveSize, 0.0f, 1.0f, 0.0f, curveSlopeAbove);
    markPrepared();
}

void KVLODKernel::release()
{
    curve.release();
    work.init();
    shaped.init();
    maxBlockSize = 0; // the buffers sized by it are gone: the next block size allocates them again
    markReleased();
}

void KVLODKernel::reset()
{
    inputRun.reset();
    halfbandStateInit(upsampler);
    halfbandStateInit(downsampler);
    dcBlocker.clearState();
}

void KVLODKernel::setSampleRate(float hz)
{
    if (hz == sampleRate) return;
    sampleRate = hz;
    inputFilterPrototype.designInto(inputFilter, hz);
    float b[2], a[1];
    designPoleZeroFirstOrder(b, a, 0.0f, dcBlockerPoleHz, 1.0f, hz);
    dcBlocker.setCoefficients(b, a);
    inputRun.design(systemOf<decltype(inputRun)>(inputFilter));
}

void KVLODKernel::setMaxBlockSize(int32_t frames)
{
    if (frames == maxBlockSize) return;
    maxBlockSize = frames;
    allocateSampleBuffer(work, 2 * frames);
    allocateSampleBuffer(shaped, frames);
}

void KVLODKernel::setOversampling(bool on)
{
    if (on == oversampling) return;
    oversampling = on;
    if (!on) return;
    halfbandStateInit(upsampler);
    halfbandStateInit(downsampler);
}

// The band limit runs in chunks (see ChunkedStateSpace) and the curve four samples at a time, each over
// the block, into a buffer of their own, so that the input stays for the blend even in place.
void KVLODKernel::process(const float* in, float* out, int n)
{
    float* wet = shaped.data.get();
    inputRun.process(in, wet, n);
    if (!oversampling)
        mapFourAtATime(wet, n, [this](auto v) { return shape(v); });
    else
    {
        float* doubled = work.data.get();
        int count = n;
        halfbandUpsample2x(upsampler, wet, doubled, count);
        mapFourAtATime(doubled, count, [this](auto v) { return shape(v); });
        halfbandDownsample2x(downsampler, doubled, wet, count);
    }
    const float share = balance, kept = 1.0f - balance;
    onSectionCopies(
        [&](FirstOrderSection& dc)
        {
            for (int i = 0; i < n; ++i)
                out[i] = kept * in[i] + share * dc.tick(wet[i]);
        },
        dcBlocker);
}
