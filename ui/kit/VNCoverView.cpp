/*
 * Draws one cover in layers, back to front: shadow, background, image, then the selection outline.
 * The image frame, kept in the parent's coordinates, is the source of the layout: the component's
 * bounds are derived from it plus margins, and painting converts it back to local coordinates.
 * Setters that change the margins run the layout again, while the others just repaint.
 */
#include "ui/kit/VNCoverView.h"

#include <algorithm>

namespace
{
constexpr float selectionThickness = 2.0f;
constexpr float selectionCorner = 3.0f;
} // namespace

const juce::Colour VNCoverView::selectionColour{juce::uint8(253), juce::uint8(169), juce::uint8(41)};

VNCoverView::VNCoverView(int index) : position(index)
{
    setInterceptsMouseClicks(false, false);
    setOpaque(false);
}

void VNCoverView::setBackgroundColour(juce::Colour colour)
{
    background = colour;
    repaint();
}

void VNCoverView::setSelectedLayerOffset(juce::Point<float> offset)
{
    selectedLayerOffset = offset;
    // The offset feeds margins(), so the bounds are worked out again around the unchanged frame; a
    // repaint alone would clip a larger selection layer.
    setImageFrame(frame);
}

void VNCoverView::setShadowWidthInset(float inset)
{
    shadowWidthInset = inset;
    // The inset makes the shadow narrower inside the same bounds, so no new layout is needed.
    repaint();
}

void VNCoverView::setShadowHeight(float height)
{
    shadowHeight = height;
    setImageFrame(frame);
}

void VNCoverView::setImage(NamedImage newImage)
{
    shownImage = std::move(newImage);
    repaint();
}

void VNCoverView::setDisabled(bool on)
{
    if (on == disabled) return;
    disabled = on;
    repaint();
}

void VNCoverView::setSelected(bool on)
{
    if (on == selected) return;
    selected = on;
    repaint();
}

juce::BorderSize<float> VNCoverView::margins() const
{
    // With an offset of 4 by 4 and a shadow 15 high, the top and sides get 4 + 2 = 6 and the
    // bottom gets max(6, 15) = 15.
    const float side = selectedLayerOffset.x + selectionThickness;
    const float top = selectedLayerOffset.y + selectionThickness;
    return {top, side, std::max(top, shadowHeight), side};
}

void VNCoverView::setImageFrame(juce::Rectangle<float> frameInParent)
{
    frame = frameInParent;
    // Component bounds are whole numbers, so the grown frame is rounded outwards and nothing drawn
    // at its edges is cut.
    setBounds(margins().addedTo(frame).getSmallestIntegerContainer());
    repaint();
}

juce::Rectangle<float> VNCoverView::localImageFrame() const
{
    // Subtracting the rounded position keeps the fraction: a frame at x 10.5 in a view placed at 4
    // is drawn at 6.5.
    return frame - getPosition().toFloat();
}

void VNCoverView::paint(juce::Graphics& g)
{
    const juce::Rectangle<float> imageArea = localImageFrame();
    paintShadow(g, imageArea);
    g.setColour(background);
    g.fillRect(imageArea);
    if (shownImage.isValid())
    {
        // Images are drawn with the current opacity, which setColour has just set to the
        // background's alpha; without this line a transparent background would hide the image.
        g.setOpacity(disabled ? disabledAlpha : 1.0f);
        g.drawImage(shownImage.image, imageArea, juce::RectanglePlacement::stretchToFit);
    }
    if (selected) paintSelection(g, imageArea);
}

void VNCoverView::paintShadow(juce::Graphics& g, juce::Rectangle<float> imageArea) const
{
    const juce::Rectangle<float> shadow{imageArea.getX() + shadowWidthInset, imageArea.getBottom(),
                                        imageArea.getWidth() - 2.0f * shadowWidthInset, shadowHeight};
    // A zero height, or an inset of half the width or more, leaves no shadow to draw.
    if (shadow.isEmpty()) return;
    g.setGradientFill({juce::Colours::black.withAlpha(0.5f), shadow.getCentreX(), shadow.getY(),
                       juce::Colours::transparentBlack, shadow.getCentreX(), shadow.getBottom(), false});
    g.fillRect(shadow);
}

void VNCoverView::paintSelection(juce::Graphics& g, juce::Rectangle<float> imageArea) const
{
    // The stroke is centred on its path, so the extra half thickness puts its inner edge at the
    // offset and its outer edge at offset + 2, just what margins() reserves.
    const juce::Rectangle<float> layer = imageArea.expanded(selectedLayerOffset.x, selectedLayerOffset.y)
                                             .expanded(selectionThickness * 0.5f);
    g.setColour(selectionColour);
    g.drawRoundedRectangle(layer, selectionCorner, selectionThickness);
}
