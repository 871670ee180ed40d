/*
 * Checks where a slide switch puts its lever, which image it shows after a tap and how the
 * highlight tint changes its images. The position tests set bounds, images and alignments first,
 * then change the value or tap, and compare both the computed bounds and the pixels drawn. The
 * tint test needs no drawing and reads the image straight from the control.
 */
#include "ui/main/controls/UXSlideSwitch.h"

#include "tests/ui/main/controls/ControlsTestSupport.h"
#include "ui/kit/ImageTint.h"

namespace
{
using Alignment = UXSlideSwitch::Alignment;
// Side of the square lever image. A 60-point length leaves 36 points free, or 18 on each side when
// the lever is centred.
constexpr int lever = 24;
} // namespace

TEST(UXSlideSwitch, TheLeverSitsAtTheEndOfItsStateOnTheFlaggedAxes)
{
    struct Case
    {
        const char* what;
        int width, height;
        bool vertical, horizontal;
        float value;
        juce::Point<float> at;
    };
    // In the flagged cases the other side of the control equals the lever, so that axis has no
    // room and its coordinate stays 0.
    const Case cases[] = {
        {"on at the bottom", lever, 60, true, false, 1.0f, {0, 36}},
        {"off at the top", lever, 60, true, false, 0.0f, {0, 0}},
        {"any value but 0 is on", lever, 60, true, false, 0.3f, {0, 36}},
        {"on at the left", 60, lever, false, true, 1.0f, {0, 0}},
        {"off at the right", 60, lever, false, true, 0.0f, {36, 0}},
        {"no flag: centred", 60, 60, false, false, 1.0f, {18, 18}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UXSlideSwitch control;
        control.setBounds(0, 0, c.width, c.height);
        control.setImage(UXButton::State::normal, solidImage(lever, lever, juce::Colours::red));
        control.toggleVerticalOnSet = c.vertical;
        control.toggleHorizontalOnSet = c.horizontal;
        // On is the end vertically but the start horizontally, so mixing up the two axes would
        // give a wrong position.
        control.verticalOn = Alignment::end;
        control.verticalOff = Alignment::start;
        control.horizontalOn = Alignment::start;
        control.horizontalOff = Alignment::end;
        control.setValue(c.value);
        EXPECT_EQ(control.imageBounds().getTopLeft(), c.at);
        EXPECT_EQ(control.isHighlighted(), c.value != 0.0f);
        // Half a lever in from its corner: {0, 36} gives pixel (12, 48), which lies inside the
        // drawn image.
        const juce::Point<int> middle = (c.at + juce::Point<float>(lever / 2.0f, lever / 2.0f)).toInt();
        EXPECT_EQ(seenAt(control, middle), juce::Colours::red);
    }
}

TEST(UXSlideSwitch, ATapMovesTheLeverAndLightsIt)
{
    UXSlideSwitch control;
    control.setBounds(0, 0, lever, 60);
    control.setImage(UXButton::State::normal, solidImage(lever, lever, juce::Colours::grey));
    control.setImage(UXButton::State::highlighted, solidImage(lever, lever, juce::Colours::red));
    control.toggleVerticalOnSet = true;
    control.verticalOn = Alignment::end;
    control.verticalOff = Alignment::start;
    // The lever covers rows 0 to 23 when off and 36 to 59 when on, so this point touches neither
    // and the tap must toggle all the same.
    const juce::Point<float> middle{12, 30};
    tap(control, middle);
    EXPECT_EQ(seenAt(control, {12, 50}), juce::Colours::red);
    EXPECT_EQ(seenAt(control, {12, 10}), juce::Colours::transparentBlack);
    tap(control, middle);
    EXPECT_EQ(seenAt(control, {12, 10}), juce::Colours::grey);
    EXPECT_EQ(seenAt(control, {12, 50}), juce::Colours::transparentBlack);
}

TEST(UXSlideSwitch, TheTintTintsTheImagesShownWhenSwitchedOnAndOffRestoresThem)
{
    UXSlideSwitch control;
    const NamedImage plain = solidImage(lever, lever, juce::Colours::grey);
    control.setImage(UXButton::State::normal, plain);
    const auto shown = [&] { return control.image(UXButton::State::normal).image.getPixelAt(0, 0); };
    const auto tint = [&](const NamedImage& image) { return overlaidImage(image, control.colorHighlight); };

    control.setUseColorHighlight(true);
    EXPECT_EQ(shown(), tint(plain).image.getPixelAt(0, 0));
    EXPECT_TRUE(control.useColorHighlight());
    control.setUseColorHighlight(false);
    EXPECT_EQ(shown(), juce::Colours::grey);
    control.setUseColorHighlight(true);
    EXPECT_EQ(shown(), tint(plain).image.getPixelAt(0, 0));
    control.setUseColorHighlight(true); // on again: the tinted image is tinted once more
    EXPECT_EQ(shown(), tint(tint(plain)).image.getPixelAt(0, 0));
    // Proves that two tints differ from one; otherwise the check above would also pass if the
    // second call did nothing.
    EXPECT_NE(shown(), tint(plain).image.getPixelAt(0, 0));
}
