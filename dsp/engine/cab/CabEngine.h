#pragma once

#include "dsp/amps/framework/StonemanCabConvolver.h"
#include "dsp/blocks/convolution/AlignedBuffer.h"
#include "dsp/blocks/convolution/ConvolutionProcessor.h"
#include "dsp/blocks/convolution/Convolver.h"
#include "dsp/engine/cab/CabImpulseBuilder.h"
#include "dsp/engine/cab/DeferredRebuild.h"

#include <memory>

namespace QN::ZRB::TK
{

// The cabinet section's kernel. Mode 0 convolves with the response built from the selected cabinet and
// two microphones mixed by the blend; mode 1 plays the special cabinet's fixed response. Changes only
// mark the response for rebuilding: process rebuilds it in place, at most once per 4096 samples, with no
// allocation and no lock, and the convolution never waits for it.
class CabEngine
{
public:
    static constexpr int convolverMaxBlock = 128;
    static constexpr int builtMode = 0;
    static constexpr int specialMode = 1;

    CabEngine();
    ~CabEngine();

    CabEngine(const CabEngine&) = delete;
    CabEngine& operator=(const CabEngine&) = delete;

    // Main thread: allocate, load and rebuild.
    void prepare(std::unique_ptr<CabIRTable> table, int length);
    void release();
    void setSampleRate(float rate);
    void setMaxBlockSize(int n);

    // Audio thread.
    void reset();
    void setMode(int m) { mode = m; }
    void setBlend(float b);
    void requestRebuild() { deferredRebuild.request(); }
    void process(const float* in, float* out, int n);
    void rebuild();

    bool isPrepared() const { return prepared; }
    int getMode() const { return mode; }
    int impulseLength() const { return length; }
    bool rebuildPending() const { return deferredRebuild.pending; }
    CabImpulseBuilder* builder() { return impulseBuilder.get(); }
    // The response the convolver plays in mode 0 (length samples).
    const float* currentImpulse() const { return impulse1.data(); }

private:
    bool prepared = false;
    float fs = 0.0f;
    int blockSize = 0;
    int length = 0;
    int mode = builtMode;
    float mic1Gain = 0.5f;
    float mic2Gain = 0.5f;
    std::unique_ptr<CabImpulseBuilder> impulseBuilder;
    std::unique_ptr<StonemanCabConvolver> specialCab;
    AlignedBuffer impulse1;
    AlignedBuffer impulse2;
    std::unique_ptr<Convolver> convolver;
    std::unique_ptr<ConvolutionProcessor> processor;
    DeferredRebuild<CabEngine> deferredRebuild{this, &CabEngine::rebuild};
    AlignedBuffer inputCopy; // the convolution reads its input after writing its output
};

} // namespace QN::ZRB::TK
