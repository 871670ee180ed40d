#pragma once

#include "dsp/blocks/filters/FilterSection.h"

namespace QN::ZRB::TK
{

// Splits a mono block into up to four bands (band 0 lowest) at three split frequencies as a tree
// crossover: the middle split first, then the low split under it and the high split over it. Mode 0
// forms the bands by subtracting cascaded first-order low-passes; modes 1, 2 and 3 square Butterworth
// halves of order 1, 2 and 4 (Linkwitz-Riley style; the first-order high side negated) and put an
// all-pass of the other side's split on each side, so that the bands always sum to an all-pass. A band
// count of 2 uses the middle split only, 3 adds the high split, 4 all three. The owner processes and
// sums the bands. All arithmetic is double on float buffers; nothing is designed while the rate is 0.
// After each block, state words too small to reach a float output are zeroed, so silence decays to
// exact zeros.
class SwitchableOrderFilterBank
{
public:
    static constexpr int sectionCount = 14;

    void prepare() { ready = true; }
    void release() { ready = false; }
    bool isReady() const { return ready; }
    void setMaxBlockSize(int n) { maxBlockSize = n; }

    // Redesigns every split at fs; states are kept.
    void setSampleRate(float fs);
    // Store and redesign one split; states are kept.
    void setLowFrequency(float f);
    void setMiddleFrequency(float f);
    void setHighFrequency(float f);
    // Stores m (0..3; others silence every band), designs all splits and clears the states.
    void setMode(int m);
    // 2, 3 or 4 bands.
    void setBandCount(int k) { activeBands = k; }
    int bandCount() const { return activeBands; }
    void setBandEnabled(int band, bool on) { enabled[band] = on; }
    // Clears the states of the active mode's sections.
    void reset();
    // Takes the frequencies, the mode and that mode's coefficients (not the states) of another bank;
    // the rate, the band count and the band flags stay.
    void copyFrom(const SwitchableOrderFilterBank& other, bool resetAfter);

    float middleFrequency() const { return f2; }
    bool bandEnabled(int band) const { return enabled[band]; }

    // Writes the four band buffers of n samples each; in is not one of them.
    void process(const float* in, float* const bands[4], int n);

private:
    void designLowSplit();
    void designMiddleSplit();
    void designHighSplit();
    void processSubtractive(const float* in, float* const bands[4], int n);
    template <typename Section>
    void processTree(Section (&s)[sectionCount], const float* in, float* const bands[4], int n);
    template <typename Section>
    void processFourBands(Section (&s)[sectionCount], const float* in, float* const bands[4], int n);
    // Calls f with the section array of the active tree mode (1 to 3); nothing for other modes.
    template <typename F> void withTreeSections(F f);

    bool ready = false;
    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    float f1 = 100.0f, f2 = 1000.0f, f3 = 5000.0f;
    int currentMode = 0;
    bool enabled[4] = {true, true, true, true};
    int activeBands = 4;
    FirstOrderSectionD first[sectionCount];
    BiquadSectionD second[sectionCount];
    FourthOrderSectionD fourth[sectionCount];
};

} // namespace QN::ZRB::TK
