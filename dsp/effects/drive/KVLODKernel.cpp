#include "dsp/effects/drive/KVLODKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/AnalogPrototype.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/FourLaneMap.h"
#include "dsp/blocks/filters/SectionCopies.h"
#include "dsp/effects/drive/ChunkPipeline.h"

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
    inputFilter.clearState();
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

// The band limit and the DC blocker run as a pipeline over chunks of the block, so that their recursions
// overlap; between the passes a chunk is shaped (at twice the rate when oversampling) four samples at a
// time, into a buffer of its own, so that the input stays for the blend even in place.
VANTOR_UNFUSED_SIMD_KERNEL void KVLODKernel::process(const float* in, float* out, int n)
{
    float* wet = shaped.data.get();
    const float share = balance, kept = 1.0f - balance;
    const auto curveOf = [this](auto v) { return shape(v); };
    onSectionCopies(
        [&](BiquadSection& band, FirstOrderSection& dc)
        {
            QN::ZRB::FX::VN3::runChunkPipeline<2, 16>(
                n,
                [&](auto s, int i)
                {
                    if constexpr (s == 0)
                        wet[i] = band.tick(in[i]);
                    else
                        out[i] = kept * in[i] + share * dc.tick(wet[i]);
                },
                [&](auto s, int start, int length)
                {
                    if constexpr (s == 0)
                    {
                        if (!oversampling) return mapFourAtATime(wet + start, length, curveOf);
                        float* doubled = work.data.get();
                        int count = length;
                        halfbandUpsample2x(upsampler, wet + start, doubled, count);
                        mapFourAtATime(doubled, count, curveOf);
                        halfbandDownsample2x(downsampler, doubled, wet + start, count);
                    }
                });
        },
        inputFilter, dcBlocker);
}
