#pragma once

#include <atomic>
#include <string>

namespace QN::ZRB::TK
{

// Decides from the current audio route whether the input reaches the rig and
// whether the right output channel is inverted so that a mono loudspeaker
// cancels the rig's sound (no feedback into a nearby microphone). Setters run
// on the main thread; the results are read on the audio thread.
class MonitoringControl
{
public:
    enum NoFeedbackMode
    {
        noFeedbackOff = 0,
        noFeedbackOn = 1,
        noFeedbackAuto = 2
    };

    void setInputRoute(const std::string& name);
    void setOutputRoute(const std::string& name);
    void setBuiltinMonitoring(bool enabled);
    void setAudiobusConnected(bool connected);
    void setInterAppConnected(bool connected);
    void setNoFeedbackMode(int mode);

    const std::string& inputRoute() const { return input; }
    const std::string& outputRoute() const { return output; }
    bool isMonitoring() const { return monitoring.load(std::memory_order_relaxed); }
    bool isNoFeedbackActive() const { return noFeedback.load(std::memory_order_relaxed); }

    // Audio thread: negates the second channel while no-feedback is active.
    void applyNoFeedback(float* const* channels, int frames) const;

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
