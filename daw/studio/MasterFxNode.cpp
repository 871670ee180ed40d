/*
 * Runs the master bus as one graph node: six input channels pass through a single effects
 * processor and leave as stereo. A property change is converted to an engine value and left in a
 * marked slot, which processBlock empties before it touches audio. Each send also keeps its
 * positions per effect kind in child items, so choosing another kind writes that kind's positions
 * back to the item, and they return through the same listener. prepareToPlay must run before
 * audio, because it sizes the work buffer and marks every setting again.
 */
#include "daw/studio/MasterFxNode.h"

#include "daw/DawIdentifiers.h"
#include "daw/Transport.h"

#include <cmath>

namespace P = MasterFxParameters;
namespace IDs = QN::DAW::IDs;

namespace
{
// A kind doubles as the index of its memory child, so this count must match the 0 to 7 range of
// the Effect rows in the parameter table.
constexpr int effectKinds = 8;
constexpr int sendCount = 2;
const juce::String sendEffectName{"SendEffect"};
constexpr float defaultTempo = 120.0f;
// The output stage's gain, which the meter applies as it measures.
constexpr float outputGain = 0.3f;

// Turns decibels of amplitude into a linear factor: -15 dB gives 10^-0.75, about 0.178.
float gainOfDb(float dB)
{
    return std::pow(10.0f, dB / 20.0f);
}
} // namespace

MasterFxNode::MasterFxNode(int filterId, QN::DAW::ProjectItem item)
    : DawNode(filterId, item), listened(item.getValueTree())
{
    fx.prepare();
    listened.addListener(this);
    // The send items must exist before the memories are built, because each memory holds the child
    // at its send's index.
    ensureSendItems();
    for (int send = 0; send < sendCount; ++send)
        memories.emplace_back(getItem().getChild(send), send);
}

MasterFxNode::~MasterFxNode()
{
    listened.removeListener(this);
    fx.release();
}

// Fills only what is empty: a childless item gets two send children with eight kind children each,
// while existing children keep their stored positions.
void MasterFxNode::ensureSendItems()
{
    auto item = getItem();
    if (item.getNumChildren() == 0)
        for (int send = 0; send < sendCount; ++send)
            item.addChild(QN::DAW::createProjectItem(item.getProject(), IDs::OTHER, IDs::sendName), -1,
                          false);
    for (int send = 0; send < std::min(sendCount, item.getNumChildren()); ++send)
    {
        auto sendItem = item.getChild(send);
        if (sendItem.getNumChildren() == 0)
            for (int kind = 0; kind < effectKinds; ++kind)
                sendItem.addChild(QN::DAW::createProjectItem(item.getProject(), IDs::OTHER, sendEffectName),
                                  -1, false);
    }
}

void MasterFxNode::prepareToPlay(double sampleRate, int blockSize)
{
    setPlayConfigDetails(6, 2, sampleRate, blockSize);
    allocateTapBuffer(2, blockSize);
    // Channels 0 to 5 take a copy of the input, 6 and 7 the result.
    work.setSize(8, blockSize);
    fx.setMaxBlockSize(blockSize);
    fx.setSampleRate(float(sampleRate));
    fx.reset();
    // The attack has no key in the parameter table, so the resend below cannot set it.
    fx.outputStage().setAttack(1.0f);
    prepareMeter(blockSize, sampleRate);
    setMeterGain(outputGain);
    for (auto& unit : fx.sends)
        unit.setTempo(defaultTempo);
    // Marks every setting, so that the next block applies them all to the freshly reset processor.
    resendMasterProperties();
}

void MasterFxNode::releaseResources()
{
    work.setSize(0, 0);
}

void MasterFxNode::resendMasterProperties()
{
    auto item = getItem();
    for (int index = 0; index < P::count; ++index)
        item.sendPropertyChangeMessage(P::key(index));
}

void MasterFxNode::valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& key)
{
    // JUCE also reports changes in child trees, and the memory children use the same keys; without
    // this test a remembered position would be taken for a master setting.
    if (tree != listened) return;
    const int index = P::indexOf(key);
    if (index < 0) return;
    auto item = getItem();
    if (!item.hasProperty(key))
    {
        // Writing the default notifies this listener again with the property present, and that
        // second call publishes the value.
        item.setProperty(key, P::normalisedDefault(index), false);
        return;
    }
    const float position = float(item.getProperty(key));
    const float value = Models::toEngineValue(P::descriptor(index), position);
    const int send = index < P::send1Active ? 0 : 1;
    // Index 9 gives send 1 and 9 - 6 = 3, its Output key. Indices past the sends give 6 or more
    // and are published directly.
    const int sendKey = index - P::sendKeyIndex(send, P::sendActive);
    if (index > P::send1Effect || sendKey == P::sendActive)
        publish(index, value);
    else if (sendKey == P::sendEffect)
        selectEffect(send, value);
    else
    {
        publish(index, value);
        // The engine gets the converted value, but the memory keeps the position, since a recall
        // writes it back to the item.
        memories[size_t(send)].storeValue(key, position);
    }
}

// The value is stored before its mark is released, so a thread that sees the mark reads this value
// or a newer one. Several changes between two blocks merge into the last. One bit per index limits
// the table to 32 settings; it has 27.
void MasterFxNode::publish(int index, float engineValue)
{
    pending[size_t(index)].store(engineValue, std::memory_order_relaxed);
    dirty.fetch_or(1u << index, std::memory_order_release);
}

void MasterFxNode::selectEffect(int send, float engineValue)
{
    const int kind = int(std::round(engineValue));
    publish(P::sendKeyIndex(send, P::sendEffect), float(kind));
    auto& memory = memories[size_t(send)];
    if (memory.getCurrentEffect() == kind) return;
    // The kind must switch before the recall, because loading, and the storing that recalled
    // properties cause, both go to the current kind's child.
    memory.setCurrentEffect(kind);
    recallSendParameters(send);
}

void MasterFxNode::recallSendParameters(int send)
{
    auto item = getItem();
    for (const auto which : {P::sendInput, P::sendMix, P::sendOutput, P::sendAdjust})
    {
        const auto& key = P::key(P::sendKeyIndex(send, which));
        item.setProperty(key, memories[size_t(send)].loadValue(key), false);
    }
}

void MasterFxNode::applyPending()
{
    // Taking all marks at once clears them, so a later change sets its bit anew for the next
    // block. Marks of binary 101 apply indices 0 and 2.
    uint32_t marks = dirty.exchange(0, std::memory_order_acquire);
    for (int index = 0; marks != 0; ++index, marks >>= 1)
        if ((marks & 1u) != 0) apply(index, pending[size_t(index)].load(std::memory_order_relaxed));
}

void MasterFxNode::apply(int index, float value)
{
    if (index <= P::send1Effect)
    {
        const int send = index < P::send1Active ? 0 : 1;
        auto& unit = fx.sends[send];
        switch (index - P::sendKeyIndex(send, P::sendActive))
        {
        case P::sendActive:
            return unit.setEnabled(value != 0.0f);
        case P::sendInput:
            return unit.setInputGain(value);
        case P::sendMix:
            return unit.setMix(value);
        case P::sendOutput:
            return unit.setOutputGain(value);
        case P::sendAdjust:
            return unit.setAdjust(value);
        default:
            // selectEffect has already rounded the kind, so the cast loses nothing.
            return unit.setEffect(int(value));
        }
    }
    auto& compressor = fx.outputStage();
    switch (index)
    {
    case P::eqOn:
        return fx.setEqEnabled(value != 0.0f);
    case P::compressorOn:
        return fx.setCompressorEnabled(value != 0.0f);
    case P::compressorRatio:
        compressor.amount = value;
        return;
    case P::compressorRelease:
        return compressor.setRelease(value);
    case P::compressorThreshold:
        compressor.threshold = gainOfDb(value);
        return;
    case P::compressorMakeup:
        return compressor.setMakeupGain(value);
    default:
        return applyBand(index, value);
    }
}

void MasterFxNode::applyBand(int index, float value)
{
    // Each band takes three consecutive indices, in the order frequency, Q, gain. band1Q is index
    // 17, so offset 4 selects band 1 and remainder 1, the Q.
    const int offset = index - P::band0Frequency;
    auto* band = fx.eqBands().band(offset / 3);
    if (band == nullptr) return;
    switch (offset % 3)
    {
    case 0:
        return band->setFrequency(value);
    case 1:
        return band->setQ(value);
    default:
        band->setGain(value);
        if (value == 0.0f) band->clearState();
    }
}

void MasterFxNode::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    applyPending();
    const int n = buffer.getNumSamples();
    // After releaseResources the work buffer has no samples, so a non-empty block comes out silent
    // instead of overrunning it. The marked settings have been applied even then.
    if (buffer.getNumChannels() < 6 || n > work.getNumSamples())
    {
        buffer.clear();
        return;
    }
    // The outputs share channels 0 and 1 with the main mix, so the input is copied away before the
    // buffer is cleared.
    for (int c = 0; c < 6; ++c)
        work.copyFrom(c, 0, buffer, c, 0, n);
    buffer.clear();
    float* out[2] = {work.getWritePointer(6), work.getWritePointer(7)};
    fx.process(work.getArrayOfReadPointers(), out, n);
    buffer.copyFrom(0, 0, work, 6, 0, n);
    buffer.copyFrom(1, 0, work, 7, 0, n);
    compressorGain.store(fx.gainReductionReading(), std::memory_order_relaxed);
    const auto* transport = getTransport();
    // An offline render is not metered, but it hears the output stage as the live path does.
    if (transport == nullptr || !transport->isFreezing())
        meterBlock(buffer);
    else
        buffer.applyGain(0, n, outputGain);
    // Copied last, so the tap holds the signal after the output gain.
    copyToTapBuffer(buffer);
}

juce::String MasterFxNode::getParameterText(const juce::Identifier& key) const
{
    const int index = P::indexOf(key);
    if (index < 0) return {};
    // A property not yet on the item reads as position 0, not as its default.
    return Models::displayText(P::descriptor(index), float(getItem().getPropertyOr(key, 0.0f)));
}

float MasterFxNode::getParameterDefault(const juce::Identifier& key) const
{
    const int index = P::indexOf(key);
    return index < 0 ? DawNode::getParameterDefault(key) : P::normalisedDefault(index);
}
