#pragma once

#include "dsp/blocks/convolution/AlignedBuffer.h"
#include "dsp/blocks/convolution/ConvolutionProcessor.h"
#include "dsp/blocks/convolution/Convolver.h"
#include "dsp/blocks/rate/MultiStageResampler.h"
#include "dsp/engine/cab/CabImpulseBuilder.h"
#include "dsp/engine/cab/DeferredRebuild.h"
#include "dsp/engine/cab/StonemanCabConvolver.h"

#include <array>
#include <memory>

namespace QN::ZRB::TK
{

// The cabinet section's kernel. Mode 0 convolves with the response built from the selected cabinet and
// two microphones mixed by the blend; mode 1 plays the special cabinet's fixed response. The response is
// built at the library's rate (48 kHz) and converted to the running rate, so that it sounds and lasts the
// same at every rate. setSampleRate builds it from the current settings; later changes only mark it for
// rebuilding: process rebuilds it in place, at most once per 4096 samples (the first change after
// setSampleRate at once), with no allocation and no lock, and the convolution never waits for it.
// Channel 1, the right of a stereo chain, plays through a second convolution of the same response; it
// starts from silence when it did not play in the block before.
class CabEngine
{
public:
    static constexpr int convolverMaxBlock = 128;
    static constexpr int builtMode = 0;
    static constexpr int specialMode = 1;
    static constexpr float buildRate = 48000.0f;
    static constexpr int channelCount = 2;

    CabEngine();
    ~CabEngine();

    CabEngine(const CabEngine&) = delete;
    CabEngine& operator=(const CabEngine&) = delete;

    // The played length at a rate for a response of `builtSamples` at the build rate: the same duration,
    // kept within the lengths the convolver replaces in place.
    static int responseLength(int builtSamples, float rate);

    // Main thread: allocate, load (prepare), build (setSampleRate). `builtSamples`: the response's length
    // at the build rate.
    void prepare(std::unique_ptr<CabIRTable> table, int builtSamples);
    void release();
    void setSampleRate(float rate);
    void setMaxBlockSize(int n);

    // Audio thread.
    void reset();
    void setMode(int m) { mode = m; }
    void setBlend(float b);
    void requestRebuild() { deferredRebuild.request(); }
    // Channel 0 plays first in every block; channel 1 after it, when the chain is stereo.
    void process(const float* in, float* out, int n, int channel = 0);
    // Rebuilds now; the next change waits 4096 samples.
    void rebuild();

    bool isPrepared() const { return prepared; }
    int getMode() const { return mode; }
    // The played response's length at the running rate.
    int impulseLength() const { return length; }
    bool rebuildPending() const { return deferredRebuild.pending; }
    CabImpulseBuilder* builder() { return impulseBuilder.get(); }
    // The response the convolver plays in mode 0 (impulseLength samples).
    const float* currentImpulse() const { return played.data(); }

private:
    // The signal state of one channel.
    struct Channel
    {
        std::unique_ptr<ConvolutionProcessor> processor;
        std::unique_ptr<StonemanCabConvolver> specialCab;
        AlignedBuffer inputCopy; // the convolution reads its input after writing its output
    };

    // Main thread: a convolver and a played response of n samples.
    void resize(int n);
    void buildResponse();
    void bindConvolver();
    void resetChannel(Channel& c);

    bool prepared = false;
    float fs = 0.0f;
    int blockSize = 0;
    int builtLength = 0;
    int length = 0;
    int mode = builtMode;
    float mic1Gain = 0.5f;
    float mic2Gain = 0.5f;
    std::unique_ptr<CabImpulseBuilder> impulseBuilder;
    AlignedBuffer impulse1; // the microphones' responses at the build rate
    AlignedBuffer impulse2;
    AlignedBuffer played;
    MultiStageResampler converter;
    std::unique_ptr<Convolver> convolver;
    std::array<Channel, channelCount> channels;
    bool secondPlayed = false;     // channel 1 played in this block
    bool secondPlayedLast = false; // … in the block before
    DeferredRebuild<CabEngine> deferredRebuild{this, &CabEngine::buildResponse};
};

} // namespace QN::ZRB::TK
