/*
 * Drives an offline render as a loop of blocks on its own thread. start saves the transport and
 * the graph's block size, prepares the engine for the render and starts the thread; run then takes
 * the message manager lock for each block, and renderNextBlock processes it and hands the target
 * node's tap to the encoder. The end, a failed write and a cancel all go through finish, which
 * puts the engine and transport back. Since finish also drops the encoder, each render needs its
 * own addTarget before start.
 */
#include "daw/ThreadedBouncer.h"

#include "daw/Engine.h"
#include "daw/Transport.h"
#include "daw/nodes/DawNode.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cmath>

namespace QN::DAW
{

ThreadedBouncer::ThreadedBouncer(Engine& owner) : juce::Thread("BounceThread"), engine(owner) {}

ThreadedBouncer::~ThreadedBouncer()
{
    stopThread(200);
}

void ThreadedBouncer::setSingleNodeMode(bool on)
{
    singleNode = on;
    blockSize = on ? singleNodeBlockSize : graphBlockSize;
}

void ThreadedBouncer::setRange(int64_t start, int64_t end)
{
    rangeStart = start;
    rangeEnd = end;
}

void ThreadedBouncer::addTarget(int nodeId, const juce::File& file, int bitsPerSample, const juce::String& extension)
{
    if (rendering) return;
    targets.clear();
    auto& target = targets.emplace_back();
    target.nodeId = nodeId;
    target.file = file;
    target.encoder = createEncoder(file, bitsPerSample, extension);
}

std::unique_ptr<LAF::AudioFileEncoder> ThreadedBouncer::createEncoder(const juce::File& file, int bits,
                                                                      const juce::String& extension) const
{
    LAF::AudioFileSpec spec;
    if (extension == ".wav")
        spec.type = LAF::AudioFileType::wave;
    else if (extension == ".aif")
    {
        spec.type = LAF::AudioFileType::aiff;
        bits = std::min(bits, 24);
    }
    else
        return nullptr;
    // The rate is fixed when the target is added, not when the render starts, so the graph must
    // already run at the render's rate.
    const double rate = engine.getGraph() != nullptr ? engine.getGraph()->getSampleRate() : 0.0;
    spec.sampleRate = int(std::lround(rate));
    spec.bitsPerSample = bits;
    if (!file.getParentDirectory().createDirectory()) return nullptr;
    return LAF::createAudioFileEncoder(file.getFullPathName().toStdString(), spec);
}

void ThreadedBouncer::start()
{
    auto* transport = engine.getTransport();
    auto* graph = engine.getGraph();
    if (transport == nullptr || graph == nullptr || rendering) return;
    // The thread of the last render may still be telling its listener.
    waitForThreadToExit(-1);
    saved = {.left = transport->getLeftLocator(),
             .right = transport->getRightLocator(),
             .position = transport->getSamplePosition(),
             .looping = transport->isLooping()};
    result = juce::Result::ok();
    cancelled = false;
    if (rangeStart == -1) rangeStart = transport->getLeftLocator();
    // An empty range at zero ends at once: the listener hears it on the calling thread, and no
    // render thread is started.
    if (rangeStart == 0 && rangeEnd == 0)
    {
        if (listener != nullptr) listener->bounceFinished();
        return;
    }
    if (rangeEnd == -1) rangeEnd = transport->getRightLocator();
    // The tail is added in samples: at 48000 Hz five seconds add 240000. The sum stays in
    // rangeEnd, so setRange belongs before each start.
    rangeEnd = int64_t(std::fma(tailSeconds, graph->getSampleRate(), double(rangeEnd)));
    total = rangeEnd - rangeStart;
    rendered = 0;
    savedBlockSize = graph->getBlockSize();

    graph->setNonRealtime(true);
    transport->stop();
    transport->setLooping(false);
    transport->play();
    const int inputs = graph->getTotalNumInputChannels();
    const int outputs = graph->getTotalNumOutputChannels();
    work.setSize(std::max({inputs, outputs, 2}), blockSize);
    engine.releasePlayer();
    engine.prepare(blockSize, inputs, outputs, graph->getSampleRate());
    transport->setPosition(rangeStart);
    stopFlag = false;
    rendering = true;
    setTargetsBouncing(true);
    startThread();
}

void ThreadedBouncer::cancel()
{
    if (!rendering) return;
    // Set before finish signals the thread, so that run leaves the listener to this method and it
    // is told only once.
    cancelled = true;
    result = juce::Result::fail("the render was cancelled");
    stopFlag = true;
    finish(false);
    if (listener != nullptr) listener->bounceCancelled();
}

void ThreadedBouncer::run()
{
    while (!threadShouldExit())
    {
        // The pause outside the lock lets the message thread work between blocks, for instance to
        // call cancel.
        wait(1);
        const juce::MessageManagerLock held(this);
        // Waiting for the lock is given up when the thread is told to exit, so a stop from the
        // message thread does not deadlock with a render that waits for that same thread.
        if (!held.lockWasGained()) return;
        renderNextBlock();
    }
    // Stopped before the wind-up (the bouncer is being deleted), or cancelled: the canceller told the listener.
    if (rendering || cancelled || listener == nullptr) return;
    if (result.wasOk())
        listener->bounceFinished();
    else
        listener->bounceCancelled();
}

void ThreadedBouncer::renderNextBlock()
{
    // A cancel can come after the loop's exit test but before the lock is held; the render is then
    // already wound up.
    if (stopFlag) return;
    auto* graph = engine.getGraph();
    // An offline render has no input: each block starts from silence, never from the last block's output.
    work.clear();
    if (singleNode && targets.size() == 1)
    {
        if (auto* node = engine.getNodeById(targets.front().nodeId)) node->processBlock(work, emptyMidi);
    }
    else
        engine.bounceBlock(work.getArrayOfReadPointers(), graph->getTotalNumInputChannels(),
                           work.getArrayOfWritePointers(), graph->getTotalNumOutputChannels(), blockSize);
    for (auto& target : targets)
    {
        if (!writeTarget(target)) return;
        if (listener != nullptr) listener->bounceProgress(total > 0 ? float(rendered) / float(total) * 100.0f : 100.0f);
    }
    rendered += blockSize;
    if (rendered + blockSize > total) finish(true);
}

// Writes the target's block: the whole block, or the part of it that the total leaves. False, the render wound
// up as failed, when the node, its tap, its file or the write is missing.
bool ThreadedBouncer::writeTarget(Target& target)
{
    const auto* node = engine.getNodeById(target.nodeId);
    const auto* tap = node != nullptr ? node->getTapBuffer() : nullptr;
    const auto name = target.file.getFullPathName();
    if (node == nullptr)
        fail("no node " + juce::String(target.nodeId) + " to render into " + name);
    else if (target.encoder == nullptr)
        fail("no audio file writer for " + name);
    else if (tap == nullptr || tap->getNumChannels() < 1 || tap->getNumSamples() != blockSize)
        fail("node " + juce::String(target.nodeId) + " keeps no block of the render's size");
    else
    {
        const int count = int(std::clamp<int64_t>(total - rendered, 0, blockSize));
        // A mono tap feeds both channels: with one channel, min(1, 0) gives channel 0 twice.
        const float* channels[] = {tap->getReadPointer(0), tap->getReadPointer(std::min(1, tap->getNumChannels() - 1))};
        if (target.encoder->writeFloat(channels, count)) return true;
        fail("could not write " + name);
    }
    return false;
}

void ThreadedBouncer::fail(const juce::String& why)
{
    // run picks the callback by this result once its loop ends, so a failed write reaches the
    // listener as bounceCancelled.
    result = juce::Result::fail(why);
    stopFlag = true;
    finish(false);
}

void ThreadedBouncer::finish(bool keepFiles)
{
    auto* transport = engine.getTransport();
    auto* graph = engine.getGraph();
    transport->stop();
    for (auto& target : targets)
    {
        // Finishing the file can itself fail; the result then turns to a failure before run reads
        // it.
        if (target.encoder != nullptr && keepFiles && result.wasOk() && !target.encoder->finish())
            result = juce::Result::fail("could not write " + target.file.getFullPathName());
        target.encoder.reset(); // deletes what was not put in place
    }
    engine.releasePlayer();
    engine.prepare(savedBlockSize, graph->getTotalNumInputChannels(), graph->getTotalNumOutputChannels(),
                   graph->getSampleRate());
    transport->setLeftLocator(saved.left);
    transport->setRightLocator(saved.right);
    transport->setPosition(saved.position);
    transport->setLooping(saved.looping);
    setTargetsBouncing(false);
    graph->setNonRealtime(false);
    transport->setFreezing(false);
    // Must be cleared before the exit signal: run, once out of its loop, takes a set flag to mean
    // that no wind-up took place and tells nobody.
    rendering = false;
    signalThreadShouldExit();
}

void ThreadedBouncer::setTargetsBouncing(bool on)
{
    for (const auto& target : targets)
        if (auto* node = engine.getNodeById(target.nodeId)) node->setBouncing(on);
}

} // namespace QN::DAW
