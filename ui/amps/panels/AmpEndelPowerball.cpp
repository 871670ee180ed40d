#include "ui/amps/panels/AmpEndelPowerball.h"

#include "app/core/ModelFace.h"
#include "ui/kit/UXButton.h"

#include <algorithm>

namespace
{
// The knobs' parameters by outlet (gains, volumes, basses, middles, trebles, presence, depth, master) and
// the switches' (channel, open/focused, mode, bright, bottom, bottom low, bottom high).
constexpr int knobIds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15, 16, 17, 18, 26};
constexpr int switchIds[] = {19, 20, 21, 22, 23, 24, 25};
constexpr float bypassAlpha = 0.4f;
constexpr int rearranging[] = {AmpEndelPowerball::channelId, AmpEndelPowerball::openFocusedId,
                                AmpEndelPowerball::modeId};
} // namespace

AmpEndelPanel::Front AmpEndelPowerball::front() const
{
    std::vector<PanelControl> controls;
    for (size_t k = 0; k < std::size(knobIds); ++k)
        // The knobs of one role share a place: each channel's and mode's in its own column, in two rows.
        controls.push_back({ParamId(knobIds[k]), ControlKind::knob, 0.06f + 0.055f * float(k), k % 2 ? 0.55f : 0.35f,
                            0.045f});
    for (size_t s = 0; s < std::size(switchIds); ++s)
        controls.push_back({ParamId(switchIds[s]), ControlKind::toggle, 0.1f + 0.1f * float(s), 0.82f, 0.035f});
    controls.push_back({ParamId(bypassId), ControlKind::toggle, 0.93f, 0.82f, 0.04f});
    return {std::move(controls), rearranging, litBody, unlitBody, logo};
}

void AmpEndelPowerball::adjustKnobsVisible()
{
    updateGain();
    updateEQ();
    updateVolume();
    updateBottomSwitch();
    updateBrightSwitch();
    // The base writes the on/off switch to the bypass first, when the section holds this amp.
    if (isTablet() && onOffSwitch && holdsItsAmp()) BodyAmpPanel::onButton(*onOffSwitch);
    updateBackgroundImage();
}

void AmpEndelPowerball::updateGain()
{
    show(0, !lead());
    show(1, lead());
}

void AmpEndelPowerball::updateEQ()
{
    const bool focused = isOn(1);
    show(6, !lead());
    show(7, lead());
    show(8, !lead());
    show(9, lead() && !focused);
    show(10, lead() && focused);
    show(11, !lead() && !highMode());
    show(12, !lead() && highMode());
    show(13, lead());
}

void AmpEndelPowerball::updateVolume()
{
    show(2, !lead() && !highMode());
    show(3, !lead() && highMode());
    show(4, lead() && !highMode());
    show(5, lead() && highMode());
}

void AmpEndelPowerball::updateBottomSwitch()
{
    const std::pair<size_t, bool> shown[] = {{4, !lead()}, {5, lead() && !highMode()}, {6, lead() && highMode()}};
    for (const auto& [outlet, visible] : shown)
        if (switches[outlet]) switches[outlet]->setVisible(visible);
}

void AmpEndelPowerball::updateBrightSwitch()
{
    if (UXButton* bright = switches[3])
    {
        bright->setInterceptsMouseClicks(!lead(), !lead());
        bright->setAlpha(lead() ? bypassAlpha : 1.0f);
    }
}
