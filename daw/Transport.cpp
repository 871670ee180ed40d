/*
 * Holds the position, the locators and the play, record, loop and punch states, and moves the
 * position on by one block at each advance. States are stored before the events that announce
 * them, so a listener that asks back sees the new value. While playing, a block goes first to the
 * count-in, then through the punch and loop checks. Positions are in samples, and locators given
 * in beats are worked out again when the tempo or sample rate changes.
 */
#include "daw/Transport.h"

#include <cmath>

namespace QN::DAW
{
namespace
{
int64_t roundDownToFour(int64_t samples)
{
    // 1027 becomes 1024; zero and negative values pass unchanged.
    return samples > 0 ? samples / 4 * 4 : samples;
}
} // namespace

void Transport::setTimeSignature(int value, double projectLength, float bpm)
{
    timeSignatureValue = value;
    length = projectLength;
    tempo = bpm;
    // At 44100 Hz and 120 bpm a beat is 22050 samples. Without a tempo it is 0, which
    // getPositionInBeats checks before dividing.
    samplesPerBeat = tempo > 0.0f ? std::llround(rate * 60.0 / tempo) : 0;
    // -1.0 marks a locator with no place in beats, which keeps its samples when the tempo changes.
    if (leftBeats != -1.0) left.store(int64_t(beatsToSamples(float(leftBeats))), std::memory_order_relaxed);
    if (rightBeats != -1.0) right.store(int64_t(beatsToSamples(float(rightBeats))), std::memory_order_relaxed);
    sendTransportEvent(TransportEvents::timeSignature);
}

void Transport::setSampleRateAndBlockSize(uint32_t blockSize, double sampleRate)
{
    block = blockSize;
    rate = sampleRate;
    setTimeSignature(timeSignatureValue, length, tempo);
}

void Transport::setPosition(int64_t samples)
{
    position.store(samples, std::memory_order_relaxed);
    sendTransportEvent(TransportEvents::positionAbsolute);
}

double Transport::getPositionInBeats() const
{
    return samplesPerBeat != 0 ? double(getSamplePosition()) / double(samplesPerBeat) : 0.0;
}

// The length in samples over the length in beats; the length cancels out, and without one the tempo alone
// gives the ratio.
double Transport::beatsToSamples(float beats) const
{
    const float lengthInBeats = float(length * tempo / 60.0);
    if (lengthInBeats == 0.0f || int64_t(length * rate) == 0)
        return tempo > 0.0f ? double(beats) * 60.0 * rate / tempo : 0.0;
    // A 60 second project at 120 bpm and 48000 Hz has 120 beats in 2880000 samples, 24000 to a
    // beat, so beat 4 lies at sample 96000.
    return double(int64_t(length * rate)) / double(lengthInBeats) * double(beats);
}

float Transport::samplesToBeats(double samples) const
{
    const auto lengthInSamples = int64_t(length * rate);
    if (lengthInSamples == 0) return rate > 0.0 ? float(samples * tempo / 60.0 / rate) : 0.0f;
    return float(samples * (length * tempo / 60.0) / double(lengthInSamples));
}

void Transport::setLocator(std::atomic<int64_t>& locator, int64_t samples, const juce::Identifier& event)
{
    locator.store(roundDownToFour(samples), std::memory_order_relaxed);
    sendTransportEvent(event);
}

void Transport::setLeftLocatorBeats(double beats)
{
    leftBeats = beats;
    setLocator(left, int64_t(beatsToSamples(float(beats))), TransportEvents::leftLocator);
}

void Transport::setRightLocatorBeats(double beats)
{
    rightBeats = beats;
    setLocator(right, int64_t(beatsToSamples(float(beats))), TransportEvents::rightLocator);
}

void Transport::startRecordingOnNodes()
{
    if (nodes != nullptr) nodes->startRecordingOnAllNodes();
    sendTransportEvent(TransportEvents::startRecording);
}

void Transport::stopRecordingOnNodes()
{
    if (nodes != nullptr) nodes->stopRecordingOnAllNodes();
    sendTransportEvent(TransportEvents::stopRecording);
}

void Transport::endTake()
{
    recordEnd = getSamplePosition();
    // With punch on, a take runs from the right locator to the left one. A position past the left
    // one counts as punched out, that stop being the work of advancePlaying.
    const bool punchedOut = isPunchEnabled() && getSamplePosition() > getLeftLocator();
    if (!punchedOut) stopRecordingOnNodes();
}

void Transport::play()
{
    if (playing.exchange(true)) return;
    sendTransportEvent(TransportEvents::play);
    if (!isRecording()) return;
    recordStart = getSamplePosition();
    // Before the punch-in point the take is dated from the right locator, and advancePlaying
    // starts the nodes when the position reaches it.
    if (isPunchEnabled() && getSamplePosition() < getRightLocator())
        recordStart = getRightLocator();
    else
        startRecordingOnNodes();
}

void Transport::stop()
{
    if (!playing.exchange(false)) return;
    if (isRecording()) endTake();
    sendTransportEvent(TransportEvents::stop);
}

void Transport::toggleRecording()
{
    // While stopped this only arms or disarms recording; play starts the nodes.
    if (!isPlaying())
        recording.store(!isRecording(), std::memory_order_relaxed);
    else if (isRecording())
    {
        recording.store(false, std::memory_order_relaxed);
        endTake();
    }
    else
    {
        recording.store(true, std::memory_order_relaxed);
        recordStart = getSamplePosition();
        startRecordingOnNodes();
    }
    sendTransportEvent(TransportEvents::recordingState);
}

void Transport::jumpTo(int64_t samples)
{
    position.store(samples, std::memory_order_relaxed);
    sendTransportEvent(TransportEvents::positionAbsolute);
    sendTransportEvent(TransportEvents::rewind);
}

void Transport::rewind()
{
    if (isPlaying())
    {
        // The jump is left to advance, so that it does not fall in the middle of a block's move.
        rewindPending.store(true, std::memory_order_relaxed);
        return;
    }
    rewindPending.store(false, std::memory_order_relaxed);
    jumpTo(isLooping() ? getLeftLocator() : 0);
}

void Transport::setLooping(bool on)
{
    looping.store(on, std::memory_order_relaxed);
    sendTransportEvent(TransportEvents::looping);
}

void Transport::setPunchEnabled(bool on)
{
    punch.store(on, std::memory_order_relaxed);
    sendTransportEvent(TransportEvents::punching);
}

void Transport::setPreRoll(int64_t samples)
{
    // Rounds up to a multiple of four: 1001 gives 1000 + 4 = 1004, while 1000 stays.
    const int64_t rounded = samples % 4 != 0 ? samples / 4 * 4 + 4 : samples;
    preRollRemaining.store(rounded, std::memory_order_relaxed);
    preRollTotal.store(rounded, std::memory_order_relaxed);
}

int64_t Transport::getPreRollElapsed() const
{
    return isPreRolling() ? preRollTotal.load(std::memory_order_relaxed) - preRollRemaining.load(std::memory_order_relaxed)
                          : 0;
}

bool Transport::addListener(TransportListener* listener)
{
    if (listener == nullptr || listeners.contains(listener)) return false;
    listeners.add(listener);
    return true;
}

void Transport::removeListener(TransportListener* listener)
{
    const int index = listeners.indexOf(listener);
    if (index < 0) return;
    listeners.remove(index);
    // The listeners above a removed one move down by one: the walk moves with them.
    if (index < walkIndex) --walkIndex;
}

// The walk goes from last to first with its index in a member, so that a listener may remove
// itself or others meanwhile. Of A, B and C, when C removes A the index drops from 2 to 1, then
// steps to 0, where B now stands; without the drop C would be called again. outerWalk restores the
// index when an event is sent from inside another event's callback.
void Transport::sendTransportEvent(const juce::Identifier& event)
{
    const int outerWalk = walkIndex;
    for (walkIndex = listeners.size(); --walkIndex >= 0;)
    {
        walkIndex = std::min(walkIndex, listeners.size() - 1);
        if (walkIndex < 0) break;
        listeners.getUnchecked(walkIndex)->transportEvent(event);
    }
    walkIndex = outerWalk;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> Transport::getPosition() const
{
    PositionInfo info;
    info.setBpm(double(tempo));
    // The project is reported as one bar as long as its rounded number of beats, which fits the
    // last bar start of 0 below.
    info.setTimeSignature(TimeSignature{int(std::lround(length * tempo / 60.0)), timeSignatureValue});
    info.setTimeInSamples(getSamplePosition());
    info.setEditOriginTime(0.0);
    info.setPpqPosition(rate > 0.0 ? tempo / 60.0 * double(getSamplePosition()) / rate : 0.0);
    info.setPpqPositionOfLastBarStart(0.0);
    info.setIsPlaying(isPlaying());
    info.setIsRecording(isRecording());
    return info;
}

bool Transport::countPreRoll(int samples)
{
    const int64_t remaining = preRollRemaining.load(std::memory_order_relaxed);
    if (remaining == 0) return false;
    // With 200 samples left and a block of 512, the count-in ends inside the block and the
    // position gains the other 312.
    if (remaining < samples)
    {
        position.fetch_add(samples - remaining, std::memory_order_relaxed);
        preRollRemaining.store(0, std::memory_order_relaxed);
    }
    else
        preRollRemaining.store(remaining - samples, std::memory_order_relaxed);
    return true;
}

void Transport::advancePlaying(int samples)
{
    if (isRecording() && isPunchEnabled())
        for (int i = 0; i < samples; ++i)
        {
            if (getSamplePosition() + i == getRightLocator()) startRecordingOnNodes();
            if (getSamplePosition() + i == getLeftLocator()) stopRecordingOnNodes();
        }
    bool jumped = false;
    if (isLooping())
        for (int i = 0; i < samples; ++i)
            if (getSamplePosition() + i == getRightLocator() && getRightLocator() >= 0)
            {
                // The jump takes the place of the block's move: from 900, with a right locator of
                // 1000, a left one of 200 and 512 samples, the position ends at 200.
                jumpTo(getLeftLocator());
                jumped = true;
            }
    if (!jumped) position.fetch_add(samples, std::memory_order_relaxed);
    if (rate * length <= double(getSamplePosition())) jumpTo(0);
}

void Transport::advance(juce::AudioBuffer<float>& scratch, int samples)
{
    if (isPlaying())
    {
        // A block of the count-in moves nothing else and leaves the buffer as it is.
        if (countPreRoll(samples)) return;
        advancePlaying(samples);
    }
    // Taken after the block's move, which would otherwise shift the new position. During a
    // count-in the request stays pending, because advance has already returned above.
    if (rewindPending.exchange(false))
        jumpTo(isLooping() && getLeftLocator() >= 0 ? getLeftLocator() : 0);
    scratch.clear();
}

} // namespace QN::DAW
