#pragma once

#include "dsp/amps/framework/ChorusVibratoStage.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/units/DelayLine.h"

namespace QN::ZRB::FX::VN3
{

// The two side amplifiers of the three-amp rig: they replay the centre amp's mono sound through an
// effect, a chorus of two bucket-brigade stages swept in opposite phase or an echo whose repeats
// alternate between the sides, scaled by "Sides", and add the dry sound at unity to each side. The
// chorus speed and the echo time follow the rig tempo while synced.
class XJTripleAC30SidesKernel
{
public:
    enum Effect
    {
        off = 0,
        chorus = 1,
        echo = 2
    };

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);

    // left and right are buffers apart from in; n at most the largest block.
    void processStereo(const float* in, float* left, float* right, int n);

    // 0 off, 1 chorus, 2 echo (truncated); a change starts the effect from silence.
    void setEffect(float e);
    void setRate(float v);
    void setChorusLevel(float v);
    // Milliseconds: the left side repeats at this time, the right side at twice it.
    void setTime(float ms);
    void setDelayLevel(float v) { leftDelayLevel = rightDelayLevel = v; }
    void setFeedback(float v) { leftFeedback = rightFeedback = v; }
    void setSides(float v);
    void setBpmSync(float on);
    // The note (division, type) and the tempo each effect follows while synced.
    void setChorusTempo(int division, int type, float bpm);
    void setDelayTempo(int division, int type, float bpm);

    int effect() const { return mode; }
    float chorusSpeed() const { return speed; }
    int tapDelay() const { return tapLine.delay; }
    int echoDelay() const { return echoLine.delay; }
    int rightDelay() const { return rightLine.delay; }
    bool isPrepared() const { return ready; }

private:
    void designDelayFilters();
    void updateDelayLengths();
    void updateChorusSpeed();
    void processChorus(const float* in, float* left, float* right, int n);
    void processEcho(const float* in, float* left, float* right, int n);

    bool ready = false;
    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    int mode = off;
    float sidesGain = 1.0f;
    TK::DelayLine tapLine, echoLine, rightLine;
    float leftDelayLevel = 0.5f, rightDelayLevel = 0.5f;
    float leftFeedbackState = 0.0f, rightFeedbackState = 0.0f;
    float leftFeedback = 0.0f, rightFeedback = 0.0f;
    float delayTime = 0.0f;
    TK::FirstOrderSection echoFilter{}, tapFilter{}, rightFilter{};
    TK::ChorusVibratoStage leftChorus, rightChorus;
    float chorusLevel = 0.5f;
    float rate = 0.5f;
    float speed = 0.0f;
    float tempo = 0.0f;
    int delayDivision = 2, delayNoteType = 0;
    int chorusDivision = 2, chorusNoteType = 0;
    bool bpmSync = false;
};

} // namespace QN::ZRB::FX::VN3
