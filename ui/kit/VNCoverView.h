#pragma once

#include "ui/kit/NamedImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

// One cover of a cover-flow row: an image in its frame, a soft shadow under it, drawn dimmed while the cover
// is disabled, and the selection layer, a frame around the image grown by the selection offset. The row
// places the image frame; the view's bounds take in the shadow and the selection layer around it. It takes
// no mouse events: the row reads taps and drags. Main thread only.
class VNCoverView : public juce::Component
{
public:
    // The opacity of a disabled cover's image.
    static constexpr float disabledAlpha = 0.35f;
    // The selection layer's colour: the screens' widget colour.
    static const juce::Colour selectionColour;

    explicit VNCoverView(int index);

    // The cover's position in its row.
    int index() const { return position; }

    void setBackgroundColour(juce::Colour colour);
    // How far the selection layer reaches beyond the image on each side.
    void setSelectedLayerOffset(juce::Point<float> offset);
    // The shadow is narrower than the image by the inset on each side, and this high.
    void setShadowWidthInset(float inset);
    void setShadowHeight(float height);

    void setImage(NamedImage newImage);
    const NamedImage& image() const { return shownImage; }
    void setDisabled(bool on);
    bool isDisabled() const { return disabled; }
    void setSelected(bool on);
    bool isSelected() const { return selected; }

    // Places the image at that rectangle of the parent.
    void setImageFrame(juce::Rectangle<float> frameInParent);
    juce::Rectangle<float> imageFrame() const { return frame; }

    void paint(juce::Graphics& g) override;

private:
    juce::BorderSize<float> margins() const;
    juce::Rectangle<float> localImageFrame() const;
    void paintShadow(juce::Graphics& g, juce::Rectangle<float> imageArea) const;
    void paintSelection(juce::Graphics& g, juce::Rectangle<float> imageArea) const;

    int position;
    juce::Colour background = juce::Colours::transparentBlack;
    juce::Point<float> selectedLayerOffset;
    float shadowWidthInset = 0.0f;
    float shadowHeight = 15.0f;
    NamedImage shownImage;
    bool disabled = false;
    bool selected = false;
    juce::Rectangle<float> frame;
};
