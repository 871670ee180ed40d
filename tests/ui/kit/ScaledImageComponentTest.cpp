#include "ui/kit/ScaledImageComponent.h"
#include "tests/ui/kit/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
// A picture with detail in both directions: a colour ramp across, a grey ramp down, a hard edge in the
// middle.
juce::Image ramps()
{
    juce::Image image(juce::Image::ARGB, 64, 48, true);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            image.setPixelAt(x, y, juce::Colour(uint8_t(x * 4), uint8_t(y * 5), uint8_t(x < 32 ? 40 : 220)));
    return image;
}

juce::Image painted(juce::Component& view)
{
    juce::Image out(juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    juce::Graphics g(out);
    view.paintEntireComponent(g, true);
    return out;
}

int largestDifference(const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const juce::Colour p = a.getPixelAt(x, y), q = b.getPixelAt(x, y);
            for (const int d : {p.getRed() - q.getRed(), p.getGreen() - q.getGreen(),
                                p.getBlue() - q.getBlue(), p.getAlpha() - q.getAlpha()})
                largest = std::max(largest, std::abs(d));
        }
    return largest;
}
} // namespace

// Shrunk, stretched and placed, it looks as the plain image view does, and it follows a new size and a new
// image.
TEST(ScaledImageComponent, LooksAsThePlainImageViewAtEverySizeAndFollowsChanges)
{
    struct Case
    {
        int width, height;
        juce::RectanglePlacement placement;
    };
    for (const Case& c : {Case{32, 24, juce::RectanglePlacement::stretchToFit},
                          Case{150, 70, juce::RectanglePlacement::stretchToFit},
                          Case{64, 48, juce::RectanglePlacement::stretchToFit},
                          Case{100, 72, juce::RectanglePlacement::centred}})
    {
        SCOPED_TRACE(juce::String(c.width) + "x" + juce::String(c.height));
        juce::ImageComponent plain;
        ScaledImageComponent scaled;
        for (juce::ImageComponent* view : {&plain, static_cast<juce::ImageComponent*>(&scaled)})
        {
            view->setImage(ramps(), c.placement);
            view->setBounds(0, 0, c.width, c.height);
        }
        // Within a few levels of 255 where the image lands on whole pixels: the same resampling, rounded once
        // more.
        EXPECT_LE(largestDifference(painted(plain), painted(scaled)), 3);
        plain.setBounds(0, 0, c.width + 10, c.height + 6);
        scaled.setBounds(plain.getBounds());
        EXPECT_LE(largestDifference(painted(plain), painted(scaled)), 3);
    }
    ScaledImageComponent view;
    view.setImage(ramps(), juce::RectanglePlacement::stretchToFit);
    view.setBounds(0, 0, 20, 20);
    painted(view);
    juce::Image red(juce::Image::ARGB, 8, 8, true);
    red.clear(red.getBounds(), juce::Colours::red);
    view.setImage(red, juce::RectanglePlacement::stretchToFit);
    EXPECT_EQ(painted(view).getPixelAt(10, 10), juce::Colours::red);
}
