#include "dsp/blocks/filters/SwitchableOrderFilterBank.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/FourSectionLanes.h"
#include "dsp/blocks/filters/SectionDesign.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QN::ZRB::TK
{
namespace
{
using Designer = void (*)(double*, double*, float, float, float);

// The Butterworth halves and all-pass of each tree mode's section type.
template <typename Section> struct TreeDesigners;
template <> struct TreeDesigners<FirstOrderSectionD>
{
    static constexpr Designer low = designPrewarpedLowpass1D, high = designPrewarpedHighpass1D,
                              all = designPrewarpedAllpass1D;
    // The squared first-order high-pass is negated so that the two sides sum to an all-pass.
    static constexpr bool negatedHigh = true;
};
template <> struct TreeDesigners<BiquadSectionD>
{
    static constexpr Designer low = designButterworthLowpass2D, high = designButterworthHighpass2D,
                              all = designButterworthAllpass2D;
    static constexpr bool negatedHigh = false;
};
template <> struct TreeDesigners<FourthOrderSectionD>
{
    static constexpr Designer low = designButterworthLowpass4D, high = designButterworthHighpass4D,
                              all = designButterworthAllpass4D;
    static constexpr bool negatedHigh = false;
};

// Section roles: each side is two sections in cascade starting at its index.
constexpr int middleLow = 0, middleHigh = 2, lowLow = 4, lowHigh = 6, highLow = 8, highHigh = 10;
// The all-pass of the high split on the low side, and of the low split on the high side.
constexpr int highCompensation = 12, lowCompensation = 13, noCompensation = -1;
// Mode 0's cascaded low-passes at f1, f2 and f3.
constexpr int subtractiveLow = 0, subtractiveMiddle = 1, subtractiveHigh = 2;

template <typename Section>
void designSplit(Section (&s)[SwitchableOrderFilterBank::sectionCount], int low, int high, int allpass,
                 float f, float fs)
{
    using D = TreeDesigners<Section>;
    for (int k : {low, low + 1})
        designSection(s[k], D::low, 1.0f, f, fs);
    for (int k : {high, high + 1})
        designSection(s[k], D::high, 1.0f, f, fs);
    if (D::negatedHigh)
        for (double& v : s[high].b)
            v = -v;
    if (allpass != noCompensation) designSection(s[allpass], D::all, 1.0f, f, fs);
}

// 1/(1 + s/(2πf)), bilinear-mapped without prewarping.
void designPlainLowpass(FirstOrderSectionD& section, float f, float fs)
{
    designSection(section, bilinearFirstOrderD, 1.0, 0.0, 1.0, 1.0 / (2.0 * std::numbers::pi * double(f)),
                  fs);
}

void zero(float* band, int n)
{
    std::fill(band, band + n, 0.0f);
}

// State words below this are zeroed after each block: they are far under anything a float output can
// show, and left alone a long silence would decay through subnormal numbers, many times slower to
// compute without flush-to-zero.
constexpr double negligibleState = 1e-30;

template <typename Section> void flushNegligibleStates(Section* sections, int count)
{
    for (int k = 0; k < count; ++k)
        for (double& v : sections[k].s)
            if (std::fabs(v) < negligibleState) v = 0.0;
}

// The two sections of one side in cascade, in one pass.
template <typename Section> void runSide(Section* side, const float* in, float* out, int n)
{
    processInSeries(in, out, n, side[0], side[1]);
}
} // namespace

template <typename F> void SwitchableOrderFilterBank::withTreeSections(F f)
{
    if (currentMode == 1)
        f(first);
    else if (currentMode == 2)
        f(second);
    else if (currentMode == 3)
        f(fourth);
}

void SwitchableOrderFilterBank::setSampleRate(float fs)
{
    sampleRate = fs;
    designLowSplit();
    designMiddleSplit();
    designHighSplit();
}

void SwitchableOrderFilterBank::setLowFrequency(float f)
{
    f1 = f;
    designLowSplit();
}

void SwitchableOrderFilterBank::setMiddleFrequency(float f)
{
    f2 = f;
    designMiddleSplit();
}

void SwitchableOrderFilterBank::setHighFrequency(float f)
{
    f3 = f;
    designHighSplit();
}

void SwitchableOrderFilterBank::setMode(int m)
{
    currentMode = m;
    setSampleRate(sampleRate);
    reset();
}

void SwitchableOrderFilterBank::designLowSplit()
{
    if (sampleRate == 0.0f) return;
    if (currentMode == 0) designPlainLowpass(first[subtractiveLow], f1, sampleRate);
    withTreeSections([this](auto& s) { designSplit(s, lowLow, lowHigh, lowCompensation, f1, sampleRate); });
}

void SwitchableOrderFilterBank::designMiddleSplit()
{
    if (sampleRate == 0.0f) return;
    if (currentMode == 0) designPlainLowpass(first[subtractiveMiddle], f2, sampleRate);
    withTreeSections([this](auto& s)
                     { designSplit(s, middleLow, middleHigh, noCompensation, f2, sampleRate); });
}

void SwitchableOrderFilterBank::designHighSplit()
{
    if (sampleRate == 0.0f) return;
    if (currentMode == 0) designPlainLowpass(first[subtractiveHigh], f3, sampleRate);
    withTreeSections([this](auto& s)
                     { designSplit(s, highLow, highHigh, highCompensation, f3, sampleRate); });
}

void SwitchableOrderFilterBank::reset()
{
    if (currentMode == 0)
        for (int k : {subtractiveLow, subtractiveMiddle, subtractiveHigh})
            first[k].clearState();
    withTreeSections(
        [](auto& s)
        {
            for (auto& section : s)
                section.clearState();
        });
}

void SwitchableOrderFilterBank::copyFrom(const SwitchableOrderFilterBank& other, bool resetAfter)
{
    f1 = other.f1;
    f2 = other.f2;
    f3 = other.f3;
    currentMode = other.currentMode;
    const auto copy = [](auto& to, const auto& from)
    {
        for (int k = 0; k < sectionCount; ++k)
            to[k].setCoefficients(from[k].b, from[k].a);
    };
    if (currentMode == 0 || currentMode == 1)
        copy(first, other.first);
    else if (currentMode == 2)
        copy(second, other.second);
    else if (currentMode == 3)
        copy(fourth, other.fourth);
    if (resetAfter) reset();
}

VANTOR_LATENCY_BOUND void SwitchableOrderFilterBank::process(const float* in, float* const bands[4], int n)
{
    if (currentMode == 0)
    {
        processSubtractive(in, bands, n);
        flushNegligibleStates(first, subtractiveHigh + 1);
    }
    else if (currentMode >= 1 && currentMode <= 3)
        withTreeSections(
            [&](auto& s)
            {
                processTree(s, in, bands, n);
                flushNegligibleStates(s, sectionCount);
            });
    else
        for (int band = 0; band < 4; ++band)
            zero(bands[band], n);
}

template <typename Section>
void SwitchableOrderFilterBank::processTree(Section (&s)[sectionCount], const float* in,
                                            float* const bands[4], int n)
{
    float* const b0 = bands[0];
    float* const b1 = bands[1];
    float* const b2 = bands[2];
    float* const b3 = bands[3];
    const int k = activeBands;
    if (k == 4 && enabled[0] && enabled[1] && enabled[2] && enabled[3])
    {
        processFourBands(s, in, bands, n);
        return;
    }
    if (enabled[0] || enabled[1])
    {
        runSide(s + middleLow, in, b1, n);
        if (k != 2) s[highCompensation].process(b1, b1, n);
        if (k == 4 && enabled[0])
            runSide(s + lowLow, b1, b0, n);
        else
            zero(b0, n);
        if (!enabled[1])
            zero(b1, n);
        else if (k == 4)
            runSide(s + lowHigh, b1, b1, n);
    }
    else
    {
        zero(b0, n);
        zero(b1, n);
    }
    if (enabled[2] || enabled[3])
    {
        runSide(s + middleHigh, in, b3, n);
        if (k == 4) s[lowCompensation].process(b3, b3, n);
        if (k != 2 && enabled[2])
            runSide(s + highLow, b3, b2, n);
        else
            zero(b2, n);
        if (!enabled[3])
            zero(b3, n);
        else if (k != 2)
            runSide(s + highHigh, b3, b3, n);
    }
    else
    {
        zero(b2, n);
        zero(b3, n);
    }
}

// Each band's chain in its own lane, all four ticked at once: its side's split, the other side's all-pass
// and its own split. The bands of one side share their first three sections, which both lanes run alike.
template <typename Section>
void SwitchableOrderFilterBank::processFourBands(Section (&s)[sectionCount], const float* in,
                                                 float* const bands[4], int n)
{
    using Lanes = FourSectionLanes<Section::order>;
    using Float4 = float __attribute__((vector_size(16)));
    const auto sides = [&s](int low, int high) { return Lanes({&s[low], &s[low], &s[high], &s[high]}); };
    const auto own = [&s](int k) {
        return Lanes({&s[lowLow + k], &s[lowHigh + k], &s[highLow + k], &s[highHigh + k]});
    };
    Lanes stages[5] = {sides(middleLow, middleHigh), sides(middleLow + 1, middleHigh + 1),
                       sides(highCompensation, lowCompensation), own(0), own(1)};
    // Unrolled, so that the stages' states stay in registers from sample to sample.
    float* const b0 = bands[0];
    float* const b1 = bands[1];
    float* const b2 = bands[2];
    float* const b3 = bands[3];
    for (int i = 0; i < n; ++i)
    {
        const double v = in[i];
        typename Lanes::Double4 x{v, v, v, v};
#pragma GCC unroll 5
        for (Lanes& stage : stages)
            x = stage.tick(x);
        const Float4 y = __builtin_convertvector(x, Float4);
        b0[i] = y[0];
        b1[i] = y[1];
        b2[i] = y[2];
        b3[i] = y[3];
    }
    for (int k = 0; k < 3; ++k)
    {
        const int low[] = {middleLow, middleLow + 1, highCompensation},
                  high[] = {middleHigh, middleHigh + 1, lowCompensation};
        stages[k].store(0, s[low[k]]);
        stages[k].store(2, s[high[k]]);
    }
    for (int k = 0; k < 2; ++k)
        for (int band = 0; band < 4; ++band)
            stages[3 + k].store(band, s[(lowLow + 2 * band) + k]);
}

void SwitchableOrderFilterBank::processSubtractive(const float* in, float* const bands[4], int n)
{
    float* const b0 = bands[0];
    float* const b1 = bands[1];
    float* const b2 = bands[2];
    float* const b3 = bands[3];
    const int k = activeBands;
    const float* source = in;
    if (k != 2)
    {
        first[subtractiveHigh].process(in, b2, n);
        source = b2;
    }
    first[subtractiveMiddle].process(source, b1, n);
    if (k == 4)
        first[subtractiveLow].process(b1, b0, n);
    else
        zero(b0, n);
    // The top band is the low-passed signal minus the input: the negated high-pass.
    if (enabled[3])
    {
        const float* lows = k == 2 ? b1 : b2;
        for (int i = 0; i < n; ++i)
            b3[i] = lows[i] - in[i];
    }
    else
        zero(b3, n);
    if (enabled[2] && k != 2)
        for (int i = 0; i < n; ++i)
            b2[i] -= b1[i];
    else
        zero(b2, n);
    if (!enabled[1])
        zero(b1, n);
    else if (k == 4)
        for (int i = 0; i < n; ++i)
            b1[i] -= b0[i];
    if (!enabled[0]) zero(b0, n);
}

} // namespace QN::ZRB::TK
