#pragma once

#include "dsp/blocks/convolution/ConvolutionBlockAdapter.h"
#include "dsp/blocks/convolution/Convolver.h"
#include "dsp/blocks/convolution/HeadTailProcessor.h"
#include "dsp/blocks/convolution/MultiSegmentProcessor.h"
#include "dsp/blocks/convolution/UniformConvolutionCore.h"

#include <memory>

namespace QN::ZRB::TK
{

/** The signal state of convolution with a shared, read-only Convolver. Owns one sub-processor per
    Convolver kind and sends each call straight to the one selected when binding.

    Life cycle: create → setMaxBlockSize (needed for kinds 2 and 3) → setConvolver → reset → process …;
    all but `process` run while the processor is not processing. With nothing bound the output is silent. */
class ConvolutionProcessor
{
public:
    ConvolutionProcessor();
    ~ConvolutionProcessor();

    ConvolutionProcessor(const ConvolutionProcessor&) = delete;
    ConvolutionProcessor& operator=(const ConvolutionProcessor&) = delete;

    void create();
    void release();
    bool isInitialised() const { return initialised; }

    /** Binds `convolver` (not owned; null unbinds). The owner resets before processing. */
    void setConvolver(const Convolver* convolver);
    void setMaxBlockSize(int n);
    void reset();
    /** Convolves n samples into the distinct buffer `out`; n ≤ the maximum block size for kinds 2, 3. */
    void process(const float* in, float* out, int n) { (this->*processCallback)(in, out, n); }

    const Convolver* getConvolver() const { return bound; }

private:
    using Uniform = BlockConvolution<UniformConvolutionCore, UniformPartitionedIR>;
    using MultiSegment = BlockConvolution<MultiSegmentProcessor, MultiSegmentIR>;
    using HeadTailUniform = HeadTailProcessor<Uniform, HeadTailUniformIR>;
    using HeadTailMultiSegment = HeadTailProcessor<MultiSegment, HeadTailMultiSegmentIR>;
    using Callback = void (ConvolutionProcessor::*)(const float*, float*, int);

    void processSilence(const float* in, float* out, int n);
    void processUniform(const float* in, float* out, int n) { kind0->process(in, out, n); }
    void processMultiSegment(const float* in, float* out, int n) { kind1->process(in, out, n); }
    void processHeadTailUniform(const float* in, float* out, int n) { kind2->process(in, out, n); }
    void processHeadTailMultiSegment(const float* in, float* out, int n) { kind3->process(in, out, n); }

    bool initialised = false;
    const Convolver* bound = nullptr;
    int boundKind = -1;
    std::unique_ptr<Uniform> kind0;
    std::unique_ptr<HeadTailUniform> kind2;
    std::unique_ptr<MultiSegment> kind1;
    std::unique_ptr<HeadTailMultiSegment> kind3;
    int maxBlockSize = 0;
    Callback processCallback = &ConvolutionProcessor::processSilence;
};

} // namespace QN::ZRB::TK
