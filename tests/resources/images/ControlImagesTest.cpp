#include "tests/resources/images/BuiltImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
// The controls' images by the names the controls and screens ask for, at their size in points; a film
// holds `frames` frames of that size in one column.
struct ControlImage
{
    std::string name;
    int width, height, frames = 1;
};

std::vector<ControlImage> controlImages()
{
    std::vector<ControlImage> images = {
        {"KnobSample", 56, 56},
        {"KnobFilm", 56, 56, 101},
        {"KnobSmallSample", 36, 36},
        {"KnobSmallFilm", 36, 36, 101},
        {"ChickenHeadSample", 48, 48},
        {"ChickenHeadFilm", 48, 48, 11},
        {"WheelSample", 60, 30},
        {"WheelFilm", 60, 30, 30},
        {"LevelStep", 10, 20},
        {"LevelStrip", 100, 20},
        {"LevelStepVertical", 20, 8},
        {"LevelStripVertical", 20, 160},
        {"ToggleOff", 40, 60},
        {"ToggleOn", 40, 60},
        {"SlideSwitchLever", 24, 24},
        {"SlideSwitchLeverOn", 24, 24},
        {"ThreeWay0", 40, 60},
        {"ThreeWay1", 40, 60},
        {"ThreeWay2", 40, 60},
        {"LedOff", 16, 16},
        {"LedOn", 16, 16},
        {"CursorCap", 30, 16},
        {"CursorTrack", 8, 160},
        {"CarouselBackground", 320, 124},
    };
    for (const char* character : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",  "A",
                                  "B", "C", "D", "E", "F", "G", "#", ".", "-", "up", "down"})
        images.push_back({std::string("Digit") + character, 16, 28});
    return images;
}

float brightness(const juce::Image& image, int x, int y)
{
    return image.getPixelAt(x, y).getPerceivedBrightness();
}

// The mean brightness of the image, transparent pixels counting as black.
float meanBrightness(const juce::Image& image)
{
    double sum = 0.0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const juce::Colour pixel = image.getPixelAt(x, y);
            sum += pixel.getPerceivedBrightness() * pixel.getFloatAlpha();
        }
    return float(sum / (image.getWidth() * image.getHeight()));
}
} // namespace

// Two pixels per point, and a film as tall as its frames.
TEST(ControlImages, EveryControlImageIsBuiltAtTwicePointSizeAndFilmsStackTheirFrames)
{
    for (const ControlImage& expected : controlImages())
    {
        const juce::Image image = builtImage(expected.name);
        ASSERT_TRUE(image.isValid()) << expected.name;
        EXPECT_EQ(image.getWidth(), expected.width * 2) << expected.name;
        EXPECT_EQ(image.getHeight(), expected.height * expected.frames * 2) << expected.name;
    }
}

// The white pointer of the knob's first frame stands at 7 o'clock, of its middle frame at 12 and of its
// last at 5: probed at 0.3 frame widths from the centre, on the pointer line and inside the cap.
TEST(ControlImages, TheKnobFilmTurnsItsPointerClockwiseFromSevenToFiveOClock)
{
    const juce::Image film = builtImage("KnobFilm");
    ASSERT_TRUE(film.isValid());
    const int frame = 56 * 2;
    const auto pointerAt = [&](int index, double clockAngle)
    {
        const double radius = frame * 0.3;
        const int x = int(std::lround(frame * 0.5 + radius * std::sin(clockAngle)));
        const int y = int(std::lround(frame * index + frame * 0.5 - radius * std::cos(clockAngle)));
        return brightness(film, x, y) > 0.8f;
    };
    const double sevenOClock = -std::numbers::pi * 5.0 / 6.0, fiveOClock = std::numbers::pi * 5.0 / 6.0;
    EXPECT_TRUE(pointerAt(0, sevenOClock));
    EXPECT_FALSE(pointerAt(0, fiveOClock));
    EXPECT_TRUE(pointerAt(50, 0.0));
    EXPECT_FALSE(pointerAt(50, sevenOClock));
    EXPECT_TRUE(pointerAt(100, fiveOClock));
    EXPECT_FALSE(pointerAt(100, sevenOClock));
}

TEST(ControlImages, TheLitLampGlowsWhereTheDarkOneDoesNot)
{
    const juce::Image off = builtImage("LedOff"), on = builtImage("LedOn");
    ASSERT_TRUE(off.isValid() && on.isValid());
    const int centre = on.getWidth() / 2;
    EXPECT_GT(brightness(on, centre, centre), brightness(off, centre, centre) + 0.4f);
    EXPECT_GT(meanBrightness(on), meanBrightness(off));
    EXPECT_GT(meanBrightness(builtImage("SlideSwitchLeverOn")),
              meanBrightness(builtImage("SlideSwitchLever")));
}
