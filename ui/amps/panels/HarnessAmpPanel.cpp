/*
 * Keeps two switches, their combined value and the harness picture in step. A touch goes from the
 * switches to the engine through switchesValue, while a refresh goes from the engine's combined
 * value back to the switches in updateGUI. The harness is drawn from the switches' positions, so
 * they must be set before updateHarness runs. loadView must come before any redraw, as it creates
 * the pictures.
 */
#include "ui/amps/panels/HarnessAmpPanel.h"

#include "ui/kit/ImageStore.h"
#include "ui/kit/UXButton.h"

namespace
{
// The harness between the channel inputs, and the pilot lamp at the right, as fractions of the panel.
constexpr float harnessX = 0.12f, harnessY = 0.55f, harnessWidth = 0.18f, harnessHeight = 0.08f;
constexpr float lampX = 0.94f, lampY = 0.2f, lampSize = 0.05f;

// A missing control counts as off, so with neither switch present switchesValue gives 2 x 0 + 1 =
// 1.
bool isOn(const UXButton* control)
{
    return control && control->value() != 0.0f;
}
} // namespace

void HarnessAmpPanel::loadView()
{
    FollowingAmpPanel::loadView();
    auto harness = std::make_unique<juce::ImageComponent>();
    harness->setInterceptsMouseClicks(false, false);
    bridgingCable = &addView(std::move(harness));
    place(*bridgingCable, harnessX, harnessY, harnessWidth, harnessHeight);
    auto lamp = std::make_unique<juce::ImageComponent>();
    lamp->setImage(ImageStore::shared().imageNamed(darkLampImage).image);
    lamp->setInterceptsMouseClicks(false, false);
    offPilotLampImage = &addView(std::move(lamp));
    place(*offPilotLampImage, lampX, lampY, lampSize, lampSize);
}

int HarnessAmpPanel::switchesValue() const
{
    return dspValueForChannel(isOn(controlWithTag(channelSwitch)), isOn(controlWithTag(bridgeSwitch)));
}

void HarnessAmpPanel::onButton(UXButton& control)
{
    if (control.tag() == bridgeSwitch || control.tag() == channelSwitch) write(combined, float(switchesValue()));
    // The base call ends in redraw with the switch's tag, which draws the new harness.
    FollowingAmpPanel::onButton(control);
}

bool HarnessAmpPanel::follows(int parameter) const
{
    return parameter == bypass || parameter == combined || parameter == bridgeSwitch || parameter == channelSwitch;
}

// Replaces the default redraw(-1), which would reach only updateHarness here and leave the lamp
// and switches stale.
void HarnessAmpPanel::refreshFromEngine()
{
    offPilotLampImage->setVisible(engineValue(bypass) != 0.0f);
    updateGUI();
}

void HarnessAmpPanel::updateGUI()
{
    const int value = int(engineValue(combined));
    // A value outside the four combinations leaves the switches and harness as they are.
    if (value < 0 || value > 3) return;
    // The value 2 is even and not below 2, so both switches go on, and switchesValue turns them
    // back into 2.
    if (UXButton* channel = controlWithTag(channelSwitch)) channel->setValue(value % 2 == 0 ? 1.0f : 0.0f);
    if (UXButton* bridge = controlWithTag(bridgeSwitch)) bridge->setValue(value >= 2 ? 1.0f : 0.0f);
    updateHarness();
}

void HarnessAmpPanel::redraw(int parameter)
{
    // The switches follow their own reports through the base.
    if (parameter == bypass)
        offPilotLampImage->setVisible(engineValue(bypass) != 0.0f);
    else if (parameter == combined)
        updateGUI();
    else
        updateHarness();
}

void HarnessAmpPanel::updateHarness()
{
    // switchesValue yields only 0 to 3, which matches the four pictures.
    bridgingCable->setImage(ImageStore::shared().imageNamed(harnessImages[size_t(switchesValue())]).image,
                            juce::RectanglePlacement::stretchToFit);
}
