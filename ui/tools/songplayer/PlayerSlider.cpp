/*
 * Fetches the images in the constructor and draws them through the private Look, which falls back
 * to JUCE's own drawing when the track or the unlit thumb is missing.
 */
#include "ui/tools/songplayer/PlayerSlider.h"

#include "ui/kit/ImageStore.h"

PlayerSlider::PlayerSlider() : juce::Slider(juce::Slider::LinearHorizontal, juce::Slider::NoTextBox)
{
    auto& store = ImageStore::shared();
    look.thumbOff = store.imageNamed(thumbOffImage);
    look.thumbOn = store.imageNamed(thumbOnImage);
    look.track = store.imageNamed(trackImage);
    setRange(0.0, 1.0);
    setLookAndFeel(&look);
}

PlayerSlider::~PlayerSlider()
{
    // `look` is a member and is destroyed before the Slider base, which must not be left pointing
    // to it.
    setLookAndFeel(nullptr);
}

void PlayerSlider::mouseDoubleClick(const juce::MouseEvent&)
{
    // The base handler is not called, so JUCE's own double-click action does not run.
    if (onDoubleTap) onDoubleTap();
}

int PlayerSlider::Look::getSliderThumbRadius(juce::Slider& slider)
{
    // JUCE insets the thumb's travel by this radius, so an image 30 wide, giving 15, stays within
    // the slider at both ends.
    return thumbOff.isValid() ? juce::roundToInt(thumbOff.width() / 2.0f) : LookAndFeel_V4::getSliderThumbRadius(slider);
}

void PlayerSlider::Look::drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float position,
                                          float min, float max, juce::Slider::SliderStyle style, juce::Slider& slider)
{
    if (!track.isValid() || !thumbOff.isValid())
        return LookAndFeel_V4::drawLinearSlider(g, x, y, width, height, position, min, max, style, slider);
    const float centreY = float(y) + float(height) / 2.0f;
    g.drawImage(track.image, juce::Rectangle<float>(float(x), centreY - track.height() / 2.0f, float(width),
                                                    track.height()),
                juce::RectanglePlacement::stretchToFit);
    const NamedImage& thumb = slider.isMouseButtonDown() && thumbOn.isValid() ? thumbOn : thumbOff;
    g.drawImage(thumb.image, thumb.pointBounds().withCentre({position, centreY}));
}
