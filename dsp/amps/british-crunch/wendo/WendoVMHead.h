#pragma once

#include "dsp/amps/british-crunch/wendo/WendoVMKernel.h"

#include <algorithm>
#include <array>

namespace QN::ZRB::FX::VN3
{

// The four-channel head as its model drives it: the kernel with the values of every channel's three
// modes kept beside it. Each mode has its own Volume, Gate, master-section switch and (channels 3 and
// 4) Mid Shift; the two master sections have their own Resonance and Presence. A setter stores its
// value and passes the kernel what the current channel and modes make of it, so the kernel always holds
// the current mode's values and the selected master section's.
class WendoVMHead : public WendoVMKernel
{
public:
    void setChannelSelect(float v)
    {
        setChannel(int(v));
        applyMode();
    }
    template <int C> void setModeOf(float v)
    {
        const int mode = std::clamp(int(v), 0, 2);
        setMode(C, int(v));
        setVolume(C, volume[C][mode]);
        if constexpr (C >= 2) setMidShift(C, midShift[C][mode]);
        if (C == channel()) applyMode();
    }
    template <int C, int M> void setVolumeOf(float v)
    {
        volume[C][M] = v;
        if (isCurrent(C, M)) setVolume(C, v);
    }
    template <int C, int M> void setMidShiftOf(float v)
    {
        midShift[C][M] = v != 0.0f;
        if (isCurrent(C, M)) setMidShift(C, v != 0.0f);
    }
    template <int C, int M> void setGateOf(float v)
    {
        gate[C][M] = v;
        if (!isCurrent(C, M)) return;
        if (C == channel()) setGateEnabled(v > 0.005f);
        setGateThreshold(C, v);
    }
    template <int C, int M> void setMasterOf(float v)
    {
        second[C][M] = v != 0.0f;
        if (C == channel() && isCurrent(C, M)) applyMaster();
    }
    template <int S> void setResonanceOf(float v)
    {
        resonanceOf[S] = v;
        if (selectedSection() == S) setResonance(v);
    }
    template <int S> void setPresenceOf(float v)
    {
        presenceOf[S] = v;
        if (selectedSection() == S) setPresence(v);
    }
    template <int C> void setGainOf(float v) { setGain(C, v); }
    template <int C> void setBassOf(float v) { setBass(C, v); }
    template <int C> void setMidOf(float v) { setMid(C, v); }
    template <int C> void setTrebleOf(float v) { setTreble(C, v); }
    void setMasterVolume1Of(float v) { setMasterVolume1(v); }
    void setMasterVolume2Of(float v) { setMasterVolume2(v); }

private:
    static int held(int c) { return std::clamp(c, 0, 3); }
    int modeOf(int c) const { return std::clamp(channelValues(held(c)).mode, 0, 2); }
    bool isCurrent(int c, int m) const { return modeOf(c) == m; }
    int selectedSection() const { return second[size_t(held(channel()))][size_t(modeOf(channel()))] ? 1 : 0; }

    // The master section, its Resonance and Presence, and the gate of the active channel's current mode.
    void applyMode()
    {
        applyMaster();
        const int c = held(channel());
        const float g = gate[size_t(c)][size_t(modeOf(c))];
        setGateEnabled(g > 0.005f);
        setGateThreshold(c, g);
    }
    void applyMaster()
    {
        const int s = selectedSection();
        setMasterSection(s == 1);
        setResonance(resonanceOf[size_t(s)]);
        setPresence(presenceOf[size_t(s)]);
    }

    using PerMode = std::array<std::array<float, 3>, 4>;
    PerMode volume{{{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}}};
    PerMode gate{{{0.2f, 0.2f, 0.2f}, {0.2f, 0.2f, 0.2f}, {0.2f, 0.2f, 0.2f}, {0.2f, 0.2f, 0.2f}}};
    std::array<std::array<bool, 3>, 4> midShift{}, second{};
    std::array<float, 2> resonanceOf{0.5f, 0.5f}, presenceOf{0.5f, 0.5f};
};

} // namespace QN::ZRB::FX::VN3
