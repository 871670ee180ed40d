#pragma once

#include "dsp/engine/RigParts.h"

#include <atomic>
#include <string>

namespace QN::ZRB::TK
{

// Decides from the current audio route whether the input reaches the rig and
// whether the right output channel is inverted so that a mono loudspeaker
// cancels the rig's sound (no feedback into a nearby microphone). Setters run
// on the main thread; the results are read on the audio thread.
class MonitoringControl final : public RigParts::MonitoringPart
{
public:
    enum NoFeedbackMode
    {
        noFeedbackOff = 0,
        noFeedbackOn = 1,
        noFeedbackAuto = 2
    };

    void setInputRoute(const std::string& name) override;
    void setOutputRoute(const std::string& name) override;
    void setBuiltinMonitoring(bool enabled);
    void setAudiobusConnected(bool connected) override;
    void setInterAppConnected(bool connected) override;
    void setNoFeedbackMode(int mode);

    const std::string& inputRoute() const { return input; }
    const std::string& outputRoute() const { return output; }
    bool isMonitoring() const override { return monitoring.load(std::memory_order_relaxed); }
    bool isNoFeedbackActive() const override { return noFeedback.load(std::memory_order_relaxed); }

    // Audio thread: negates the second channel while no-feedback is active.
    void applyNoFeedback(float* const* channels, int frames) override;

private:
    void recomputeMonitoring();
    void recomputeNoFeedback();

    std::string input;
    std::string output;
    bool builtinMonitoring = true;
    bool audiobusConnected = false;
    bool interAppConnected = false;
    int noFeedbackMode = noFeedbackOff;
    std::atomic<bool> monitoring{true};
    std::atomic<bool> noFeedback{false};
};

} // namespace QN::ZRB::TK
