#include "ui/kit/VNCoverView.h"

#include "tests/ui/kit/GuiTest.h"

#include <gtest/gtest.h>

namespace
{
// A white cover 40 x 60 framed at (10, 10) of a black 80 x 100 backdrop, drawn as a user sees it.
juce::Colour pixelOfCover(bool disabled, bool selected, juce::Point<int> at)
{
    juce::Component backdrop;
    backdrop.setSize(80, 100);
    VNCoverView cover(0);
    juce::Image white(juce::Image::ARGB, 40, 60, true);
    white.clear(white.getBounds(), juce::Colours::white);
    cover.setImage({white, 1.0f});
    cover.setSelectedLayerOffset({4.0f, 4.0f});
    cover.setDisabled(disabled);
    cover.setSelected(selected);
    backdrop.addAndMakeVisible(cover);
    cover.setImageFrame({10.0f, 10.0f, 40.0f, 60.0f});
    juce::Image shot(juce::Image::ARGB, 80, 100, true);
    {
        juce::Graphics g(shot);
        g.fillAll(juce::Colours::black);
        backdrop.paintEntireComponent(g, false);
    }
    return shot.getPixelAt(at.x, at.y);
}
} // namespace

TEST(VNCoverView, ADisabledCoverIsDrawnDimmedAndTheSelectionLayerFramesTheImageAtItsOffset)
{
    const juce::Point<int> inImage{30, 40};
    EXPECT_EQ(pixelOfCover(false, false, inImage), juce::Colours::white);
    const juce::Colour dimmed = pixelOfCover(true, false, inImage);
    EXPECT_NEAR(dimmed.getBrightness(), VNCoverView::disabledAlpha, 0.02f);
    // The layer runs 4 points outside the image's left edge, and only when selected.
    const juce::Point<int> onLayer{5, 40};
    EXPECT_EQ(pixelOfCover(false, true, onLayer), VNCoverView::selectionColour);
    EXPECT_EQ(pixelOfCover(false, false, onLayer), juce::Colours::black);
}
