/*
 * Turns one project item into a playing, recording track. Listener callbacks copy the item's
 * properties into atomics and its clips into two sequences, while processBlock reads both and
 * sends each block through input, clips, rig, mixer, tap and looper in that order. Edits that swap
 * shared state hold the node's lock, and the block only tries it, giving silence when it fails.
 * Takes go round a cycle: prepareTake opens a file while the track is armed, startRecording starts
 * it, the block writes to it, and a timer finishes it once the transport has stopped, then
 * prepares the next.
 */
#include "daw/studio/AudioTrackNode.h"

#include "daw/DawIdentifiers.h"
#include "daw/Project.h"
#include "daw/Transport.h"
#include "daw/actions/PunchClipActionFromFile.h"
#include "daw/audio/OpenAudioFile.h"
#include "daw/studio/TrackMixerKeys.h"
#include "dsp/engine/ParameterDescriptor.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace IDs = QN::DAW::IDs;
using QN::DAW::ProjectItem;

namespace
{
// The mixer's faders: volume 2 x^2.17661 (unity at 0.7274), sends x^2.758087.
const Models::ParameterDescriptor volumeDescriptor{.id = 1,
                                                   .defaultValue = 1.0f,
                                                   .displayMax = 2.0f,
                                                   .format = "%02.1f dB",
                                                   .displayKind = 17,
                                                   .engineMax = 2.0f,
                                                   .engineCurve = 17};
const Models::ParameterDescriptor sendDescriptor{.id = 3,
                                                 .displayMax = 1.0f,
                                                 .format = "%02.1f dB",
                                                 .displayKind = 8,
                                                 .engineMax = 1.0f,
                                                 .engineCurve = 8};

// The track properties the node follows, in the order it takes them up.
const juce::Identifier* const trackProperties[] = {&IDs::volumeFader,     &IDs::panSlider,
                                                   &IDs::muteButton,      &IDs::soloButton,
                                                   &IDs::mutedBySolo,     &IDs::invertInputPhase,
                                                   &IDs::recButton,       &IDs::fxButton,
                                                   &IDs::monitorButton,   &IDs::monitorDuringPlayback,
                                                   &IDs::auxFader1,       &IDs::auxFader2,
                                                   &IDs::audioTrackIndex, &IDs::isRealTime,
                                                   &IDs::eqLowKnob,       &IDs::eqMidKnob,
                                                   &IDs::eqHiKnob};

// The clip keys whose change moves a clip's audio.
bool movesClip(const juce::Identifier& key)
{
    // Amplitude is not among these keys, though updateClip reads it along with them.
    return key == IDs::waveStartSample || key == IDs::waveEndSample || key == IDs::playStartSample ||
           key == IDs::playEndSample || key == IDs::fadeInSample || key == IDs::fadeOutSample;
}

juce::int64 sampleKey(const ProjectItem& clip, const juce::Identifier& key)
{
    return juce::int64(clip.getPropertyOr(key, 0));
}

// The placement a clip's properties give. Projects of version "1.0.0" store positions as decimals.
QN::DAW::Audio::ClipPlacement placementOf(const ProjectItem& clip, int clipId)
{
    const bool decimals = clip.getProject() != nullptr &&
                          clip.getProject()->getRootTree()[IDs::projectVersion].toString() == "1.0.0";
    // A stored 1234.7 becomes sample 1234, as the cast drops the fraction. A clip without a
    // project is read as whole samples.
    const auto read = [&](const juce::Identifier& key)
    { return decimals ? juce::int64(double(clip.getPropertyOr(key, 0.0))) : sampleKey(clip, key); };
    return {.playStartSample = read(IDs::playStartSample),
            .waveStartSample = read(IDs::waveStartSample),
            .waveEndSample = read(IDs::waveEndSample),
            .totalLength = read(IDs::totalLength),
            .clipId = clipId,
            .amplitude = float(clip.getPropertyOr(IDs::amplitude, 1.0f)),
            .fadeInSample = read(IDs::fadeInSample),
            .fadeOutSample = read(IDs::fadeOutSample)};
}

// How often the message thread looks for a take the transport has stopped.
constexpr int takePollMilliseconds = 50;

void fitTo(std::vector<float>& block, int size)
{
    // A negative size counts as 0, and old samples are always overwritten with silence.
    block.assign(size_t(std::max(size, 0)), 0.0f);
}
} // namespace

AudioTrackNode::AudioTrackNode(int filterId, ProjectItem item, DspBridgeDawProcessWrapper* liveRig)
    : StudioTrackNode(filterId, std::move(item)), rig(liveRig), watched(getItem().getValueTree())
{
    // Clips already in the item are loaded by hand, because the listener added below reports only
    // later changes.
    for (int i = 0; i < getItem().getNumChildren(); ++i)
    {
        const auto child = getItem().getChild(i);
        if (child.hasType(IDs::AUDIOCLIP)) addClip(child, child.getPropertyOr(IDs::clipId, 0));
        if (child.hasType(IDs::AUDIOFREEZECLIP)) addFrozenClip(child);
    }
    watched.addListener(this);
    // No recorder thread is set yet, so an armed track opens no take here; setRecorderThread tries
    // again.
    resendTrackProperties();
}

AudioTrackNode::~AudioTrackNode()
{
    // The timer stops first, so that no callback can reach the recorder while members are being
    // destroyed.
    stopTimer();
    // JUCE ties a listener to the ValueTree object it was added to, so it has to be removed
    // through the same member.
    watched.removeListener(this);
    if (getTransport() != nullptr) getTransport()->removeListener(this);
}

void AudioTrackNode::resendTrackProperties()
{
    for (const auto* key : trackProperties)
        readTrackProperty(*key);
}

void AudioTrackNode::readTrackProperty(const juce::Identifier& key)
{
    // Faders go through their curve to an engine gain, while pan stays as stored and is clamped
    // where it is used. A key that the EQ accepts ends the method here.
    const auto& item = getItem();
    if (key == IDs::volumeFader)
        volumeTarget = Models::toEngineValue(volumeDescriptor, float(item.getPropertyOr(key, 1.0f)));
    else if (key == IDs::auxFader1)
        aux1Target = Models::toEngineValue(sendDescriptor, float(item.getPropertyOr(key, 0.0f)));
    else if (key == IDs::auxFader2)
        aux2Target = Models::toEngineValue(sendDescriptor, float(item.getPropertyOr(key, 0.0f)));
    else if (key == IDs::panSlider)
        panTarget = float(item.getPropertyOr(key, 0.0f));
    else if (eq.setKnob(key, float(item.getPropertyOr(key, 0.5f))))
        return;
    using Flag = std::atomic<int> AudioTrackNode::*;
    // The track's switches and indices, each copied from its property.
    static const std::pair<const juce::Identifier*, Flag> integerFlags[] = {
        {&IDs::muteButton, &AudioTrackNode::mute},
        {&IDs::soloButton, &AudioTrackNode::solo},
        {&IDs::mutedBySolo, &AudioTrackNode::mutedBySolo},
        {&IDs::recButton, &AudioTrackNode::armed},
        {&IDs::fxButton, &AudioTrackNode::fxState},
        {&IDs::monitorButton, &AudioTrackNode::monitor},
        {&IDs::monitorDuringPlayback, &AudioTrackNode::monitorDuringPlayback},
        {&IDs::invertInputPhase, &AudioTrackNode::invertPhase},
        {&IDs::audioTrackIndex, &AudioTrackNode::inputChannel},
        {&IDs::isRealTime, &AudioTrackNode::isRealTime}};
    // Faders and pan also pass through this loop but match no entry. A missing property gives 0,
    // that is, off or the first input channel.
    for (const auto& [flagKey, flag] : integerFlags)
        if (key == *flagKey) (this->*flag) = int(item.getPropertyOr(key, 0));
    // This has to follow the loop, since prepareTake decides by the value of armed just stored.
    if (key == IDs::recButton) prepareTake();
}

void AudioTrackNode::prepareToPlay(double sampleRate, int blockSize)
{
    // While this lock is held, processBlock fails its try and puts out silence, so it never sees
    // half-resized buffers.
    const juce::ScopedLock held(lock);
    StudioTrackNode::prepareToPlay(sampleRate, blockSize);
    clipSequence.prepareToPlay(blockSize, sampleRate);
    frozenSequence.prepareToPlay(blockSize, sampleRate);
    // The block size set here is also the limit for later blocks: processBlock silences one longer
    // than the input vector.
    clipBuffer.setSize(2, std::max(blockSize, 0));
    eq.setSampleRate(float(sampleRate));
    allocateTapBuffer(2, blockSize);
    for (auto* block : {&input, &rigOutLeft, &rigOutRight, &looperLeft, &looperRight})
        fitTo(*block, blockSize);
    // A node starts at its gains: its first block does not fade in from silence.
    volumePrevious = volumeTarget.load();
    // Clamped as in mix, because the square roots there need a value from 0 to 1.
    panPrevious = std::clamp(panTarget.load(), 0.0f, 1.0f);
    aux1Previous = aux1Target.load();
    aux2Previous = aux2Target.load();
    // A take needs a positive sample rate, so a track armed before playback was prepared gets its
    // file now.
    prepareTake();
}

void AudioTrackNode::releaseResources()
{
    const juce::ScopedLock held(lock);
    // With the input vector empty, processBlock answers any non-empty block with silence until the
    // next prepareToPlay.
    for (auto* block : {&input, &rigOutLeft, &rigOutRight, &looperLeft, &looperRight})
        fitTo(*block, 0);
    clipSequence.releaseResources();
    frozenSequence.releaseResources();
}

void AudioTrackNode::addToSequence(QN::DAW::Audio::SequenceSource& sequence, const ProjectItem& clip,
                                   int clipId)
{
    const auto folder = clip.getProject() != nullptr ? clip.getProject()->getAudioFolder() : juce::File();
    // The file is opened before the lock is taken, so that disk access does not silence the audio
    // thread.
    auto reader =
        QN::DAW::Audio::openAudioFile(folder.getChildFile(clip.getProperty(IDs::audioFile).toString()));
    const juce::ScopedLock held(lock);
    sequence.addItem(std::move(reader), placementOf(clip, clipId));
    // A clip added during playback has to join at the current position, so the whole sequence is
    // located again.
    if (getTransport() != nullptr && getTransport()->isPlaying())
        sequence.setNextReadPosition(getTransport()->getSamplePosition());
}

void AudioTrackNode::addClip(const ProjectItem& clip, int clipId)
{
    addToSequence(clipSequence, clip, clipId);
}

void AudioTrackNode::addFrozenClip(const ProjectItem& clip)
{
    // Frozen clips all get id 0: they are never looked up singly and are only removed together.
    addToSequence(frozenSequence, clip, 0);
}

void AudioTrackNode::removeClip(int clipId)
{
    const juce::ScopedLock held(lock);
    clipSequence.removeItem(clipSequence.indexOfItem(clipSequence.findItemByClipId(clipId)));
}

void AudioTrackNode::removeFrozenClips()
{
    const juce::ScopedLock held(lock);
    frozenSequence.clear();
}

void AudioTrackNode::updateClip(const ProjectItem& clip, int clipId)
{
    const juce::ScopedLock held(lock);
    auto* item = clipSequence.findItemByClipId(clipId);
    // A clip that is not in the sequence is skipped, so callers may pass clips that have not been
    // added.
    if (item == nullptr) return;
    // The node's lock comes first and the sequence's second; taking them the other way round
    // elsewhere could deadlock. The sequence's own lock guards the item while its fields change
    // one by one.
    const juce::ScopedLock sequenceHeld(clipSequence.getLock());
    item->clip.playStartSample = sampleKey(clip, IDs::playStartSample);
    item->clip.waveStartSample = sampleKey(clip, IDs::waveStartSample);
    item->clip.waveEndSample = sampleKey(clip, IDs::waveEndSample);
    item->clip.fadeInSample = sampleKey(clip, IDs::fadeInSample);
    item->clip.fadeOutSample = sampleKey(clip, IDs::fadeOutSample);
    item->clip.amplitude = float(clip.getPropertyOr(IDs::amplitude, 1.0f));
}

void AudioTrackNode::valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& key)
{
    if (tree.hasType(IDs::AUDIOCLIP))
    {
        // A listener on the track's tree also hears changes in its children, which is how clip
        // edits arrive here.
        if (movesClip(key)) updateClip({getItem().getProject(), tree}, tree[IDs::clipId]);
        return;
    }
    // Changes in other child trees are ignored, even where their keys share a name with a track
    // property.
    if (tree == getItem().getValueTree()) readTrackProperty(key);
}

void AudioTrackNode::valueTreeChildAdded(juce::ValueTree& parent, juce::ValueTree& child)
{
    // Only direct children count as clips of this track; additions deeper in the tree are ignored.
    if (parent != getItem().getValueTree()) return;
    const ProjectItem clip(getItem().getProject(), child);
    if (child.hasType(IDs::AUDIOCLIP)) addClip(clip, clip.getPropertyOr(IDs::clipId, 0));
    if (child.hasType(IDs::AUDIOFREEZECLIP)) addFrozenClip(clip);
}

void AudioTrackNode::valueTreeChildRemoved(juce::ValueTree& parent, juce::ValueTree& child, int)
{
    if (parent != getItem().getValueTree()) return;
    // The child has left the track by now but still carries its properties, so its id can be read
    // from it.
    if (child.hasType(IDs::AUDIOCLIP)) removeClip(child[IDs::clipId]);
    // Removing one frozen clip empties the whole frozen sequence, since its items share one id.
    if (child.hasType(IDs::AUDIOFREEZECLIP)) removeFrozenClips();
}

void AudioTrackNode::setTransport(QN::DAW::Transport* transport)
{
    // The old transport has to be left before the base class replaces it, as getTransport then
    // returns the new one.
    if (getTransport() != nullptr) getTransport()->removeListener(this);
    StudioTrackNode::setTransport(transport);
    if (transport != nullptr) transport->addListener(this);
}

void AudioTrackNode::setBouncing(bool on)
{
    const juce::ScopedLock held(lock);
    bouncing = on;
}

void AudioTrackNode::setProcessWrapper(DspBridgeDawProcessWrapper* wrapper)
{
    {
        // The lock covers only the pointer swap. Reading the properties again may create a take
        // file, which should not hold up the audio thread.
        const juce::ScopedLock held(lock);
        rig = wrapper;
    }
    resendTrackProperties();
}

void AudioTrackNode::setBypassMixer(bool on)
{
    const juce::ScopedLock held(lock);
    bypassMixer = on;
}

void AudioTrackNode::setSequencesPosition(juce::int64 position)
{
    // Both sequences move together, so switching between live and frozen playback keeps the
    // position.
    clipSequence.setNextReadPosition(position);
    frozenSequence.setNextReadPosition(position);
}

void AudioTrackNode::transportEvent(const juce::Identifier& event)
{
    namespace Events = QN::DAW::TransportEvents;
    // A stop only raises a flag here; the file and project work is left to timerCallback on the
    // message thread.
    if (event == Events::play || event == Events::positionAbsolute)
        setSequencesPosition(getTransport()->getSamplePosition());
    else if (event == Events::stopRecording)
        takeStopped = true;
}

void AudioTrackNode::setRecorderThread(juce::TimeSliceThread& thread)
{
    recorderThread = &thread;
    prepareTake();
}

void AudioTrackNode::prepareTake()
{
    auto* project = getItem().getProject();
    // Disarming discards the prepared take, so an unused file is not kept open.
    if (armed == 0)
    {
        recorder.discard();
        return;
    }
    // Arming, the recorder thread and the sample rate can arrive in any order. Each of them calls
    // this method, and the call that finds everything present opens the file; a take already
    // prepared is left alone.
    if (recorder.isPrepared() || recorderThread == nullptr || getSampleRate() <= 0.0 || project == nullptr)
        return;
    const auto name = getItem().getPropertyOr(IDs::trackChannelName, "Audio").toString();
    // The folder may not exist yet. The name is made legal for the file system and gets a number
    // if it is taken, so an earlier take is never overwritten.
    const auto folder = project->getAudioFolder();
    folder.createDirectory();
    if (recorder.prepare(folder.getNonexistentChildFile(juce::File::createLegalFileName(name), ".wav", true),
                         getSampleRate(), *recorderThread))
        startTimer(takePollMilliseconds);
}

void AudioTrackNode::startRecording(juce::TimeSliceThread&)
{
    // The file was opened beforehand by prepareTake, so the thread argument is not needed. If the
    // start fails, recordedFile still names the previous take.
    if (armed != 0 && recorder.start()) recordedFile = recorder.getFile();
}

void AudioTrackNode::stopRecording()
{
    recorder.stop();
}

void AudioTrackNode::timerCallback()
{
    // The exchange comes first and clears the flag even during a pre-roll, so a stop reported then
    // is dropped rather than finished later.
    if (takeStopped.exchange(false) && (getTransport() == nullptr || !getTransport()->isPreRolling()))
        finishRecording();
}

void AudioTrackNode::finishRecording()
{
    if (!recorder.hasStarted()) return;
    // The take is closed before prepareTake, which does nothing while the recorder is still
    // prepared. Preparing does not touch recordedFile, so below it still names the finished take.
    takeResult = recorder.finish();
    prepareTake();
    auto* project = getItem().getProject();
    // A track disarmed before the timer ran gets no clip, although its take has been closed.
    if (armed == 0 || !recordedFile.existsAsFile() || project == nullptr || getTransport() == nullptr) return;
    project->beginTransaction("Clip Record");
    QN::DAW::Actions::PunchClipActionFromFile(recordedFile, getItem(), getTransport()->getRecordStart(),
                                              getTransport()->getBpm())
        .perform();
    for (int i = 0; i < getItem().getNumChildren(); ++i)
    {
        const auto child = getItem().getChild(i);
        if (child.hasType(IDs::AUDIOCLIP)) updateClip(child, child.getPropertyOr(IDs::clipId, 0));
    }
}

bool AudioTrackNode::outsidePunch() const
{
    // The transport is used unchecked: inputMuted returns earlier without one, and playClips is
    // only entered with one.
    const auto* transport = getTransport();
    const auto position = transport->getSamplePosition();
    return transport->isPunchEnabled() &&
           (position <= transport->getRightLocator() || position >= transport->getLeftLocator());
}

void AudioTrackNode::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const int n = buffer.getNumSamples();
    const juce::ScopedTryLock held(lock);
    // Waiting for the lock could stall the audio thread, so a block that meets an edit is silent
    // instead.
    if (!held.isLocked() || n > int(input.size()) || buffer.getNumChannels() < 2)
    {
        buffer.clear();
        return;
    }
    const auto* transport = getTransport();
    const int channel = inputChannel;
    const bool hasInput = channel >= 0 && channel < buffer.getNumChannels() && armed != 0 && !bouncing;
    // The input shares the buffer with the outputs, so it is copied out before the buffer is
    // cleared below.
    if (hasInput)
        std::copy_n(buffer.getReadPointer(channel), n, input.data());
    else
        std::fill_n(input.data(), n, 0.0f);
    buffer.clear();
    const bool live = isRealTime != 0 && !bouncing && rig != nullptr;
    // The tuner gets the input before any muting, so it works with monitoring off too.
    if (live) rig->processTuner(input.data(), n);
    const bool preRigPlayed = live && armed != 0 && rig->processDemoPlayer(input.data(), n);
    // With monitor off the input is hidden, unless the rig's demo player reported that it played.
    const bool inputHidden = monitor == 0 && !preRigPlayed;
    const bool freezing = transport != nullptr && transport->isFreezing();
    // The view refers to the input's samples without copying them. JUCE copies the list of channel
    // pointers, so the temporary array need not outlive this statement.
    juce::AudioBuffer<float> inputView(std::array<float*, 1>{input.data()}.data(), 1, n);
    // An armed track is metered here at its input; an unarmed one is metered in mix, after its
    // volume.
    if (armed != 0 && !bouncing && !freezing) meterChannel(inputView, 0, n);
    const bool rolling = transport != nullptr && transport->isPlaying() && !transport->isPreRolling();
    // Written before the mutes below, so a take holds the input even when the player cannot hear
    // it.
    if (armed != 0 && rolling && !bouncing) recorder.write(input.data(), n);
    if (inputMuted()) std::fill_n(input.data(), n, 0.0f);
    if (inputHidden && transport != nullptr && transport->isPreRolling()) std::fill_n(input.data(), n, 0.0f);
    // This also adds the input to the buffer, so without a transport neither clips nor input are
    // heard.
    if (transport != nullptr && n > 0) playClips(buffer, n, inputHidden);
    runRig(buffer, n);
    bool phaseInverted = false;
    if (invertPhase != 0 && armed != 0 && !bouncing && !bypassMixer)
    {
        mirrorInvertedChannel(buffer);
        phaseInverted = true;
    }
    if (!bypassMixer) mix(buffer, n);
    // Taken after the mixer but before the looper, so the tap holds nothing that the looper adds
    // to the buffer.
    copyToTapBuffer(buffer);
    if (transport != nullptr && !freezing && live) runLooper(buffer, n, inputHidden, phaseInverted);
}

bool AudioTrackNode::inputMuted() const
{
    // An armed track that is neither real-time nor monitored stays silent, whether or not the
    // transport runs.
    if (armed != 0 && isRealTime == 0 && monitor == 0) return true;
    const auto* transport = getTransport();
    // A stopped transport never mutes the input here. While playing without recording, it is muted
    // unless monitorDuringPlayback is on.
    if (transport == nullptr || monitorDuringPlayback != 0 || !transport->isPlaying()) return false;
    return !transport->isRecording() || outsidePunch();
}

void AudioTrackNode::playClips(juce::AudioBuffer<float>& buffer, int n, bool inputHidden)
{
    const auto* transport = getTransport();
    if (transport->isPlaying() && !transport->isPreRolling())
    {
        // State 2 plays the frozen render, but a real-time track plays its clips even then.
        const bool frozen = fxState == 2 && isRealTime == 0;
        auto& playing = frozen ? frozenSequence : clipSequence;
        auto& other = frozen ? clipSequence : frozenSequence;
        playing.getNextAudioBlock({&clipBuffer, 0, n});
        // The sequence that is not heard advances as well: from sample 48000 a block of 512 takes
        // it to 48512. A later switch therefore continues in time.
        other.setNextReadPosition(other.getNextReadPosition() + n);
        // The clips are read first and cleared afterwards, so their position moves on even when
        // they are not heard.
        if (transport->isRecording() && armed != 0 && !outsidePunch()) clipBuffer.clear(0, n);
        for (int c = 0; c < 2; ++c)
            buffer.addFrom(c, 0, clipBuffer, c, 0, n);
        if (inputHidden) return;
    }
    // Reached while rolling only if the input is audible. When stopped, even a hidden input is
    // added, and in a pre-roll processBlock has already zeroed it.
    for (int c = 0; c < 2; ++c)
        buffer.addFrom(c, 0, input.data(), n);
}

void AudioTrackNode::runRig(juce::AudioBuffer<float>& buffer, int n)
{
    // The rig runs only in state 1, and only for a track that is armed or real-time.
    if (fxState != 1 || (armed == 0 && isRealTime == 0) || rig == nullptr) return;
    // The rig takes one channel, so only the left one feeds it. The input vector serves as scratch
    // space here, as nothing later in the block needs the original input.
    std::copy_n(buffer.getReadPointer(0), n, input.data());
    float* const outputs[] = {rigOutLeft.data(), rigOutRight.data()};
    rig->processChain(input.data(), outputs, n);
    // The rig's output replaces the dry signal in both channels instead of being added to it.
    buffer.copyFrom(0, 0, rigOutLeft.data(), n);
    buffer.copyFrom(1, 0, rigOutRight.data(), n);
}

void AudioTrackNode::mix(juce::AudioBuffer<float>& buffer, int n)
{
    // Solo wins over both mutes: with solo 1 and mute 1 the track is heard.
    if (solo == 0 && (mute != 0 || mutedBySolo != 0)) buffer.clear();
    eq.process(buffer.getReadPointer(0), buffer.getReadPointer(1), buffer.getWritePointer(0),
               buffer.getWritePointer(1), n);
    const float volume = volumeTarget.load(std::memory_order_acquire);
    // The ramp runs from the last block's gain to the new one, so a fader move does not click.
    buffer.applyGainRamp(0, n, volumePrevious, volume);
    volumePrevious = volume;
    const auto* transport = getTransport();
    if (armed == 0 && !bouncing && (transport == nullptr || !transport->isFreezing())) meterBlock(buffer);
    const auto send = [&buffer, n](int first, float& previous, const std::atomic<float>& target)
    {
        const float gain = target.load(std::memory_order_acquire);
        // The first send needs four channels and the second six; without them a send is skipped,
        // but its gain is still remembered.
        if (buffer.getNumChannels() >= first + 2)
            for (int c = 0; c < 2; ++c)
                buffer.copyFromWithRamp(first + c, 0, buffer.getReadPointer(c), n, previous, gain);
        previous = gain;
    };
    // The sends are copied after the volume and before the pan, so they follow the fader but not
    // the pan position.
    send(2, aux1Previous, aux1Target);
    send(4, aux2Previous, aux2Target);
    const float pan = std::clamp(panTarget.load(std::memory_order_acquire), 0.0f, 1.0f);
    // The squares of the two gains add up to 1. Pan 0.5 gives about 0.707 on each side, and pan 0
    // gives 1 on the left and 0 on the right.
    buffer.applyGainRamp(0, 0, n, std::sqrt(1.0f - panPrevious), std::sqrt(1.0f - pan));
    buffer.applyGainRamp(1, 0, n, std::sqrt(panPrevious), std::sqrt(pan));
    panPrevious = pan;
}

void AudioTrackNode::runLooper(juce::AudioBuffer<float>& buffer, int n, bool inputHidden, bool phaseInverted)
{
    if (getTransport()->isPlaying())
    {
        // During playback the looper runs on a silent scratch pair whose result is not mixed in,
        // so it does not change the track's output.
        std::fill_n(looperLeft.data(), n, 0.0f);
        std::fill_n(looperRight.data(), n, 0.0f);
        float* const pair[] = {looperLeft.data(), looperRight.data()};
        rig->processLooper(pair, n, false, phaseInverted);
        return;
    }
    // Otherwise the looper works in place on the track's first two channels and is told whether
    // the input is hidden.
    float* const pair[] = {buffer.getWritePointer(0), buffer.getWritePointer(1)};
    rig->processLooper(pair, n, inputHidden, phaseInverted);
}

juce::String AudioTrackNode::getParameterText(const juce::Identifier& key) const
{
    return TrackMixerKeys::displayText(getItem().getValueTree(), key);
}
