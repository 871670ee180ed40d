/*
 * Makes one knob position drive both volume and bypass. onKnob writes only the position; when a
 * change of it is reported, syncGuiToValue asks turnedTo what to write and what to show.
 * engineValuesToControls goes the other way, rebuilding the knob's place from the stored volume
 * and bypass. The touch surface may be absent, but the picture is made in loadView and the later
 * methods depend on it.
 */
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
    // The sweep covers 304 degrees, so a knob at 0.5 stands at +1 degree, almost upright.
    return (304.0f * value - 151.0f) / 180.0f * juce::MathConstants<float>::pi;
}

UXKnob* AmpXJOrbel::knob0() const
{
    return dynamic_cast<UXKnob*>(controlWithTag(position));
}

void AmpXJOrbel::loadView()
{
    MovingPartAmpPanel::loadView();
    // The knob is the only control: it drives the volume and the power itself.
    for (const int driven : {volume, bypass})
        if (UXButton* control = controlWithTag(driven)) control->setVisible(false);
    const UXKnob* surface = knob0();
    picture = &addPicture(knobImage, surface ? referenceFrame(*surface) : juce::Rectangle<float>(knobFrame));
}

void AmpXJOrbel::viewDidLoad()
{
    MovingPartAmpPanel::viewDidLoad();
    knobDefaultImage = picture->getImage();
    // The tinted copy is made once here, so automation only has to swap two ready images.
    knobHighlightedImage = filledImage({knobDefaultImage}, colorForAutomatedParameter(position)).image;
}

void AmpXJOrbel::turnPicture(float value)
{
    const auto centre = picture->getBounds().getCentre().toFloat() - picture->getPosition().toFloat();
    picture->setTransform(juce::AffineTransform::rotation(knobRotationForValue(value), centre.x, centre.y));
}

void AmpXJOrbel::showKnob(float value, const std::string* text)
{
    turnPicture(value);
    if (UXKnob* surface = knob0())
    {
        surface->setValue(value);
        if (text) surface->displayValueText = *text;
    }
}

AmpXJOrbel::PowerKnob AmpXJOrbel::turnedTo(float x, bool off)
{
    if (x > firstMark)
    {
        // Stretches the range above the first mark onto 0 to 1: x = 0.55 gives a level of 0.5 and
        // the text "5.0".
        const float level = std::max((x - firstMark) / (1.0f - firstMark), 0.0f);
        char text[16];
        std::snprintf(text, sizeof text, "%1.1f", double(level * 10.0f));
        return {level, off ? std::optional(0.0f) : std::nullopt, x, text};
    }
    // Only an exact 0 switches a playing amp off. The order of these three cases matters, since
    // the last one assumes the amp is on.
    if (x == 0.0f && !off) return {0.0f, 1.0f, 0.0f, "Off"};
    // An amp that is already off stays off up to the first mark: nothing is written and the knob
    // falls back to 0.
    if (off) return {std::nullopt, std::nullopt, 0.0f, "Off"};
    // For a playing amp, x = 0.05 writes volume 0 and moves the knob to 0.1, leaving the bypass
    // alone.
    return {0.0f, std::nullopt, firstMark, "0.0"};
}

void AmpXJOrbel::syncGuiToValue(float x)
{
    const PowerKnob turned = turnedTo(x, int(engineValue(bypass)) != 0);
    // Switching on clears the bypass before the volume is written; switching off writes the volume
    // of 0 first and the bypass last.
    if (turned.bypass == 0.0f) write(bypass, 0.0f);
    if (turned.volume) write(volume, *turned.volume);
    if (turned.bypass == 1.0f) write(bypass, 1.0f);
    showKnob(turned.shown, &turned.text);
}

void AmpXJOrbel::engineValuesToControls()
{
    const bool off = int(engineValue(bypass)) != 0;
    // The inverse of turnedTo: a volume of 0.5 puts the knob at 0.55. The null text leaves the
    // displayed text as it was.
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
