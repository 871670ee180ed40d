#pragma once

#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/units/ModulatedDelayLine.h"
#include "dsp/blocks/units/TableLfo.h"

#include <cstdint>

namespace QN::ZRB::TK
{

// The modulated delay of a 512-stage bucket-brigade chorus/vibrato: an LFO sets the clock VCO's control
// value (0..15 units), a measured control-to-clock curve turns it into the line's delay. A triangle LFO
// drives the chorus, a sine the vibrato; the chorus mode picks one. The stage writes the delayed (wet)
// signal only. A second instance prepared with `opposite` reads its LFOs half a period ahead: the
// opposite-phase partner of a stereo pair.
class ChorusVibratoStage
{
public:
    ChorusVibratoStage() = default;
    ChorusVibratoStage(const ChorusVibratoStage&) = delete;
    ChorusVibratoStage& operator=(const ChorusVibratoStage&) = delete;

    // Builds the delay curve and both waveforms, a placeholder line, and the half-period offset.
    void prepare(bool opposite);
    void release();
    bool isReady() const { return ready; }
    // Recomputes both LFOs and sizes a fresh zeroed line for 3 ms.
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);
    // Both LFO phases to 0 and the line's memory to zero.
    void reset();

    void setChorusMode(bool chorus) { chorusMode = chorus; }
    // s in 0..1: a 1 to 3 Hz triangle.
    void setChorusSpeed(float s);
    // Raises the chorus depth at low speeds.
    void setChorusBoost(bool on);
    // s in 0..1: a 3.4 to 12.5 Hz sine, narrower at higher speeds.
    void setVibratoSpeed(float s);
    // d in 0..1: the vibrato's sweep and centre.
    void setVibratoDepth(float d);

    // n wet samples; in may equal out. Before a rate and a block size are set the output is silence.
    void process(const float* in, float* out, int n);

    // The control values of the selected LFO for the next n samples (n up to the block size), as
    // process would use them; the LFO advances.
    void controlValues(float* out, int n);
    int chorusPeriod() const { return chorusLfo.period; }
    int vibratoPeriod() const { return vibratoLfo.period; }
    int delayLineSize() const { return delayLine.size; }
    // The delay in seconds at a control value.
    float delayAt(float control) const { return delayCurve.lookup(control); }

private:
    void updateChorusLfo();
    void updateVibratoLfo();
    void processBlock(const float* in, float* out, int n);

    bool ready = false;
    float sampleRate = 0.0f;
    int32_t maxBlockSize = 0;
    float vibratoSpeed = 0.5f;
    float vibratoDepth = 0.5f;
    float chorusSpeed = 0.5f;
    bool chorusMode = false;
    bool chorusBoost = false;
    float chorusRate = 1.0f;
    float chorusDepth = 0.0f;
    float chorusOffset = 0.0f;
    float vibratoRate = 1.0f;
    float vibratoDepthCv = 0.0f;
    float vibratoOffset = 0.0f;
    TableLfo chorusLfo;
    TableLfo vibratoLfo;
    TransferCurveTable delayCurve;
    ModulatedDelayLine delayLine;
    SampleBuffer delayTimes;
};

} // namespace QN::ZRB::TK
