/*
 * Plays the drum clips of a project track and mixes them with a preview into a main pair and two
 * sends. Two paths meet here: value-tree callbacks load, move or remove items in the pattern and
 * cymbal players and store mixer values in atomics, while processBlock lets the players add their
 * sound, then applies EQ, mute, volume and sends. A clip can own up to four items, the pattern,
 * two fills and a cymbal, tied together by its clip id. Transport events relocate the players and
 * pass the tempo to the preview.
 */
#include "daw/studio/DrumsTrackNode.h"

#include "daw/DawIdentifiers.h"
#include "daw/Project.h"
#include "daw/Transport.h"
#include "daw/studio/DrumIdentifiers.h"
#include "daw/studio/DrumResources.h"
#include "daw/studio/TrackMixerKeys.h"
#include "dsp/engine/ParameterDescriptor.h"

#include <cmath>

namespace IDs = QN::DAW::IDs;
using QN::DAW::ProjectItem;

namespace
{
float beatOf(const ProjectItem& clip, const juce::Identifier& key)
{
    return float(clip.getPropertyOr(key, 0.0f));
}

juce::String nameOf(const ProjectItem& clip, const juce::Identifier& key)
{
    return clip.getProperty(key).toString();
}

// The rounded length of a fill the clip names, or 0.
float fillLength(const ProjectItem& clip, const juce::Identifier& key)
{
    if (!clip.hasProperty(key)) return 0.0f;
    return DrumResources::roundedLength(*DrumResources::readHits(nameOf(clip, key)));
}

int clipIdOf(const juce::ValueTree& clip)
{
    return int(clip.getProperty(IDs::clipId, 0));
}
} // namespace

DrumsTrackNode::DrumsTrackNode(int filterId, ProjectItem item)
    : DawNode(filterId, item), listened(item.getValueTree())
{
    listened.addListener(this);
    // The stored settings take the same path as later edits, so the atomics and the EQ are set
    // from the project before the first block.
    for (const auto& key : {IDs::volumeFader, DrumIDs::muteButton, DrumIDs::soloButton, IDs::mutedBySolo,
                            IDs::auxFader1, IDs::auxFader2, IDs::eqLowKnob, IDs::eqMidKnob, IDs::eqHiKnob})
        mixerChanged(key);
    for (int i = 0; i < item.getNumChildren(); ++i)
        if (const auto child = item.getChild(i); child.hasType(IDs::MIDICLIP))
            addClip(child, clipIdOf(child.getValueTree()));
}

DrumsTrackNode::~DrumsTrackNode()
{
    listened.removeListener(this);
    if (auto* transport = getTransport()) transport->removeListener(this);
}

void DrumsTrackNode::prepareToPlay(double sampleRate, int blockSize)
{
    setPlayConfigDetails(0, 6, sampleRate, blockSize);
    rate = sampleRate;
    eq.setSampleRate(float(sampleRate));
    if (preview != nullptr) preview->setSampleRate(sampleRate);
    allocateTapBuffer(2, blockSize);
    prepareMeter(blockSize, sampleRate);
    setMeterGain(1.0f);
    setClipHoldFromSampleRate();
    // A node starts at its gains: its first block does not fade in from silence.
    volumePrevious.store(volume.load());
    send1Previous.store(send1.load());
    send2Previous.store(send2.load());
}

void DrumsTrackNode::setTransport(QN::DAW::Transport* transport)
{
    DawNode::setTransport(transport);
    patterns.setTransport(transport);
    cymbals.setTransport(transport);
    // The base class and the players are told of a null transport too; there is just nothing to
    // listen to.
    if (transport == nullptr) return;
    transport->addListener(this);
    if (preview != nullptr) preview->setBpm(transport->getBpm());
}

void DrumsTrackNode::setPreview(DrumsPreviewSource* source)
{
    preview = source;
    if (preview == nullptr) return;
    // prepareToPlay and setTransport may have run before the preview arrived, so it gets the
    // current rate and tempo here; until prepareToPlay the rate is 44100.
    preview->setSampleRate(rate);
    if (const auto* transport = getTransport()) preview->setBpm(transport->getBpm());
}

void DrumsTrackNode::setBouncing(bool on)
{
    const juce::ScopedLock held(lock);
    bouncing = on;
}

void DrumsTrackNode::transportEvent(const juce::Identifier& event)
{
    if (event == QN::DAW::TransportEvents::timeSignature && preview != nullptr)
        preview->setBpm(getTransport()->getBpm());
    // Only play and an absolute position change go on to transportLocated; the tempo update above
    // answers a different event and so has to come before this return.
    if (event != QN::DAW::TransportEvents::play && event != QN::DAW::TransportEvents::positionAbsolute)
        return;
    patterns.transportLocated();
    cymbals.transportLocated();
}

void DrumsTrackNode::addClip(const ProjectItem& clip, int clipId)
{
    const float start = beatOf(clip, IDs::playStartBeat);
    const float end = beatOf(clip, IDs::playEndBeat);
    DrumResources::Recording recording;
    if (DrumResources::loadRecording(nameOf(clip, DrumIDs::drumSampleName), recording))
    {
        const auto hits = DrumResources::readHits(nameOf(clip, DrumIDs::drumSampleName));
        const float pre = fillLength(clip, DrumIDs::drumPrefillSampleName);
        // The main pattern sounds between the fills, counted in beats from the clip's start: a
        // clip from 8 to 16 with a pre-fill of 1 and a post-fill of 2 is active from 1 to 6.
        const float mainEnd = (end - start) - fillLength(clip, DrumIDs::drumPostfillSampleName);
        patterns.addItem(std::move(recording.audio), recording.sampleRate, *hits,
                         {clipId, start, end, pre, mainEnd});
    }
    addFills(clip, clipId);
    if (clip.hasProperty(DrumIDs::drumCymbalSampleName))
    {
        if (cymbals.findItem(clipId) == nullptr) loadCymbal(clip, clipId);
    }
    else
        cymbals.removeItem(clipId);
}

// The pre-fill plays from the clip's start, the post-fill up to its end, each for its rounded length.
void DrumsTrackNode::addFills(const ProjectItem& clip, int clipId)
{
    const float start = beatOf(clip, IDs::playStartBeat);
    const float end = beatOf(clip, IDs::playEndBeat);
    const struct
    {
        const juce::Identifier& key;
        int offset;
        bool atEnd;
    } fills[] = {{DrumIDs::drumPrefillSampleName, prefillOffset, false},
                 {DrumIDs::drumPostfillSampleName, postfillOffset, true}};
    for (const auto& fill : fills)
    {
        DrumResources::Recording recording;
        if (!clip.hasProperty(fill.key) || !DrumResources::loadRecording(nameOf(clip, fill.key), recording))
            continue;
        const auto hits = DrumResources::readHits(nameOf(clip, fill.key));
        const float length = DrumResources::roundedLength(*hits);
        const float from = fill.atEnd ? end - length : start;
        // The offsets keep a clip's items apart in one player: clip 7 uses 7, 100007 and 200007,
        // which holds as long as clip ids stay below 100000.
        patterns.addItem(std::move(recording.audio), recording.sampleRate, *hits,
                         {clipId + fill.offset, from, from + length, 0.0f, length});
    }
}

// Does not look for an existing item; the callers first remove it or check that there is none.
void DrumsTrackNode::loadCymbal(const ProjectItem& clip, int clipId)
{
    DrumResources::Recording recording;
    if (!DrumResources::loadRecording(nameOf(clip, DrumIDs::drumCymbalSampleName), recording)) return;
    const float start = beatOf(clip, IDs::playStartBeat);
    const float end = beatOf(clip, IDs::playEndBeat);
    cymbals.addItem(std::move(recording.audio), {clipId, start, end, 0.0f, end - start});
}

void DrumsTrackNode::removeClip(int clipId)
{
    cymbals.removeItem(clipId);
    for (int offset : {0, prefillOffset, postfillOffset})
        patterns.removeItem(clipId + offset);
}

void DrumsTrackNode::updateClip(const ProjectItem& clip, int clipId)
{
    const float start = beatOf(clip, IDs::playStartBeat);
    const float end = beatOf(clip, IDs::playEndBeat);
    const float pre = fillLength(clip, DrumIDs::drumPrefillSampleName);
    const float mainEnd = (end - start) - fillLength(clip, DrumIDs::drumPostfillSampleName);
    // The pattern keeps its decoded recording and just gets new beats, while the fills are dropped
    // and read again, because their names and lengths may have changed with the edit.
    patterns.movePlace(clipId, start, end, pre, mainEnd);
    patterns.removeItem(clipId + prefillOffset);
    patterns.removeItem(clipId + postfillOffset);
    addFills(clip, clipId);
    if (cymbals.findItem(clipId) == nullptr) return;
    cymbals.removeItem(clipId);
    loadCymbal(clip, clipId);
}

void DrumsTrackNode::valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& key)
{
    if (tree.hasType(IDs::MIDICLIP))
    {
        const ProjectItem clip(getItem().getProject(), tree);
        // Start and end arrive as separate changes, so an edit of both runs updateClip twice, the
        // first time with one new and one old value.
        if (key == IDs::playStartBeat || key == IDs::playEndBeat || key == DrumIDs::drumPrefillSampleName ||
            key == DrumIDs::drumPostfillSampleName)
            updateClip(clip, clipIdOf(tree));
        else if (key == DrumIDs::drumCymbalSampleName)
        {
            cymbals.removeItem(clipIdOf(tree));
            if (clip.hasProperty(key)) loadCymbal(clip, clipIdOf(tree));
        }
    }
    else if (tree == listened)
        mixerChanged(key);
}

// Copies one setting from the project to where processBlock uses it. A key sent through
// engineValue needs a descriptor, since the pointer is dereferenced unchecked, and a key not named
// in the chain goes to the EQ.
void DrumsTrackNode::mixerChanged(const juce::Identifier& key)
{
    const auto& item = getItem();
    const auto engineValue = [&](float fallback)
    { return Models::toEngineValue(*TrackMixerKeys::descriptorOf(key), float(item.getPropertyOr(key, fallback))); };
    if (key == IDs::volumeFader)
        volume.store(engineValue(1.0f));
    else if (key == IDs::auxFader1)
        send1.store(engineValue(0.0f));
    else if (key == IDs::auxFader2)
        send2.store(engineValue(0.0f));
    else if (key == DrumIDs::muteButton)
        mute.store(int(item.getPropertyOr(key, 0)));
    else if (key == DrumIDs::soloButton)
        solo.store(int(item.getPropertyOr(key, 0)));
    else if (key == IDs::mutedBySolo)
        mutedBySolo.store(int(item.getPropertyOr(key, 0)));
    else
        eq.setKnob(key, float(item.getPropertyOr(key, 0.5f)));
}

void DrumsTrackNode::valueTreeChildAdded(juce::ValueTree& parent, juce::ValueTree& child)
{
    // Listeners of a tree also hear of changes deeper inside it, so the parent must be the track
    // itself.
    if (parent != listened || !child.hasType(IDs::MIDICLIP)) return;
    auto* project = getItem().getProject();
    const int id =
        child.hasProperty(IDs::clipId) || project == nullptr ? clipIdOf(child) : project->getNextClipId();
    addClip(ProjectItem(project, child), id);
}

void DrumsTrackNode::valueTreeChildRemoved(juce::ValueTree& parent, juce::ValueTree& child, int)
{
    // A removed child keeps its properties, so its id can still be read here.
    if (parent == listened && child.hasType(IDs::MIDICLIP)) removeClip(clipIdOf(child));
}

void DrumsTrackNode::ramp(juce::AudioBuffer<float>& buffer, int first, int n, std::atomic<float>& previous,
                          const std::atomic<float>& target)
{
    // The target is loaded once, so both channels end on the same gain and the next block starts
    // exactly there even if the fader moves meanwhile: 0.2 to 0.8 in one block, then onwards from
    // 0.8.
    const float from = previous.load(std::memory_order_relaxed);
    const float to = target.load(std::memory_order_relaxed);
    for (int c = first; c < first + 2; ++c)
        buffer.applyGainRamp(c, 0, n, from, to);
    previous.store(to, std::memory_order_relaxed);
}

void DrumsTrackNode::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // The players and the preview add to the buffer, so it has to start silent; with fewer than
    // six channels it stays silent.
    buffer.clear();
    const int n = buffer.getNumSamples();
    if (buffer.getNumChannels() < 6) return;
    const auto* transport = getTransport();
    if (n > 0 && transport != nullptr && transport->isPlaying() && !transport->isPreRolling())
    {
        patterns.render(buffer, n);
        cymbals.render(buffer, n);
    }
    const bool freezing = transport != nullptr && transport->isFreezing();
    if (preview != nullptr && !freezing) preview->renderNextBlock(buffer, n);
    eq.process(buffer.getReadPointer(0), buffer.getReadPointer(1), buffer.getWritePointer(0),
               buffer.getWritePointer(1), n);
    // Solo wins over both mutes. The clear comes after the preview and before the send copies, so
    // a muted track is silent on the sends as well.
    if (solo.load() == 0 && (mute.load() != 0 || mutedBySolo.load() != 0))
        for (int c = 0; c < 2; ++c)
            buffer.clear(c, 0, n);
    ramp(buffer, 0, n, volumePrevious, volume);
    // Sends 1 and 2 fill channels 2-3 and 4-5 from the main pair after its volume ramp, so the
    // gains multiply: volume 0.5 and send 0.4 give 0.2.
    for (int send = 0; send < 2; ++send)
    {
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom(2 + 2 * send + c, 0, buffer, c, 0, n);
        ramp(buffer, 2 + 2 * send, n, send == 0 ? send1Previous : send2Previous, send == 0 ? send1 : send2);
    }
    if (!freezing) meterBlock(buffer);
    copyToTapBuffer(buffer);
}

juce::String DrumsTrackNode::getParameterText(const juce::Identifier& key) const
{
    return TrackMixerKeys::displayText(getItem().getValueTree(), key);
}
