#pragma once

#include "dsp/engine/ParameterRef.h"
#include "dsp/engine/io/AudioIOBase.h"

#include <string>

// How the rig engine reports to the application. `blockStarted`, and
// `modelLoaded` and `presetApplied` when a swap is applied at the start of a
// block, are called on the audio thread; the others on the main thread
// (`bufferSizeChanged` on the audio layer's thread).
class DspBridgeDelegate
{
public:
    virtual ~DspBridgeDelegate() = default;
    virtual void bufferSizeChanged(AudioIOBase& audio) = 0;
    virtual void routeChanged(AudioIOBase& audio) = 0;
    virtual void interAppChanged() = 0;
    virtual void accelerometerStatusChanged(bool on) = 0;
    virtual void monitorSettingChanged() = 0;
    virtual void noFeedbackSettingChanged() = 0;
    virtual void blockStarted(float* const* inputs, float* const* outputs, int inputCount, int outputCount,
                              int frames, const AudioTimeStamp* timeStamp) = 0;
    // The gear code of a model, empty when there is none.
    virtual std::string codeForModel(int modelIndex, int section) = 0;
    // The model index of a gear code, -1 when the code is unknown.
    virtual int modelIdForCode(const std::string& code, int section) = 0;
    virtual void modelLoaded(int section) = 0;
    virtual void parameterChanged(ParameterRef parameter) = 0;
    virtual void presetApplied() = 0;
    virtual double sessionSampleRate() = 0;
};
