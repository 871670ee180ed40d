#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/rate/SpliceShifter.h"
#include "dsp/blocks/units/CrossfadeDelayLine.h"
#include "dsp/blocks/units/DiatonicIntervalMapper.h"
#include "dsp/effects/pitch/NoteQuantizer.h"
#include "dsp/effects/pitch/PitchTracker.h"
#include "dsp/effects/pitch/PitchVoiceBank.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

// The one pitch-shifting and harmony engine of the rig, shared by the pitch models. Three slots each
// hold an effect type:
//   0 none, 1 pitch correction (PitchFix), 2 one shifted voice (Morph, Whammy),
//   3 three voices at -12, 0 and +12 semitones, each delayed (Double),
//   4 three voices at diatonic intervals of the played note (Choir).
// The kernel of the model in a slot runs that slot's effect over its own signal. Each slot gathers its
// signal into blocks of 128 frames on a fixed grid and shifts each whole block once, so that the result
// does not depend on how the caller cuts its blocks. A tracker estimates the pitch; it is fed by one
// slot per block, the first in chain order that runs, so two pitch models never feed it two streams.
// Everything a slot shifts comes out delayed by the tracker's latency (the grid's block included), so
// that the estimate lines up with it; the dry paths are not delayed. Correction runs through a splice
// shifter; the other effects through pitch-synchronous voices (the single voice and the three-voice
// group analyse their own slot's signal).
//
// Threads: construction, initDefaults, setSampleRate and setBlockSize on the main thread while no
// model runs; everything else on the audio thread, one call after another.
class PitchEngine
{
public:
    static constexpr int slotCount = 3;
    static constexpr int pieceFrames = 128; // the engine's block

    enum Type
    {
        none = 0,
        correction = 1,
        singleVoice = 2,
        doubling = 3,
        choir = 4,
    };

    PitchEngine();
    // Slot types 0, the double shifts, every voice on at level and pan 0.5, dry and wet 0.70710677.
    void initDefaults();
    // Each reconfigures (and resets) only when its value changed and both are known.
    void setSampleRate(float fs);
    void setBlockSize(int n);
    void reset();

    // Puts a type into a slot when the combination rule allows it. The rig assigns slot 0 before slot
    // 1, so a request for slot 0 starts a new assignment and empties slot 1 first: slot 0 then takes any
    // type, slot 1 any other type than slot 0's beside a 1 or a 2, nothing but 0 beside a 3 or a 4 and
    // any beside an empty slot 0; slot 2 takes only 0. So at most two effects run, no type twice, and a
    // Double or Choir runs beside another effect only second. Returns whether it was accepted; a
    // refusal changes nothing and is counted for the main thread.
    bool setFxSlot(int slot, int type);
    int slotType(int slot) const { return slot >= 0 && slot < slotCount ? types[size_t(slot)] : none; }
    // A bypassed slot runs nothing: it passes its input and feeds neither the tracker nor the voices.
    // Slots outside 0..2 are ignored.
    void setSlotBypass(int slot, bool bypassed);
    bool slotBypassed(int slot) const
    {
        return slot >= 0 && slot < slotCount && bypasses[size_t(slot)].load(std::memory_order_relaxed);
    }
    // Refused slot requests so far, and the last one (slot, type), for the main thread to log.
    int refusedRequests() const { return refusals.load(std::memory_order_relaxed); }
    std::array<int, 2> lastRefusedRequest() const;

    // Runs effect `type` of `slot` over n samples (cut into pieces of 128); a slot that does not hold
    // the type copies its input. in may equal out; the stereo variant writes the second output for
    // types 3 and 4 (and wherever it copies).
    void processMono(int slot, int type, const float* in, float* out, int n);
    void processStereo(int slot, int type, const float* in, float* const* outs, int n);

    void setMix(float x);
    void setVoiceLevel(int voice, float x);
    void setVoicePan(int voice, float x);
    void setVoiceInterval(int voice, int steps) { intervals[size_t(voice)] = steps; }
    void setVoiceDelayMs(int voice, float ms) { voiceDelays[size_t(voice)].setDelayMs(ms); }
    // Fades the voice in or out over 50 ms, from the level it has reached.
    void setVoiceEnabled(int voice, bool on);
    void setKey(int k);
    // The harmonizer keeps its mode for the chromatic scale and for none.
    void setScale(int s);
    void setCorrectionGlideMs(float ms) { quantizer.setGlideMs(ms); }
    void setCorrectionStrength(float x) { quantizer.setStrength(x); }
    // X: the single voice's grains transposed by x semitones (formant shift); in use beyond ±0.01.
    void setMorphShift(float x);
    // Y: the single voice's pitch shift in semitones; in use beyond ±0.01.
    void setMorphOffset(float y);
    void setTrackerLowestFrequency(float hz) { tracker.setLowestFrequency(hz); }

    // 50 per semitone of the smoothed correction, at most 50.
    float correctionMeter() const;
    // The delay of everything the engine shifts, in samples.
    int latencySamples() const { return latency; }

    // The frames the tracker was fed since the last reset: one stream, whatever the number of slots.
    int64_t trackedFrames() const { return fedFrames; }
    const PitchTracker& pitchTracker() const { return tracker; }
    const NoteQuantizer& noteQuantizer() const { return quantizer; }
    const PitchVoiceBank& voiceBank() const { return bank; }
    float voiceFadeLevel(int voice) const { return fadeLevels[size_t(voice)]; }

private:
    enum FadeState
    {
        fadeOn = 0,
        fadeOff = 1,
        fadingOut = 2,
        fadingIn = 3,
    };

    bool allows(int slot, int type) const;
    // Whether a slot that is not bypassed holds the type.
    bool isActive(int type) const;
    // The single voice's grains take the formant shift while a slot plays it.
    void updateAnalysisShift();
    void configure();
    bool feedsTracker(int slot);
    // One slot's grid: the frames gathered for the next block and the shifted output of the last one.
    struct SlotGrid
    {
        std::vector<float> gathered, wet0, wet1;
        int position = 0;
        bool stereo = false; // whether the caller plays two outputs: wet0 then takes the left gains
    };

    void process(int slot, int type, const float* in, float* out0, float* out1, int n);
    void shiftBlock(int slot, int type, bool feeds);
    void correct(const float* delayed, float* out);
    bool tracked() const { return tracker.hasPitch(); }
    void shiftSingleVoice(const float* delayed, float* out);
    static void copy(const float* in, float* out0, float* out1, int n);
    void harmonise(int type, const float* delayed, SlotGrid& grid);
    void advanceFades(int n);
    // Ends every fade at once: the voices switched between a reset and the first block are heard as
    // they were set from that block on.
    void finishFades();
    void updateVoiceGains(int voice);

    NoteQuantizer quantizer;
    PitchTracker tracker;
    std::array<QN::ZRB::TK::CrossfadeDelayLine, slotCount> inputDelays;
    std::array<SlotGrid, slotCount> grids;
    std::array<int, slotCount> types{};
    // Set on the main thread, read by the audio thread.
    std::array<std::atomic<bool>, slotCount> bypasses{};
    float sampleRate = 0.0f;
    int blockSize = 0;
    int latency = 0;
    QN::ZRB::TK::DiatonicIntervalMapper harmonizer;
    QN::ZRB::TK::SpliceShifter splicer;
    PitchVoiceBank bank;
    std::vector<float> delayed, curve;
    std::array<std::vector<float>, 3> voiceOutputs;
    float morphShift = 0.0f, morphOffset = 0.0f;
    bool shiftInUse = false, offsetInUse = false;
    std::array<float, 3> doubleShifts{-12.0f, 0.0f, 12.0f};
    std::array<QN::ZRB::TK::CrossfadeDelayLine, 3> voiceDelays;
    std::array<int, 3> intervals{};
    float dryGain = 0.8f, wetGain = 0.2f;
    std::array<float, 3> levels{0.5f, 0.5f, 0.5f}, pans{0.5f, 0.5f, 0.5f};
    std::array<float, 3> monoGains{}, leftGains{}, rightGains{};
    float fadeStep = 0.0f; // per sample: 50 ms for a whole fade
    std::array<float, 3> fadeLevels{1.0f, 1.0f, 1.0f};
    std::array<int, 3> fadeStates{};
    bool restarting = true;                  // reset since the last block
    QN::ZRB::TK::BiquadSectionD meterFilter; // 4 Hz: in floats its DC gain would be lost to rounding
    float meterValue = 0.0f;
    float appliedCorrection = 0.0f; // semitones: the splice shifter's last shift
    int64_t fedFrames = 0;
    int feeder = -1;                            // the slot that fed the tracker last
    std::array<bool, slotCount> fedSinceCall{}; // whether the feeder ran since the slot's last call
    std::atomic<int> refusals{0};
    std::atomic<int> refusedSlot{-1}, refusedType{-1};
};
