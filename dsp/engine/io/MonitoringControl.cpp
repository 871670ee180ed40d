/*
 * Derives two flags from the audio route, the connections and the user's settings: whether the
 * input is monitored and whether the right channel is inverted. Each setter stores its value and
 * recomputes the flags that may depend on it, so the audio thread only loads an atomic and never
 * reads the route strings.
 */
#include "dsp/engine/io/MonitoringControl.h"

#include "platform/services/RouteNames.h"

#include <bit>
#include <cstdint>

namespace QN::ZRB::TK
{
namespace
{
bool routeAllowsMonitoring(const std::string& input, const std::string& output, bool builtinMonitoring)
{
    if (input == Platform::RouteNames::microphoneBuiltIn)
    {
        // The built-in microphone with headphones leaves the choice to the setting; with the
        // speaker or receiver it is refused, and other outputs allow it.
        if (output == Platform::RouteNames::headphones) return builtinMonitoring;
        return output != Platform::RouteNames::speaker && output != Platform::RouteNames::receiver;
    }
    if (input == Platform::RouteNames::microphoneWired || input == Platform::RouteNames::usbAudio ||
        input == Platform::RouteNames::none)
        return true;
    // An input of another kind is monitored only while no output is detected.
    return output == Platform::RouteNames::none;
}
} // namespace

void MonitoringControl::setInputRoute(const std::string& name)
{
    input = name;
    recomputeMonitoring();
    recomputeNoFeedback();
}

void MonitoringControl::setOutputRoute(const std::string& name)
{
    output = name;
    recomputeMonitoring();
    recomputeNoFeedback();
}

void MonitoringControl::setBuiltinMonitoring(bool enabled)
{
    builtinMonitoring = enabled;
    recomputeMonitoring();
}

void MonitoringControl::setAudiobusConnected(bool connected)
{
    audiobusConnected = connected;
    recomputeMonitoring();
}

void MonitoringControl::setInterAppConnected(bool connected)
{
    interAppConnected = connected;
    recomputeMonitoring();
}

void MonitoringControl::setNoFeedbackMode(int mode)
{
    noFeedbackMode = mode;
    recomputeNoFeedback();
}

void MonitoringControl::recomputeMonitoring()
{
    // A connection to Audiobus or a host overrides a route that forbids monitoring. Relaxed order
    // suffices, as no other data is read on the strength of the flag.
    monitoring.store(routeAllowsMonitoring(input, output, builtinMonitoring) || audiobusConnected ||
                         interAppConnected,
                     std::memory_order_relaxed);
}

void MonitoringControl::recomputeNoFeedback()
{
    bool active = false;
    // USB input rules inversion out even in mode "on". Otherwise "on" applies to each input,
    // "auto" to the wired microphone alone.
    if (input != Platform::RouteNames::usbAudio)
        active = noFeedbackMode == noFeedbackOn ||
                 (noFeedbackMode == noFeedbackAuto && input == Platform::RouteNames::microphoneWired);
    noFeedback.store(active, std::memory_order_relaxed);
}

void MonitoringControl::applyNoFeedback(float* const* channels, int frames)
{
    // Returns before touching channels[1], so a second channel is required only while inversion is
    // active.
    if (!isNoFeedbackActive() || frames <= 0) return;
    float* right = channels[1];
    // Flipping the top bit changes only the sign: 0.5 is 0x3F000000 and becomes 0xBF000000, which
    // is -0.5.
    for (int i = 0; i < frames; ++i)
        right[i] = std::bit_cast<float>(std::bit_cast<uint32_t>(right[i]) ^ 0x80000000u);
}

} // namespace QN::ZRB::TK
