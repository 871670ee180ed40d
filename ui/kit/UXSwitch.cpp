#include "ui/kit/UXSwitch.h"

#include "ui/kit/ImageTint.h"

NamedImage UXSwitch::colorImage(const NamedImage& image, juce::Colour colour)
{
    return overlaidImage(image, colour);
}

void UXSwitch::mouseDown(const juce::MouseEvent&)
{
    setValue(value() != 0.0f ? 0.0f : 1.0f);
    startTimer();
    sendValueChanged();
}
