/*
 * Paints a track image and, over it, the part of a fill image that the stored value uncovers.
 */
#include "ui/main/live/BoardControlSlider.h"

#include "ui/kit/ImageStore.h"

BoardControlSlider::BoardControlSlider()
{
    setInterceptsMouseClicks(false, false);
}

void BoardControlSlider::setValue(float value)
{
    const float limited = juce::jlimit(0.0f, 1.0f, value);
    // A steady input therefore causes no repaints.
    if (limited == current) return;
    current = limited;
    repaint();
}

void BoardControlSlider::paint(juce::Graphics& g)
{
    const juce::Rectangle<float> area = getLocalBounds().toFloat();
    const NamedImage track = ImageStore::shared().imageNamed(trackImageName);
    const NamedImage fill = ImageStore::shared().imageNamed(fillImageName);
    if (track.isValid()) g.drawImage(track.image, area);
    if (!fill.isValid() || current <= 0.0f) return;
    const juce::Graphics::ScopedSaveState state(g);
    // The fill is clipped, not squeezed: at 0.25 a bar 200 wide shows the left 50 pixels of the
    // full-size picture. The saved state restores the clip afterwards.
    g.reduceClipRegion(area.withWidth(area.getWidth() * current).toNearestInt());
    g.drawImage(fill.image, area);
}
