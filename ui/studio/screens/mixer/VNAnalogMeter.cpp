/*
 * Maps a level from 0 to 1 linearly onto an angle and draws the needle over the stretched face,
 * repainting only when the clamped level changes.
 */
#include "ui/studio/screens/mixer/VNAnalogMeter.h"

#include "ui/kit/ImageStore.h"

VNAnalogMeter::VNAnalogMeter() : face(ImageStore::shared().imageNamed(faceImage))
{
    setInterceptsMouseClicks(false, false);
}

void VNAnalogMeter::setValue(float value)
{
    const float clamped = juce::jlimit(0.0f, 1.0f, value);
    if (clamped == level) return;
    level = clamped;
    repaint();
}

float VNAnalogMeter::needleDegrees() const
{
    // With the default ends of -45 and 45, a level of 0.75 gives -45 + 90 * 0.75 = 22.5 degrees.
    return left + (right - left) * level;
}

void VNAnalogMeter::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    if (face.isValid()) g.drawImage(face.image, bounds, juce::RectanglePlacement::stretchToFit);
    const juce::Point<float> pivot{bounds.getCentreX(), bounds.getBottom() + displace};
    // Adding the offset cancels the lowered pivot: an upright needle always ends at 85% of the
    // height.
    const float length = bounds.getHeight() * 0.85f + displace;
    const float angle = juce::degreesToRadians(needleDegrees());
    juce::Graphics::ScopedSaveState clip(g);
    g.reduceClipRegion(getLocalBounds().reduced(3));
    g.setColour(juce::Colour(0xffb01010));
    g.drawLine({pivot, pivot.getPointOnCircumference(length, angle)}, 1.6f);
}
