/*
 * Spreads one in-place real transform over many calls by cutting it into five phases that share n
 * units of progress. configure sets the shares, the phase order and the twiddles, start attaches a
 * buffer and rewinds the loop counters, and advance hands out units and lets the current phase
 * work up to a matching limit. The counters live in members, so a phase can stop midway and resume
 * at the next call. configure has to come before start, which reads the split's twiddle step.
 */
#include "dsp/blocks/rate/IncrementalRealFFT.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace QN::ZRB::TK
{

void IncrementalRealFFT::configure(int size, int dir)
{
    n = size;
    direction = dir;
    // The three shares add up to n because the butterflies take whatever truncation leaves: n =
    // 1024 gives 89, 90 and 845 units. At n = 4 both small shares are 0, and those phases then run
    // whole as soon as they are reached.
    bitReverseBudget = int(0.087f * float(n));
    splitBudget = int(0.088f * float(n));
    butterflyBudget = n - bitReverseBudget - splitBudget;

    // The quotient of logarithms can land just beside an integer, hence the rounding. The n/2
    // complex points need log2(n) - 1 stages of n/4 butterflies each, so 1024 gives 9 * 256 =
    // 2304.
    const float log2n = std::round(std::log(float(n)) / 0.6931472f);
    butterflyTotal = long(float(n) * (log2n - 1.0f) / 4.0f);
    bitReverseRate = bitReverseBudget > 0 ? float(n) / float(bitReverseBudget) : 0.0f;
    splitRate = splitBudget > 0 ? float(n / 4) / float(splitBudget) : 0.0f;
    butterflyRate = butterflyBudget > 0 ? float(butterflyTotal) / float(butterflyBudget) : 0.0f;

    if (direction > 0)
    {
        const Phase order[5] = {Phase::BitReverse, Phase::ButterflySetup, Phase::Butterflies,
                                Phase::RealSplit, Phase::EndPair};
        std::copy(order, order + 5, phases);
    }
    else
    {
        // The inverse undoes the split first, because the complex transform works on the packed
        // half-length spectrum and not on the bins of the real sequence.
        const Phase order[5] = {Phase::RealSplit, Phase::EndPair, Phase::BitReverse, Phase::ButterflySetup,
                                Phase::Butterflies};
        std::copy(order, order + 5, phases);
    }

    // Twiddle factors of every butterfly stage (half-span 1, 2, ..., n/4 complex
    // points), by the trigonometric recurrence in single precision; stage s
    // starts at index span - 1.
    twiddleCos.assign(size_t(n / 2), 0.0f);
    twiddleSin.assign(size_t(n / 2), 0.0f);
    for (int half = 1; half < n / 2; half *= 2)
    {
        const float phi = float(direction) * 3.14159265f / float(half);
        const float s = std::sin(0.5f * phi);
        // This is cos(phi) - 1 written through the half-angle sine, which keeps its digits when
        // phi is small.
        const float wpr = -2.0f * s * s;
        const float wpi = std::sin(phi);
        float wr = 1.0f;
        float wi = 0.0f;
        for (int m = 0; m < half; ++m)
        {
            twiddleCos[size_t(half - 1 + m)] = wr;
            twiddleSin[size_t(half - 1 + m)] = wi;
            const float t = wr;
            wr = wr * wpr - wi * wpi + wr;
            wi = wi * wpr + t * wpi + wi;
        }
    }

    c2 = direction > 0 ? -0.5f : 0.5f;
    theta = double(direction) * 3.141592653589793 / double(n / 2);
    const double s = std::sin(0.5 * theta);
    splitWpr = -2.0 * s * s;
    splitWpi = std::sin(theta);
    // Until start supplies a buffer for the new size, advance returns false.
    data = nullptr;
}

void IncrementalRealFFT::start(float* buffer)
{
    data = buffer;
    phaseIndex = 0;
    phaseUsed = 0;
    consumed = 0;
    reverseIndex = 0;
    reversePartner = 0;
    span = 1;
    twiddle = 0;
    pair = 0;
    butterfliesDone = 0;
    splitIndex = 1;
    // The split begins at bin 1, so its twiddle starts one step on from angle 0: 1 + splitWpr is
    // cos(theta).
    splitWr = 1.0 + splitWpr;
    splitWi = splitWpi;
}

int IncrementalRealFFT::budgetOf(Phase phase) const
{
    switch (phase)
    {
    case Phase::BitReverse:
        return bitReverseBudget;
    case Phase::Butterflies:
        return butterflyBudget;
    case Phase::RealSplit:
        return splitBudget;
    default:
        return 0;
    }
}

bool IncrementalRealFFT::advance(int target)
{
    if (data == nullptr) return false;
    int amount = std::max(0, target - consumed);
    while (phaseIndex < 5)
    {
        const Phase phase = phases[phaseIndex];
        const int budget = budgetOf(phase);
        // A phase gets no more than its share, and the rest goes to the next one. With n = 1024, a
        // forward advance(100) after start spends 89 units on the bit reversal and 11 on the
        // butterflies. Phases without a budget are complete at 0 units, so EndPair finishes in the
        // same call as RealSplit.
        const int give = std::min(amount, budget - phaseUsed);
        phaseUsed += give;
        consumed += give;
        amount -= give;
        if (!runPhase(phase, phaseUsed == budget)) return false;
        ++phaseIndex;
        phaseUsed = 0;
        // Reached once per transform, since later calls skip the loop. The whole scaling pass
        // falls into the call that completes the inverse.
        if (phaseIndex == 5 && direction < 0 && scale)
        {
            const float k = 2.0f / float(n);
            for (int i = 0; i < n; ++i)
                data[i] *= k;
        }
    }
    return true;
}

// Runs the phase as far as its consumed budget allows; true when it is done,
// which it only is once its whole budget has been handed to it.
bool IncrementalRealFFT::runPhase(Phase phase, bool force)
{
    // Larger than the loop bounds of both phases that use it, so a forced phase runs to its own
    // end however the float rates were rounded.
    const long unlimited = long(n) * long(n);
    switch (phase)
    {
    case Phase::BitReverse:
        runBitReverse(force ? unlimited : long(bitReverseRate * float(phaseUsed)) + 1);
        break;
    case Phase::ButterflySetup:
        span = 1;
        twiddle = 0;
        pair = 0;
        break;
    case Phase::Butterflies:
        runButterflies(force ? butterflyTotal
                             : std::min(butterflyTotal, long(butterflyRate * float(phaseUsed)) + 1));
        break;
    case Phase::RealSplit:
        runRealSplit(force ? unlimited : long(splitRate * float(phaseUsed)) + 1);
        break;
    case Phase::EndPair:
        runEndPair();
        break;
    }
    return force;
}

// Bit-reversal permutation of the n/2 complex elements; limit counts float
// index steps (two per element).
void IncrementalRealFFT::runBitReverse(long limit)
{
    const int elements = n / 2;
    const long lastElement = std::min<long>(elements, limit / 2 + 1);
    while (reverseIndex < lastElement)
    {
        const int i = reverseIndex;
        const int j = reversePartner;
        // Each pair is met twice, as (i, j) and as (j, i); a second swap would put it back.
        if (j > i)
        {
            std::swap(data[2 * i], data[2 * j]);
            std::swap(data[2 * i + 1], data[2 * j + 1]);
        }
        // Adds one to the partner with its bits mirrored: ones are cleared from the top and the
        // next zero is set. For 8 elements it runs 0, 4, 2, 6, 1, 5, 3, 7; after 7, m drops to 0
        // and ends the loop.
        int m = elements >> 1;
        int partner = j;
        while (m >= 1 && partner >= m)
        {
            partner -= m;
            m >>= 1;
        }
        reversePartner = partner + m;
        ++reverseIndex;
    }
}

// Radix-2 butterflies over the n/2-point complex sequence: stage by stage,
// twiddle by twiddle, pair by pair, stopping after `limit` butterflies in all.
void IncrementalRealFFT::runButterflies(long limit)
{
    const int elements = n / 2;
    while (span < elements && butterfliesDone < limit)
    {
        const float wr = twiddleCos[size_t(span - 1 + twiddle)];
        const float wi = twiddleSin[size_t(span - 1 + twiddle)];
        while (pair < elements && butterfliesDone < limit)
        {
            float* x = data + 2 * pair;
            float* y = data + 2 * (pair + span);
            const float tr = wr * y[0] - wi * y[1];
            const float ti = wr * y[1] + wi * y[0];
            y[0] = x[0] - tr;
            y[1] = x[1] - ti;
            x[0] += tr;
            x[1] += ti;
            pair += 2 * span;
            ++butterfliesDone;
        }
        // The limit fell among this twiddle's pairs, so twiddle and span must stay put for the
        // next call to resume at pair.
        if (pair < elements) return;
        if (++twiddle == span)
        {
            span *= 2;
            twiddle = 0;
        }
        // A twiddle's first pair starts at its own index: at span 2, twiddle 1 joins points 1 and
        // 3, then 5 and 7.
        pair = twiddle;
    }
}

// Untangles the complex transform of the even/odd samples into the spectrum of
// the real sequence (forward) or the reverse (inverse), bins k and n/2 - k together.
void IncrementalRealFFT::runRealSplit(long limit)
{
    // Bin n/4 is left out because its twiddle is i, which makes the packed value equal to the bin
    // already. Bin 0 is left to runEndPair.
    const int last = n / 4 - 1;
    const long stop = std::min<long>(last, limit);
    while (splitIndex <= stop)
    {
        const int i1 = 2 * splitIndex;
        const int i2 = i1 + 1;
        const int i3 = n - i1;
        const int i4 = i3 + 1;
        const float h1r = 0.5f * (data[i1] + data[i3]);
        const float h1i = 0.5f * (data[i2] - data[i4]);
        const float h2r = -c2 * (data[i2] + data[i4]);
        const float h2i = c2 * (data[i1] - data[i3]);
        const float wr = float(splitWr);
        const float wi = float(splitWi);
        data[i1] = h1r + wr * h2r - wi * h2i;
        data[i2] = h1i + wr * h2i + wi * h2r;
        data[i3] = h1r - wr * h2r + wi * h2i;
        data[i4] = -h1i + wr * h2i + wi * h2r;
        // The recurrence runs in double to hold down the error that builds up over as many as n/4
        // steps.
        const double t = splitWr;
        splitWr = t * splitWpr - splitWi * splitWpi + t;
        splitWi = splitWi * splitWpr + t * splitWpi + splitWi;
        ++splitIndex;
    }
}

// Forward, the first pair holds the sums of the even and of the odd samples, so adding them gives
// DC and subtracting them Nyquist. The halves make the inverse exact: 3 and 1 become 4 and 2,
// which return as 0.5 * 6 = 3 and 0.5 * 2 = 1.
void IncrementalRealFFT::runEndPair()
{
    const float x0 = data[0];
    const float x1 = data[1];
    if (direction > 0)
    {
        data[0] = x0 + x1;
        data[1] = x0 - x1;
    }
    else
    {
        data[0] = 0.5f * (x0 + x1);
        data[1] = 0.5f * (x0 - x1);
    }
}

} // namespace QN::ZRB::TK
