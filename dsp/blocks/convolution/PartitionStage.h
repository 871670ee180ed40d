#pragma once

#include "dsp/blocks/convolution/AlignedBuffer.h"
#include "dsp/blocks/fft/RealFFT.h"

#include <memory>

namespace QN::ZRB::TK
{

/** The common state of the frequency-domain stages of the non-uniform convolver: a response in M
    partitions of P taps (spectra at FFT size 2P, stored newest-partition-last), a ring of input slots
    filled sample by sample, and an overlap buffer of two halves of P samples, one of which is being
    played while the other waits for the next period's result. */
class PartitionStage
{
public:
    /** Plans `taps` taps in partitions of P with `extraSlots` input slots beyond M. */
    void init(int taps, int partition, int extraSlots);
    void setImpulse(const float* taps, int count);
    void reset();
    void release();

    bool isReady() const { return ready; }
    int getTapCount() const { return tapCount; }
    int getPartition() const { return partition; }
    int getPartitionCount() const { return partitionCount; }

protected:
    float* inputSlot(int index) { return inputSlots.data() + index * stride; }
    const float* spectrum(int j) const { return spectra.data() + j * stride; }
    /** Stores `count` input samples in the slot being filled and plays as many from the overlap. */
    void exchange(const float* in, float* out, int count);
    /** Takes the result in `work` (transformed back): its tail into the half just played, its head added
        into the half to play next. */
    void takeResult();
    /** work = Σ spectra[j] × slot[(j + first) mod slotCount] over j in [from, to). */
    void accumulate(int from, int to, int first);

    bool ready = false;
    int tapCount = 0;
    int partition = 0;
    int partitionCount = 0;
    int slotCount = 0;
    int stride = 0;
    std::unique_ptr<RealFFT> fft;
    AlignedBuffer spectra;
    AlignedBuffer inputSlots;
    int slotPosition = 0;
    int half = 0;
    AlignedBuffer overlap;
    AlignedBuffer work;
    int sampleIndex = 0;
};

} // namespace QN::ZRB::TK
