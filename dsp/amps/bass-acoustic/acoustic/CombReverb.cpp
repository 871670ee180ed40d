/*
 * Adds a decaying tail to a signal: the input is filtered once, and parallel feedback loops run on
 * the result and are summed. prepare() gives the lines a minimal size only; setSampleRate() sets
 * their real lengths and feedback gains. Until setMaxBlockSize() has made the scratch buffers,
 * process() plays dry.
 */
#include "dsp/amps/bass-acoustic/acoustic/CombReverb.h"

#include "dsp/blocks/convolution/VectorOps.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <cmath>
#include <initializer_list>

namespace QN::ZRB::FX::VN3
{

namespace
{
constexpr float wetPerLevel = 0.0625f;
constexpr float decaySeconds = 2.6f;
} // namespace

void CombReverb::FeedbackComb::process(const float* in, float* out, int n)
{
    for (int i = 0; i < n; ++i)
    {
        // z is what the line returned on the previous sample, which adds one sample to the loop
        // beyond the line's delay.
        const float y = in[i] + g * z;
        z = line.tick(y);
        out[i] = y;
    }
}

void CombReverb::FeedbackComb::clear()
{
    // A setter given 0 can reach this before prepare(), when there is no line to clear.
    if (line.prepared) line.clear();
    z = 0.0f;
}

void CombReverb::prepare()
{
    for (FeedbackComb& c : combs)
        c.line.allocate(1);
}

void CombReverb::release()
{
    for (FeedbackComb& c : combs)
        c.line.release();
    for (TK::SampleBuffer* b : {&filtered, &sumBuffer, &combBuffer})
        b->init();
}

void CombReverb::reset()
{
    bandPass.clearState();
    peak.clearState();
    for (FeedbackComb& c : combs)
        c.clear();
}

void CombReverb::setSampleRate(float fs)
{
    TK::bilinearSecondOrder(bandPass.b, bandPass.a, 0.0f, 34556.5f, 0.0f, 177642400.0f, 34556.5f, 1.0f, fs);
    TK::designBiquadPeak(peak.b, peak.a, 1.0f, 8.0f, 700.0f, 0.3f, fs);
    for (size_t i = 0; i < combs.size(); ++i)
    {
        // Truncated to whole samples: 29.7 ms at 48 kHz is 1425.6, so d = 1425.
        const int d = int(combSeconds[i] * fs);
        combs[i].line.release();
        combs[i].line.allocate(d);
        combs[i].line.setDelay(d);
        combs[i].z = 0.0f;
        // The gain for one trip round the loop: 0.001^(0.0297 / 2.6) is about 0.924. Longer combs
        // get a smaller gain, so all fade at the same rate.
        combs[i].g = std::pow(0.001f, combSeconds[i] / decaySeconds);
    }
}

void CombReverb::setMaxBlockSize(int n)
{
    for (TK::SampleBuffer* b : {&filtered, &sumBuffer, &combBuffer})
        TK::allocateSampleBuffer(*b, n);
}

void CombReverb::setAmount(float x)
{
    amount = x;
    wetGain = x * wetPerLevel * level;
    // process() skips the combs at amount 0, so an old tail would stay in the lines and sound
    // again when the amount is raised.
    if (x == 0.0f) reset();
}

void CombReverb::setLevel(float x)
{
    wetGain = amount * wetPerLevel * x;
    level = x;
    if (x == 0.0f) reset();
}

void CombReverb::setAllCombs(bool on)
{
    allCombs = on;
    if (!on)
    {
        // These two are not run while switched off; cleared now, they start silent when switched
        // on again.
        combs[2].clear();
        combs[3].clear();
    }
}

void CombReverb::process(const float* in, float* out, int n)
{
    if (amount <= 0.0f || !filtered.data)
    {
        TK::copyScaled(out, in, dryGain, n);
        return;
    }
    float* x = filtered.data.get();
    float* sum = sumBuffer.data.get();
    float* one = combBuffer.data.get();
    bandPass.process(in, x, n);
    peak.process(x, x, n);
    combs[0].process(x, sum, n);
    for (size_t i = 1; i < (allCombs ? combs.size() : 2); ++i)
    {
        // Each comb reads the same filtered input, so its output goes to a separate buffer and x
        // stays intact.
        combs[i].process(x, one, n);
        TK::addTo(sum, one, n);
    }
    TK::multiplyBy(sum, wetGain, n);
    TK::copyScaled(out, in, dryGain, n);
    TK::addTo(out, sum, n);
}

} // namespace QN::ZRB::FX::VN3
