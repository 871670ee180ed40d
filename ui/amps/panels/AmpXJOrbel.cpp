#include "ui/amps/panels/AmpXJOrbel.h"

#include "ui/kit/ImageStore.h"
#include "ui/kit/ImageTint.h"
#include "ui/main/controls/UXKnob.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr const char* knobImage = "OrbelAmpVolumeKnob";
// Where the knob stands when the layout has none of tag 4.
constexpr AmpFrame knobFrame{452.0f, 100.0f, 120.0f, 120.0f};
} // namespace

float AmpXJOrbel::knobRotationForValue(float value)
{
    return (304.0f * value - 151.0f) / 180.0f * juce::MathConstants<float>::pi;
}

UXKnob* AmpXJOrbel::knob0() const
{
    return dynamic_cast<UXKnob*>(controlWithTag(position));
}

void AmpXJOrbel::loadView()
{
    MovingPartAmpPanel::loadView();
    const UXKnob* surface = knob0();
    picture = &addPicture(knobImage, surface ? referenceFrame(*surface) : juce::Rectangle<float>(knobFrame));
}

void AmpXJOrbel::viewDidLoad()
{
    MovingPartAmpPanel::viewDidLoad();
    knobDefaultImage = picture->getImage();
    knobHighlightedImage = filledImage({knobDefaultImage}, colorForAutomatedParameter(position)).image;
}

void AmpXJOrbel::turnPicture(float value)
{
    const auto centre = picture->getBounds().getCentre().toFloat() - picture->getPosition().toFloat();
    picture->setTransform(juce::AffineTransform::rotation(knobRotationForValue(value), centre.x, centre.y));
}

void AmpXJOrbel::showKnob(float value, const char* text)
{
    turnPicture(value);
    if (UXKnob* surface = knob0())
    {
        surface->setValue(value);
        if (text) surface->displayValueText = text;
    }
}

void AmpXJOrbel::syncGuiToValue(float x)
{
    const bool off = int(engineValue(bypass)) != 0;
    if (x > firstMark)
    {
        const float level = std::max((x - firstMark) / (1.0f - firstMark), 0.0f);
        if (off) write(bypass, 0.0f);
        write(volume, level);
        char text[16];
        std::snprintf(text, sizeof text, "%1.1f", double(level * 10.0f));
        showKnob(x, text);
    }
    else if (x == 0.0f && !off)
    {
        write(volume, 0.0f);
        write(bypass, 1.0f);
        showKnob(0.0f, "Off");
    }
    else if (off)
        showKnob(0.0f, "Off");
    else
    {
        write(volume, 0.0f);
        showKnob(firstMark, "0.0");
    }
}

void AmpXJOrbel::engineValuesToControls()
{
    const bool off = int(engineValue(bypass)) != 0;
    showKnob(off ? 0.0f : firstMark + (1.0f - firstMark) * engineValue(volume), nullptr);
}

void AmpXJOrbel::onKnob(UXButton& control)
{
    if (control.tag() == position) write(position, control.value());
}

void AmpXJOrbel::onMidiGuiParameterChanged(int parameter)
{
    if (parameter == position) syncGuiToValue(engineValue(position));
}

void AmpXJOrbel::onMidiGuiParameterAutomated(int parameter)
{
    MovingPartAmpPanel::onMidiGuiParameterAutomated(parameter);
    if (parameter != position) return;
    picture->setImage(parameterIsAutomated(position) ? knobHighlightedImage : knobDefaultImage,
                      juce::RectanglePlacement::stretchToFit);
}
