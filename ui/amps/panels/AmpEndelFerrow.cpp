#include "ui/amps/panels/AmpEndelFerrow.h"

#include "app/core/ModelFace.h"
#include "ui/kit/UXButton.h"

namespace
{
// The knobs' parameters by outlet (gains, master A, lead volume, the tone, master B) and the switches'
// (channel, channel mode, bright, contour).
constexpr int knobIds[] = {0, 1, 2, 3, 4, 5, 6, 7, 15};
constexpr int switchIds[] = {8, 9, 10, 14};
constexpr int rearranging[] = {AmpEndelFerrow::channelModeId};
} // namespace

AmpEndelPanel::Front AmpEndelFerrow::front() const
{
    std::vector<PanelControl> controls;
    for (size_t k = 0; k < std::size(knobIds); ++k)
        // Master B stands where master A does.
        controls.push_back({ParamId(knobIds[k]), ControlKind::knob, 0.1f + 0.1f * float(k == 8 ? 2 : k), 0.45f, 0.06f});
    for (size_t s = 0; s < std::size(switchIds); ++s)
        controls.push_back({ParamId(switchIds[s]), ControlKind::toggle, 0.2f + 0.12f * float(s), 0.8f, 0.04f});
    controls.push_back({ParamId(bypassId), ControlKind::toggle, 0.93f, 0.8f, 0.04f});
    return {std::move(controls), rearranging, litBody, unlitBody, logo};
}

void AmpEndelFerrow::adjustKnobsVisible()
{
    show(2, !isOn(1));
    show(8, isOn(1));
}
