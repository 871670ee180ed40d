/*
 * Routes convolution calls to one of four sub-processors. Binding a convolver hands its layout to
 * the matching sub-processor and stores both its kind, used by reset, and a member function
 * pointer, used by process. The sub-processors exist only between create and release, so create
 * must precede setMaxBlockSize and the binding of a convolver.
 */
#include "dsp/blocks/convolution/ConvolutionProcessor.h"

#include <cstring>

namespace QN::ZRB::TK
{

ConvolutionProcessor::ConvolutionProcessor() = default;

ConvolutionProcessor::~ConvolutionProcessor()
{
    // Does nothing after an explicit release, which clears the flag.
    if (initialised) release();
}

void ConvolutionProcessor::create()
{
    kind0 = std::make_unique<Uniform>();
    kind2 = std::make_unique<HeadTailUniform>();
    kind1 = std::make_unique<MultiSegment>();
    kind3 = std::make_unique<HeadTailMultiSegment>();
    initialised = true;
}

void ConvolutionProcessor::release()
{
    // Unbinding first points the callback at silence, so it never refers to a destroyed
    // sub-processor.
    setConvolver(nullptr);
    kind0.reset();
    kind2.reset();
    kind1.reset();
    kind3.reset();
    initialised = false;
}

void ConvolutionProcessor::setConvolver(const Convolver* convolver)
{
    bound = convolver;
    boundKind = convolver == nullptr ? -1 : convolver->getKind();
    if (convolver == nullptr)
    {
        // The callback is never null, so process can call it unchecked.
        processCallback = &ConvolutionProcessor::processSilence;
        return;
    }
    switch (convolver->getKind())
    {
    case 0:
        kind0->bind(convolver->uniformLayout());
        processCallback = &ConvolutionProcessor::processUniform;
        break;
    case 1:
        kind1->bind(convolver->multiSegmentLayout());
        processCallback = &ConvolutionProcessor::processMultiSegment;
        break;
    case 2:
        kind2->bind(convolver->headTailUniformLayout());
        processCallback = &ConvolutionProcessor::processHeadTailUniform;
        break;
    default:
        kind3->bind(convolver->headTailMultiSegmentLayout());
        processCallback = &ConvolutionProcessor::processHeadTailMultiSegment;
        break;
    }
}

void ConvolutionProcessor::setMaxBlockSize(int n)
{
    maxBlockSize = n;
    // Only the head-tail kinds take the limit; both get it because either may be bound later.
    kind2->setMaxBlockSize(n);
    kind3->setMaxBlockSize(n);
}

void ConvolutionProcessor::reset()
{
    // By the remembered kind: the bound convolver may already be destroyed.
    switch (boundKind)
    {
    case 0:
        kind0->reset();
        break;
    case 1:
        kind1->reset();
        break;
    case 2:
        kind2->reset();
        break;
    case 3:
        kind3->reset();
        break;
    // Kind -1, nothing bound, has no signal state to clear.
    default:
        break;
    }
}

void ConvolutionProcessor::processSilence(const float*, float* out, int n)
{
    std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(n));
}

} // namespace QN::ZRB::TK
