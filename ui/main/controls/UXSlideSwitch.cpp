/*
 * Places a lever image inside the switch's frame and swaps between plain and tinted copies of it.
 * Setting a value picks an alignment per flagged axis, which `imageBounds` turns into a position
 * each time the switch is painted. The tint works on remembered images: one pair as it was before
 * tinting, and one tinted pair that exists only while the tint is on.
 */
#include "ui/main/controls/UXSlideSwitch.h"

#include "ui/kit/ImageTint.h"

namespace
{
// `room` is the frame's length less the lever's. A lever of 20 in a frame of 60 leaves 40, so it
// sits at 0, 20 or 40. A lever longer than the frame makes it negative, and centring then lets it
// overhang both ends equally.
float offset(UXSlideSwitch::Alignment alignment, float room)
{
    switch (alignment)
    {
    case UXSlideSwitch::Alignment::start: return 0.0f;
    case UXSlideSwitch::Alignment::end: return room;
    case UXSlideSwitch::Alignment::centre: break;
    }
    return room / 2.0f;
}
} // namespace

void UXSlideSwitch::setValue(float value)
{
    UXSwitch::setValue(value);
    if (toggleVerticalOnSet) toggleVertical(value != 0.0f);
    if (toggleHorizontalOnSet) toggleHorizontal(value != 0.0f);
}

void UXSlideSwitch::toggleHorizontal(bool on)
{
    horizontal = on ? horizontalOn : horizontalOff;
    repaint();
}

void UXSlideSwitch::toggleVertical(bool on)
{
    vertical = on ? verticalOn : verticalOff;
    repaint();
}

UXSlideSwitch::Images UXSlideSwitch::shownImages() const
{
    return {image(State::normal), image(State::highlighted)};
}

void UXSlideSwitch::show(const Images& images)
{
    setImage(State::normal, images.normal);
    setImage(State::highlighted, images.highlighted);
}

void UXSlideSwitch::setUseColorHighlight(bool on)
{
    storeUseColorHighlight(on);
    if (on)
    {
        // The plain images must be taken before the tinted ones are shown, because `shownImages`
        // reads whatever the switch holds at that moment.
        untinted = shownImages();
        tinted = Images{colorHighlightedImage(untinted->normal), colorHighlightedImage(untinted->highlighted)};
        updateWithColorHighlightImages();
    }
    else
    {
        // When the tint was never on, the current images are remembered, so showing them below
        // changes nothing.
        if (!untinted) untinted = shownImages();
        // From here `updateWithColorHighlightImages` does nothing until the tint is switched on
        // again.
        tinted.reset();
        updateWithDefaultImages();
    }
}

NamedImage UXSlideSwitch::colorHighlightedImage(const NamedImage& image) const
{
    return overlaidImage(image, colorHighlight);
}

void UXSlideSwitch::updateWithDefaultImages()
{
    if (untinted) show(*untinted);
}

void UXSlideSwitch::updateWithColorHighlightImages()
{
    if (tinted) show(*tinted);
}

juce::Rectangle<float> UXSlideSwitch::imageBounds() const
{
    const juce::Rectangle<float> lever = shownImage().pointBounds();
    const float x = offset(horizontal, static_cast<float>(getWidth()) - lever.getWidth());
    const float y = offset(vertical, static_cast<float>(getHeight()) - lever.getHeight());
    return lever.withPosition(x, y);
}

void UXSlideSwitch::paint(juce::Graphics& g)
{
    const NamedImage& shown = shownImage();
    if (shown.isValid()) g.drawImage(shown.image, imageBounds());
}
