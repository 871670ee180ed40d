/*
 * Sets up the mix ring's arc buttons and turns mouse events into delegate calls. The base
 * constructor gives the shared colours, radii and the first ring position, and the solo, mute and
 * effect buttons then move themselves along the ring. Press and release change no status here;
 * that is left to the delegate.
 */
#include "ui/studio/screens/drums/VNMixButton.h"

namespace
{
juce::Colour rgb(int r, int g, int b)
{
    return juce::Colour(juce::uint8(r), juce::uint8(g), juce::uint8(b));
}

// Where each titled button starts on the ring: side by side with 1-degree gaps.
constexpr float exportStart = 28.5f, soloStart = 59.5f, muteStart = 90.5f, fxStart = 121.5f;
} // namespace

VNMixButton::VNMixButton(bool smallPhoneScreen)
{
    setComponentID("VNMixButton");
    releasedFillColor = releasedStrokeColor =
        juce::Colour::fromFloatRGBA(43.0f / 255, 45.0f / 255, 47.0f / 255, 1.0f);
    pressedFillColor = juce::Colour::fromFloatRGBA(1.0f, 0.635f, 0.129f, 1.0f);
    pressedStrokeColor = juce::Colour::fromFloatRGBA(0.975f, 0.552f, 0.115f, 1.0f);
    arc = {exportStart, arcSize, smallPhoneScreen ? 69.0f : 85.0f, smallPhoneScreen ? 113.0f : 141.0f};
    labelToInside = false;
    canDrag = false;
    // During construction this virtual call reaches only the version of the class being built,
    // here the untitled one, so each titled subclass calls it again in its own constructor.
    updateButtonTitle();
}

void VNMixButton::setLooks(juce::Colour released, juce::Colour pressed, juce::Colour shadow1,
                           juce::Colour shadow2)
{
    releasedFillColor = releasedStrokeColor = released;
    pressedFillColor = pressedStrokeColor = pressed;
    shadow1Color = shadow1;
    shadow2Color = shadow2;
}

void VNMixButton::applyStatus()
{
    // The look follows the status alone, so a button stays lit after release for as long as its
    // status is on.
    setHighlighted(getStatus());
    setLabelColour(getStatus() ? hiliteTextColor : defaultTextColor);
}

void VNMixButton::mouseDown(const juce::MouseEvent&)
{
    if (!isInteractionEnabled()) return;
    toFront(false);
    if (auto* owner = getDelegate()) owner->onArcButtonTouchDown(*this);
}

void VNMixButton::mouseUp(const juce::MouseEvent&)
{
    if (!isInteractionEnabled()) return;
    if (auto* owner = getDelegate()) owner->onArcButtonTouchUp(*this);
}

VNMixExportButton::VNMixExportButton(bool smallPhoneScreen) : VNMixButton(smallPhoneScreen)
{
    setComponentID("VNMixExportButton");
    updateButtonTitle();
}

VNMixSoloButton::VNMixSoloButton(bool smallPhoneScreen) : VNMixButton(smallPhoneScreen)
{
    setComponentID("VNMixSoloButton");
    // Only the start changes; the size and radii chosen by the base constructor stay. The start is
    // the export button's plus 30 degrees of button and 1 of gap: 28.5 + 31 = 59.5.
    arc.startDegrees = soloStart;
    setLooks(rgb(22, 96, 10), rgb(25, 240, 10), rgb(145, 255, 118), rgb(23, 137, 10));
    updateButtonTitle();
}

VNMixMuteButton::VNMixMuteButton(bool smallPhoneScreen) : VNMixButton(smallPhoneScreen)
{
    setComponentID("VNMixMuteButton");
    arc.startDegrees = muteStart;
    setLooks(rgb(69, 28, 28), rgb(253, 0, 0), rgb(253, 0, 0), rgb(69, 28, 28));
    updateButtonTitle();
}

VNMixFxButton::VNMixFxButton(bool smallPhoneScreen) : VNMixButton(smallPhoneScreen)
{
    setComponentID("VNMixFxButton");
    arc.startDegrees = fxStart;
    updateButtonTitle();
}

void VNMixFxButton::setSelectedFx(int fx)
{
    // The index is used unchecked to read the title list, so it must stay within 0 to 2.
    fxIndex = fx >= 0 && fx <= 2 ? fx : 0;
    updateButtonTitle();
}

void VNMixFxButton::updateButtonTitle()
{
    setLabelText(list[size_t(fxIndex)]);
}

void VNMixFxButton::mouseDown(const juce::MouseEvent& event)
{
    if (!isInteractionEnabled()) return;
    // The step comes before the base handler, so a delegate that asks for the selection during
    // touch-down gets the new one. From 2 it wraps: (2 + 1) % 3 = 0.
    fxIndex = (fxIndex + 1) % int(list.size());
    updateButtonTitle();
    VNMixButton::mouseDown(event);
}
