/*
 * Draws a digit label from PNG files written to a temporary folder and checks both the image names
 * it asks for and the pixels it paints. The fixture points the shared image store at that folder
 * for one test and puts the former folder back afterwards. A second test needs no files and checks
 * that the value bubble is filled but clear at its corners.
 */
#include "ui/kit/ImageStore.h"
#include "ui/kit/QNUEViewUtils.h"
#include "ui/kit/UXDigitLabel.h"
#include "ui/kit/UXValueDisplayView.h"

#include "tests/ui/kit/GuiTest.h"

namespace
{
// A folder of digit images, each a block of its own colour, 10 x 20 points drawn at two pixels a point.
struct DigitImages : ::testing::Test
{
    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getNonexistentChildFile("vantor-digits", "", false);
    // Read while the fixture is constructed, before SetUp changes the shared store, so TearDown
    // has the former folder to restore.
    juce::File previous = ImageStore::shared().folder();

    void SetUp() override
    {
        ASSERT_TRUE(folder.createDirectory());
        write("Digit1", juce::Colours::red);
        write("Digitup", juce::Colours::blue);
        ImageStore::shared().setFolder(folder);
    }

    void TearDown() override
    {
        ImageStore::shared().setFolder(previous);
        ImageStore::shared().clearRecord();
        folder.deleteRecursively();
    }

    void write(const std::string& name, juce::Colour colour)
    {
        juce::Image image(juce::Image::ARGB, 20, 40, true);
        juce::Graphics(image).fillAll(colour);
        // The stream writes out its buffer when it is destroyed at the end of this function, so
        // the file is complete before the label is drawn.
        juce::FileOutputStream out(folder.getChildFile(name + "@2x.png"));
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, out));
    }
};
} // namespace

TEST_F(DigitImages, EachCharacterIsItsImageAndAMissingOneDrawsNothing)
{
    UXDigitLabel label;
    label.setBounds(0, 0, 60, 20);
    label.setDigitImagePrefix("Digit");
    label.setText("1-");
    label.appendUpArrow();
    EXPECT_EQ(label.imageNames(), (std::vector<std::string>{"Digit1", "Digit-", "Digitup"}));

    // "1" and the arrow make a row 20 points wide, centred: 20 to 30 red, 30 to 40 blue; "-" has no image.
    const juce::Image shot = QNUEViewUtils::snapshotOfView(label, 2.0f).image;
    // The shot is at scale 2: 60 points give 120 pixels, pixel 50 is point 25 in the red block and
    // 70 is point 35 in the blue one, while 30 and 90 are points 15 and 45, outside the row.
    ASSERT_EQ(shot.getWidth(), 120);
    EXPECT_EQ(shot.getPixelAt(50, 20), juce::Colours::red);
    EXPECT_EQ(shot.getPixelAt(70, 20), juce::Colours::blue);
    EXPECT_TRUE(shot.getPixelAt(30, 20).isTransparent());
    EXPECT_TRUE(shot.getPixelAt(90, 20).isTransparent());

    label.setText("1");
    label.appendDownArrow();
    EXPECT_EQ(label.imageNames(), (std::vector<std::string>{"Digit1", "Digitdown"}));
}

TEST(UXValueDisplayView, TheBubbleShowsTheLabelsText)
{
    UXValueDisplayView bubble;
    bubble.setBounds(0, 0, 60, 24);
    bubble.label.setText("7.5", juce::dontSendNotification);
    EXPECT_EQ(bubble.label.getBounds(), bubble.getLocalBounds());
    const juce::Image shot = QNUEViewUtils::snapshotOfView(bubble, 1.0f).image;
    EXPECT_GT(shot.getPixelAt(5, 12).getFloatAlpha(), 0.5f);
    EXPECT_LT(shot.getPixelAt(0, 0).getFloatAlpha(), 0.1f) << "rounded corners";
}
