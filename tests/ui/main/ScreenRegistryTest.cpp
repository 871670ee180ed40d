// The built screens by name, and a screen's snapshot as the window shows it.
#include "ui/main/ScreenRegistry.h"
#include "ui/main/ScreenSnapshot.h"

#include "tests/platform/TestFolder.h"
#include "tests/ui/kit/GuiTest.h"

#include <gtest/gtest.h>

namespace
{
using Make = std::unique_ptr<juce::Component> (*)(const ScreenContext&);
// The registry test tells the two factories apart by address, so neither has to build a component.
std::unique_ptr<juce::Component> makeNone(const ScreenContext&)
{
    return nullptr;
}
std::unique_ptr<juce::Component> makeOther(const ScreenContext&)
{
    return nullptr;
}

// A stand-in screen: its top left quarter red, the rest left undrawn.
struct QuarterScreen final : juce::Component
{
    void paint(juce::Graphics& g) override
    {
        g.setColour(juce::Colours::red);
        g.fillRect(getLocalBounds().withSize(getWidth() / 2, getHeight() / 2));
    }
};
} // namespace

TEST(ScreenRegistry, KeepsScreensInTheOrderAddedAndRefusesATakenOrEmptyName)
{
    ScreenRegistry screens;
    EXPECT_TRUE(screens.empty());
    EXPECT_TRUE(screens.add("carousel", &makeNone));
    EXPECT_TRUE(screens.add("controls", &makeOther));
    // A second add under a taken name must fail even with a different factory, and leave both the
    // order and the first factory as they were.
    EXPECT_FALSE(screens.add("carousel", &makeOther));
    EXPECT_FALSE(screens.add("", &makeOther));
    EXPECT_EQ(screens.names(), (std::vector<std::string>{"carousel", "controls"}));
    ASSERT_NE(screens.find("carousel"), nullptr);
    // target() gives null unless the std::function holds exactly a Make, so a factory wrapped in a
    // lambda on its way in would break this dereference.
    EXPECT_EQ(*screens.find("carousel")->target<Make>(), &makeNone); // the first one stays
    EXPECT_EQ(*screens.find("controls")->target<Make>(), &makeOther);
    EXPECT_EQ(screens.find("Carousel"), nullptr);
    EXPECT_EQ(screens.find("menu"), nullptr);
}

TEST(ScreenSnapshot, DrawsTheScreenAtItsReferenceSizeAtTwoPixelsPerPoint)
{
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
    {
        QuarterScreen screen;
        const juce::Image shot = snapshotScreen(screen, idiom);
        const auto reference = referenceBounds(idiom);
        ASSERT_EQ(shot.getWidth(), 2 * reference.getWidth());
        ASSERT_EQ(shot.getHeight(), 2 * reference.getHeight());
        EXPECT_EQ(screen.getBounds(), reference);
        // The screen is a local of this loop, so it must come back without a parent once its
        // picture is taken.
        EXPECT_EQ(screen.getParentComponent(), nullptr);
        // Drawn: red up to the middle; undrawn: the frame's black.
        EXPECT_EQ(shot.getPixelAt(2, 2), juce::Colours::red);
        // Half the screen at two pixels a point is the reference size again, so in the image the
        // red ends at exactly that width and height. These two pixels lie just inside and just
        // outside that corner.
        EXPECT_EQ(shot.getPixelAt(reference.getWidth() - 2, reference.getHeight() - 2), juce::Colours::red);
        EXPECT_EQ(shot.getPixelAt(reference.getWidth() + 2, reference.getHeight() + 2), juce::Colours::black);
        EXPECT_EQ(shot.getPixelAt(shot.getWidth() - 2, 2), juce::Colours::black);
    }
}

struct PngFile : TestFolder
{
};

TEST_F(PngFile, WritesTheImageWholeOrLeavesTheOldFile)
{
    QuarterScreen screen;
    const juce::Image shot = snapshotScreen(screen, Idiom::phone);
    const std::string file = path("phone.png");
    ASSERT_TRUE(writePng(shot, file));
    const juce::Image read = juce::ImageFileFormat::loadFrom(juce::File(file));
    ASSERT_TRUE(read.isValid());
    EXPECT_EQ(read.getBounds(), shot.getBounds());
    EXPECT_EQ(read.getPixelAt(2, 2), juce::Colours::red);
    // A folder that is not there.
    EXPECT_FALSE(writePng(shot, path("missing/phone.png")));
    // An invalid image keeps the old file.
    EXPECT_FALSE(writePng(juce::Image(), file));
    // Read from disk again, since a refused write must neither empty nor remove the picture that
    // was there.
    EXPECT_EQ(juce::ImageFileFormat::loadFrom(juce::File(file)).getBounds(), shot.getBounds());
}
