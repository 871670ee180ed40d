/*
 * Runs each channel through two low-pass sections in series, subtracts the result to get the
 * highs, and adds one shared mix of those highs to both lows.
 */
#include "tools/songplayer/Module.h"

#include "dsp/blocks/filters/FilterDesigners.h"

namespace QN::ZRB::TK
{

Module::Module()
{
    for (auto& section : sections)
        section.init();
}

void Module::setSampleRate(float rate)
{
    sampleRate = rate;
    float b[3], a[2];
    designButterworthLowpass2(b, a, 1.0f, splitHz, rate);
    for (auto& section : sections)
        section.setCoefficients(b, a);
}

void Module::process(LAF::StereoBufferPair in, LAF::StereoBufferPair out, int n)
{
    auto local = sections;
    for (int i = 0; i < n; ++i)
    {
        const float left = in.left[i], right = in.right[i];
        const float lowLeft = local[2].tick(local[0].tick(left));
        const float lowRight = local[3].tick(local[1].tick(right));
        const float highLeft = left - lowLeft, highRight = right - lowRight;
        // With the default gains, highs of 0.5 and 0.5 give 0, while 0.5 and 0.1 give 0.4 in both
        // channels.
        const float v = midGain * (highLeft + highRight) * 0.5f + sideGain * (highLeft - highRight);
        out.left[i] = lowLeft + v;
        out.right[i] = lowRight + v;
    }
    sections = local;
}

} // namespace QN::ZRB::TK
