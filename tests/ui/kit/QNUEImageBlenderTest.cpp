#include "ui/kit/QNUEImageBlender.h"

#include <gtest/gtest.h>

namespace
{
// A 4 x 2 pixel image at scale 2: mid grey on the left half, transparent on the right.
NamedImage halfGrey()
{
    juce::Image image(juce::Image::ARGB, 4, 2, true);
    image.clear({0, 0, 2, 2}, juce::Colour::greyLevel(0.5f));
    return {image, 2.0f};
}
} // namespace

TEST(QNUEImageBlender, TheColourTakesTheOpaqueShapeAndTheImageKeepsItsSizeScaleAndClearParts)
{
    struct Case
    {
        juce::Colour colour;
        juce::Colour expected; // overlay over mid grey: each channel 2 x 0.5 x c, or 1 - 2 x 0.5 x (1 - c)
    };
    for (const Case& c : {Case{juce::Colours::red, juce::Colour(255, 0, 0)},
                          Case{juce::Colour(0, 128, 255), juce::Colour(0, 128, 255)},
                          Case{juce::Colours::red.withAlpha(0.5f), juce::Colour(192, 64, 64)}})
    {
        SCOPED_TRACE(c.colour.toDisplayString(true));
        const NamedImage blended = QNUEImageBlender::blendImage(halfGrey(), c.colour);
        EXPECT_EQ(blended.scale, 2.0f);
        EXPECT_EQ(blended.pointBounds(), juce::Rectangle<float>(2.0f, 1.0f));
        const juce::Colour tinted = blended.image.getPixelAt(1, 1);
        EXPECT_EQ(tinted.getAlpha(), 255);
        EXPECT_NEAR(tinted.getRed(), c.expected.getRed(), 2);
        EXPECT_NEAR(tinted.getGreen(), c.expected.getGreen(), 2);
        EXPECT_NEAR(tinted.getBlue(), c.expected.getBlue(), 2);
        EXPECT_EQ(blended.image.getPixelAt(3, 0).getAlpha(), 0);
    }
}
