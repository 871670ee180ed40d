/*
 * Turns each slot's stream into whole blocks and back: process stores the input and plays the wet
 * output of the block before, and shiftBlock makes the next wet output once a block is full. There
 * the feeding slot updates the tracker, the block is delayed, the tracked period goes to the
 * splicer and the voice bank, and the slot's type picks correct, shiftSingleVoice or harmonise.
 * The slots share the tracker, the splicer, the bank and the scratch buffers, so their calls must
 * not overlap. Until both the sample rate and the block size are set, process copies its input.
 */
#include "dsp/effects/pitch/PitchEngine.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>

PitchEngine::PitchEngine()
{
    // The detector's limits; the rate sizes its search range.
    tracker.setLowestFrequency(109.0f);
    tracker.setHighestFrequency(1800.0f);
}

void PitchEngine::initDefaults()
{
    types.fill(none);
    for (auto& bypass : bypasses)
        bypass.store(false, std::memory_order_relaxed);
    doubleShifts = {-12.0f, 0.0f, 12.0f};
    intervals.fill(0);
    fadeLevels.fill(1.0f);
    fadeStates.fill(fadeOn);
    levels.fill(0.5f);
    pans.fill(0.5f);
    dryGain = wetGain = 0.70710677f;
    // The gains are products of the values set above, so they come last: 0.5 · 1 · 0.7071 = 0.354
    // in mono, and 0.25 on either side at pan 0.5.
    for (int v = 0; v < 3; ++v)
        updateVoiceGains(v);
}

void PitchEngine::setSampleRate(float fs)
{
    if (fs == sampleRate) return;
    sampleRate = fs;
    tracker.setSampleRate(fs);
    quantizer.setSampleRate(fs);
    for (auto& line : inputDelays)
        line.setSampleRate(fs);
    splicer.setSampleRate(fs);
    bank.setSampleRate(fs);
    for (auto& line : voiceDelays)
        line.setSampleRate(fs);
    QN::ZRB::TK::designButterworthLowpass2D(meterFilter.b, meterFilter.a, 1.0f, 4.0f, fs);
    // At 48 kHz this is 1/2400 per sample, and 2400 samples are 50 ms.
    fadeStep = 1000.0f / (50.0f * fs);
    if (blockSize > 0) configure();
}

void PitchEngine::setBlockSize(int n)
{
    if (n == blockSize) return;
    blockSize = n;
    delayed.assign(size_t(n), 0.0f);
    curve.assign(size_t(n), 0.0f);
    for (auto& buffer : voiceOutputs)
        buffer.assign(size_t(n), 0.0f);
    for (SlotGrid& grid : grids)
        for (auto* buffer : {&grid.gathered, &grid.wet0, &grid.wet1})
            buffer->assign(size_t(n), 0.0f);
    for (auto& line : inputDelays)
        line.setBlockSize(n);
    tracker.setBlockSize(n);
    splicer.setBlockSize(n);
    bank.setBlockSize(n);
    for (auto& line : voiceDelays)
        line.setBlockSize(n);
    if (sampleRate > 0.0f) configure();
}

// Each slot delays its signal by the tracker's latency, less the grid's block; the doubling voices by
// up to 50 ms more.
void PitchEngine::configure()
{
    // Taking the larger value keeps the line delay below from turning negative. The grid already
    // holds the signal back by one block, so the line adds the rest: a tracker latency of 1000
    // with blocks of 128 leaves 872.
    latency = std::max(tracker.latency(), blockSize);
    for (auto& line : inputDelays)
    {
        line.setMaxDelaySamples(4096);
        line.setDelaySamples(latency - blockSize);
    }
    for (auto& line : voiceDelays)
        line.setMaxDelayMs(50.0f);
    reset();
}

void PitchEngine::reset()
{
    tracker.reset();
    for (auto& line : inputDelays)
        line.reset();
    for (SlotGrid& grid : grids)
    {
        // With the grid at its start and the wet buffers at zero, the shifted path is silent for
        // one whole block after a reset.
        grid.position = 0;
        for (auto* buffer : {&grid.gathered, &grid.wet0, &grid.wet1})
            std::fill(buffer->begin(), buffer->end(), 0.0f);
    }
    quantizer.reset();
    splicer.reset();
    bank.reset();
    for (auto& line : voiceDelays)
        line.reset();
    meterFilter.clearState();
    meterValue = 0.0f;
    appliedCorrection = 0.0f;
    feeder = -1;
    fedSinceCall.fill(false);
    fedFrames = 0;
    restarting = true;
}

bool PitchEngine::allows(int slot, int type) const
{
    if (slot < 0 || slot >= slotCount || type < none || type > choir) return false;
    // An empty type fits every valid slot, so a slot can be cleared whatever the others hold.
    if (type == none || slot == 0) return true;
    if (slot != 1) return false;
    const int first = types[0];
    if (first == correction || first == singleVoice) return type != first;
    return first == none;
}

bool PitchEngine::setFxSlot(int slot, int type)
{
    if (slot == 0) types[1] = none;
    if (!allows(slot, type))
    {
        refusedSlot.store(slot, std::memory_order_relaxed);
        refusedType.store(type, std::memory_order_relaxed);
        refusals.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    types[size_t(slot)] = type;
    updateAnalysisShift();
    return true;
}

void PitchEngine::setSlotBypass(int slot, bool bypassed)
{
    if (slot < 0 || slot >= slotCount) return;
    bypasses[size_t(slot)].store(bypassed, std::memory_order_relaxed);
    updateAnalysisShift();
}

bool PitchEngine::isActive(int type) const
{
    for (int slot = 0; slot < slotCount; ++slot)
        if (types[size_t(slot)] == type && !slotBypassed(slot)) return true;
    return false;
}

// Called by setFxSlot, setSlotBypass and setMorphShift, since each can change what the result
// depends on: the slot types, the bypasses and the shift.
void PitchEngine::updateAnalysisShift()
{
    bank.setAnalysisShift(shiftInUse && isActive(singleVoice) ? morphShift : 0.0f);
}

std::array<int, 2> PitchEngine::lastRefusedRequest() const
{
    return {refusedSlot.load(std::memory_order_relaxed), refusedType.load(std::memory_order_relaxed)};
}

void PitchEngine::setMix(float x)
{
    // The square roots keep the sum of the squared gains at 1: x = 0.25 gives 0.866 dry and 0.5
    // wet. x must stay within 0..1, as either root would otherwise be taken of a negative number.
    // The voice gains contain wetGain and have to be renewed after it.
    dryGain = std::sqrt(1.0f - x);
    wetGain = std::sqrt(x);
    for (int v = 0; v < 3; ++v)
        updateVoiceGains(v);
}

void PitchEngine::setVoiceLevel(int voice, float x)
{
    levels[size_t(voice)] = x;
    updateVoiceGains(voice);
}

void PitchEngine::setVoicePan(int voice, float x)
{
    pans[size_t(voice)] = x;
    updateVoiceGains(voice);
}

void PitchEngine::updateVoiceGains(int voice)
{
    const auto v = size_t(voice);
    const float gain = levels[v] * fadeLevels[v] * wetGain;
    monoGains[v] = gain;
    // Equal-power panning: the squares of left and right add up to the square of the mono gain,
    // with 0 fully left and 1 fully right.
    leftGains[v] = gain * std::sqrt(1.0f - pans[v]);
    rightGains[v] = gain * std::sqrt(pans[v]);
}

void PitchEngine::setVoiceEnabled(int voice, bool on)
{
    int& state = fadeStates[size_t(voice)];
    // The state changes here but the level does not: a voice that has sunk to 0.4 climbs again
    // from 0.4, and one that is fully on is left alone.
    if (on && state != fadeOn) state = fadingIn;
    if (!on && state != fadeOff) state = fadingOut;
    updateVoiceGains(voice);
}

// Called once per block from harmonise, so fades move while a Double or Choir runs and the gain is
// constant within a block. At 48 kHz a block of 128 moves the level by 128/2400 = 0.053, which
// makes 19 blocks for a whole fade.
void PitchEngine::advanceFades(int n)
{
    for (int v = 0; v < 3; ++v)
    {
        int& state = fadeStates[size_t(v)];
        float& level = fadeLevels[size_t(v)];
        if (state == fadingOut)
        {
            level -= fadeStep * float(n);
            if (level <= 0.0f)
            {
                level = 0.0f;
                state = fadeOff;
            }
        }
        else if (state == fadingIn)
        {
            level += fadeStep * float(n);
            if (level >= 1.0f)
            {
                level = 1.0f;
                state = fadeOn;
            }
        }
        else
            continue;
        updateVoiceGains(v);
    }
}

void PitchEngine::finishFades()
{
    for (int v = 0; v < 3; ++v)
    {
        int& state = fadeStates[size_t(v)];
        // The state is resolved first because the level below is read from it.
        if (state == fadingOut) state = fadeOff;
        if (state == fadingIn) state = fadeOn;
        fadeLevels[size_t(v)] = state == fadeOn ? 1.0f : 0.0f;
        updateVoiceGains(v);
    }
}

void PitchEngine::setKey(int k)
{
    quantizer.setKey(k);
    harmonizer.setKey(k);
}

void PitchEngine::setScale(int s)
{
    quantizer.setScale(s);
    if (s != NoteQuantizer::chromatic && s != NoteQuantizer::noScale) harmonizer.setMode(s);
}

void PitchEngine::setMorphShift(float x)
{
    morphShift = x;
    shiftInUse = std::fabs(x) > 0.01f;
    updateAnalysisShift();
}

void PitchEngine::setMorphOffset(float y)
{
    morphOffset = y;
    offsetInUse = std::fabs(y) > 0.01f;
}

float PitchEngine::correctionMeter() const
{
    return std::min(50.0f * meterValue, 50.0f);
}

void PitchEngine::processMono(int slot, int type, const float* in, float* out, int n)
{
    // The null second output marks the mono case, in which harmonise puts the mono gains on the
    // first output.
    process(slot, type, in, out, nullptr, n);
}

void PitchEngine::processStereo(int slot, int type, const float* in, float* const* outs, int n)
{
    process(slot, type, in, outs[0], outs[1], n);
}

void PitchEngine::copy(const float* in, float* out0, float* out1, int n)
{
    // When the caller works in place the samples are already there, and std::copy does not allow a
    // destination that begins inside its source range.
    if (out0 != in) std::copy(in, in + n, out0);
    if (out1 && out1 != in) std::copy(in, in + n, out1);
}

// The first slot in chain order that runs feeds the tracker, a call at a time: a lower slot takes over
// at once, and a higher one when the feeder did not run since the higher one's last call (it left the
// chain or was bypassed).
bool PitchEngine::feedsTracker(int slot)
{
    // With slots 0 and 1 running, slot 0 sets every flag and clears its own; slot 1 finds its flag
    // set, stays out and clears it. Once slot 0 stops, nobody sets that flag again, so slot 1
    // takes over on its next call.
    if (feeder < 0 || slot < feeder || !fedSinceCall[size_t(slot)]) feeder = slot;
    if (slot == feeder) fedSinceCall.fill(true);
    fedSinceCall[size_t(slot)] = false;
    return slot == feeder;
}

// The wet output of the last whole block goes out while the next one is gathered; the dry parts (the
// input of the three-voice mix, or the input where the single voice is not in use) go out at once.
void PitchEngine::process(int slot, int type, const float* in, float* out0, float* out1, int n)
{
    // The test for a zero block size also protects the loop below, where each run would be 0
    // samples long and k would never reach n.
    if (type == none || slotType(slot) != type || slotBypassed(slot) || blockSize == 0 || sampleRate == 0.0f)
    {
        copy(in, out0, out1, n);
        return;
    }
    if (restarting)
    {
        finishFades();
        restarting = false;
    }
    SlotGrid& grid = grids[size_t(slot)];
    grid.stereo = out1 != nullptr;
    const bool feeds = feedsTracker(slot);
    const bool voices = type == doubling || type == choir;
    const bool passes = type == singleVoice && !shiftInUse && !offsetInUse;
    for (int k = 0; k < n;)
    {
        // A run ends at the caller's last sample or at the block border, whichever comes first:
        // 300 samples arriving at position 100 of 128 are cut into 28, 128, 128 and 16.
        const int run = std::min(n - k, blockSize - grid.position);
        const float* dry = grid.gathered.data() + grid.position;
        // Stored before any output of this run is written, and the dry part is read from the
        // stored copy, because out0 may be the same buffer as in.
        std::copy(in + k, in + k + run, grid.gathered.begin() + grid.position);
        const float* wet0 = grid.wet0.data() + grid.position;
        const float* wet1 = grid.wet1.data() + grid.position;
        for (int i = 0; i < run; ++i)
        {
            // The wet side is added unscaled, since the voice gains already hold wetGain.
            // Correction and the single voice in use have no dry part.
            const float d = voices ? dryGain * dry[i] : 0.0f;
            out0[k + i] = passes ? dry[i] : d + wet0[i];
            if (out1) out1[k + i] = passes ? dry[i] : d + (voices ? wet1[i] : wet0[i]);
        }
        k += run;
        grid.position += run;
        if (grid.position == blockSize)
        {
            shiftBlock(slot, type, feeds);
            grid.position = 0;
        }
    }
}

void PitchEngine::shiftBlock(int slot, int type, bool feeds)
{
    SlotGrid& grid = grids[size_t(slot)];
    const float* in = grid.gathered.data();
    if (feeds)
    {
        // Pushed before the pitch is read below, so that this block can already count in the
        // estimate.
        tracker.push(in, blockSize);
        fedFrames += blockSize;
    }
    // Runs for an idle single voice as well, which keeps the line filled with the recent signal
    // for the moment a shift comes into use.
    inputDelays[size_t(slot)].process(in, delayed.data(), blockSize);
    if (tracked())
    {
        // A slot after a correction shifts the corrected note: its period is the corrected one.
        const bool afterCorrection = slot > 0 && type != correction && isActive(correction);
        // 220 Hz at 48 kHz is a period of 218.2 samples; after a correction of +12 semitones it is
        // half that, 109.1.
        const float period =
            sampleRate / tracker.pitchHz() / (afterCorrection ? std::exp2(appliedCorrection / 12.0f) : 1.0f);
        splicer.setPeriod(period);
        bank.setPeriod(period);
    }
    if (type == correction)
        correct(delayed.data(), grid.wet0.data());
    else if (type == singleVoice)
        shiftSingleVoice(delayed.data(), grid.wet0.data());
    else
        harmonise(type, delayed.data(), grid);
}

// The delayed signal pulled to the quantizer's target; the meter follows the correction low-passed.
void PitchEngine::correct(const float* input, float* out)
{
    const int n = blockSize;
    float semitones = 0.0f;
    if (tracked())
    {
        semitones = quantizer.correction(tracker.pitchHz(), n);
        splicer.setShift(semitones);
        appliedCorrection = semitones;
    }
    else
        quantizer.forgetPrevious();
    // Without a pitch the curve is all zeros and the meter sinks towards 0, while the splicer gets
    // no new shift and appliedCorrection keeps its last value.
    std::fill(curve.begin(), curve.end(), semitones);
    meterFilter.process(curve.data(), curve.data(), n);
    meterValue = curve[0];
    splicer.process(input, out, n);
}

// The single voice, while its shift or its formant shift is in use.
void PitchEngine::shiftSingleVoice(const float* input, float* out)
{
    // Leaves the wet output unwritten. process plays the dry input under this same condition, so
    // the two tests have to stay alike.
    if (!shiftInUse && !offsetInUse) return;
    if (tracked()) bank.setVoiceShift(PitchVoiceBank::singleVoice, morphOffset);
    bank.analyze(PitchVoiceBank::singleVoice, input, blockSize);
    bank.render(PitchVoiceBank::singleVoice, out, blockSize);
}

// The three voices at their gains: the first output at the mono (or left) gains, the second at the right.
void PitchEngine::harmonise(int type, const float* input, SlotGrid& grid)
{
    const int n = blockSize;
    const bool pitched = tracked();
    // The Double's shifts are fixed and need no pitch. The Choir's follow the played note, so
    // without a pitch its voices are given no new shift.
    for (int v = 0; v < 3; ++v)
        if (type == doubling)
            bank.setVoiceShift(v, doubleShifts[size_t(v)]);
        else if (pitched)
            bank.setVoiceShift(v, harmonizer.harmonyShift(intervals[size_t(v)], tracker.pitchHz()));
    // One analysis serves the three renders below, so it has to come before them.
    bank.analyze(0, input, n);
    advanceFades(n);
    for (int v = 0; v < 3; ++v)
    {
        float* voice = voiceOutputs[size_t(v)].data();
        // A voice faded down to 0 is rendered too, and its gain silences it in the sum.
        bank.render(v, voice, n);
        if (type == doubling) voiceDelays[size_t(v)].processInPlace(voice, n);
    }
    const float *y0 = voiceOutputs[0].data(), *y1 = voiceOutputs[1].data(), *y2 = voiceOutputs[2].data();
    // The second output is computed in mono as well, though process then does not play it.
    const auto& first = grid.stereo ? leftGains : monoGains;
    float *out0 = grid.wet0.data(), *out1 = grid.wet1.data();
    for (int k = 0; k < n; ++k)
    {
        out0[k] = first[0] * y0[k] + first[1] * y1[k] + first[2] * y2[k];
        out1[k] = rightGains[0] * y0[k] + rightGains[1] * y1[k] + rightGains[2] * y2[k];
    }
}
