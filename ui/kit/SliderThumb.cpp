/*
 * Takes the look's thumb radius and the value's position, which is an x on a horizontal slider and
 * a y on a vertical one, and centres the square across the track.
 */
#include "ui/kit/SliderThumb.h"

juce::Rectangle<float> sliderThumbBounds(juce::Slider& slider)
{
    const float radius = float(slider.getLookAndFeel().getSliderThumbRadius(slider));
    const float along = slider.getPositionOfValue(slider.getValue());
    const auto centre = slider.isHorizontal() ? juce::Point<float>(along, float(slider.getHeight()) * 0.5f)
                                              : juce::Point<float>(float(slider.getWidth()) * 0.5f, along);
    return juce::Rectangle<float>(radius * 2.0f, radius * 2.0f).withCentre(centre);
}
