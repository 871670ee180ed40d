/*
 * Builds the recipes for the drum views: two cymbal marks, a glow, two states of the mix toggle,
 * and a turning snare at two sizes. Each recipe carries a lambda that draws with plain shapes when
 * the image is painted, so colours and sizes are captured by value. The snare's film and its
 * separate first frame share one painter, which keeps the still picture and the start of the
 * animation alike.
 */
#include "resources/images/DrumScreenImages.h"

#include <cmath>

namespace Resources
{
namespace
{
constexpr int cymbalWidth = 24, cymbalHeight = 12;
constexpr int snareFrames = 20;

// A cymbal seen from slightly above: a flat ellipse with a rim, its lathe rings and the bell in the middle.
ImageRecipe cymbal(std::string name, juce::Colour metal, juce::Colour rim)
{
    return {std::move(name), cymbalWidth, cymbalHeight,
            [metal, rim](juce::Graphics& g)
            {
                const juce::Rectangle<float> area(0.0f, 0.0f, float(cymbalWidth), float(cymbalHeight));
                // The inset leaves a plate 22 by 8 centred on (12, 6), and room for the rim's
                // stroke.
                const auto plate = area.reduced(1.0f, 2.0f);
                g.setGradientFill(juce::ColourGradient(metal.brighter(0.4f), plate.getX(), plate.getY(),
                                                       metal.darker(0.4f), plate.getRight(), plate.getBottom(),
                                                       false));
                g.fillEllipse(plate);
                g.setColour(rim);
                g.drawEllipse(plate, 1.0f);
                g.setColour(rim.withAlpha(0.5f));
                // A fifth is taken off every side, which leaves a ring 13.2 by 4.8.
                g.drawEllipse(plate.reduced(plate.getWidth() * 0.2f, plate.getHeight() * 0.2f), 0.5f);
                g.setColour(metal.brighter(0.6f));
                g.fillEllipse(juce::Rectangle<float>(5.0f, 3.0f).withCentre(plate.getCentre()));
                g.setColour(rim);
                g.fillRect(juce::Rectangle<float>(1.0f, 2.0f).withCentre(plate.getCentre().translated(0.0f, 2.0f)));
            }};
}

// A snare seen from above at a slant: shell, head and rim, its eight lugs turned by a twentieth of a turn a
// frame.
void paintSnare(juce::Graphics& g, juce::Rectangle<float> frame, int index)
{
    const auto area = frame.reduced(4.0f);
    const auto head = area.withHeight(area.getHeight() * 0.6f);
    // The shell starts at the head's middle, hidden behind it, so no gap shows under the rim. In a
    // 120 by 100 frame the head spans y 4 to 59.2 and the shell 31.6 to 96.
    const auto shell = head.withY(head.getCentreY()).withHeight(area.getBottom() - head.getCentreY());
    g.setColour(juce::Colour(0xff8c1d18));
    // The straight sides stop at the widest point of the bottom ellipse: in the same frame the
    // rectangle ends at 68.4, the middle of an ellipse from 40.8 to 96.
    g.fillRect(shell.withBottom(shell.getBottom() - head.getHeight() * 0.5f));
    g.fillEllipse(shell.withTop(shell.getBottom() - head.getHeight()));
    g.setColour(juce::Colour(0xffe9e4d8));
    // The head must follow the shell, since it covers the shell's upper part.
    g.fillEllipse(head);
    g.setColour(juce::Colour(0xffb8bcc2));
    g.drawEllipse(head, 3.0f);
    const auto centre = head.getCentre();
    for (int lug = 0; lug < 8; ++lug)
    {
        // The lugs are an eighth of a turn apart. Frame 5 has turned them by a quarter, two lug
        // spacings, so it looks like frame 0. Frame 19 is one step short of a full turn, so the
        // film can loop without a repeated frame.
        const float angle = juce::MathConstants<float>::twoPi * (float(lug) / 8.0f + float(index) / snareFrames);
        // Using half the width and half the height as separate radii keeps the lugs on the slanted
        // rim.
        const juce::Point<float> at{centre.x + std::cos(angle) * head.getWidth() * 0.5f,
                                    centre.y + std::sin(angle) * head.getHeight() * 0.5f};
        g.fillEllipse(juce::Rectangle<float>(6.0f, 6.0f).withCentre(at));
    }
}

// The snare's film and its first frame alone, at one size.
std::vector<ImageRecipe> snareImages(const std::string& suffix, int width, int height)
{
    // The painter turns a position from 0 to 1 back into a frame number: 0 gives 0 and 1 gives 19.
    // Rounding absorbs float error that truncation would turn into the frame before.
    return {filmRecipe("Drums_Animation" + suffix, width, height, snareFrames,
                       [](juce::Graphics& g, juce::Rectangle<float> frame, float position)
                       { paintSnare(g, frame, juce::roundToInt(position * (snareFrames - 1))); }),
            {"Drums_AnimationFirst" + suffix, width, height,
             [width, height](juce::Graphics& g) { paintSnare(g, {float(width), float(height)}, 0); }}};
}

// The warm light behind the snare while the drums sound.
ImageRecipe glow()
{
    constexpr int width = 140, height = 120;
    return {"Drums_Glow-568h", width, height,
            [](juce::Graphics& g)
            {
                const juce::Colour light(0xffffa221);
                // The radial fade runs from the centre to the left edge, a radius of 70. The
                // ellipse is only 60 high from its centre, so a trace of light remains at its top
                // and bottom.
                g.setGradientFill(juce::ColourGradient(light.withAlpha(0.6f), width / 2.0f, height / 2.0f,
                                                       light.withAlpha(0.0f), 0.0f, height / 2.0f, true));
                g.fillEllipse(0.0f, 0.0f, float(width), float(height));
            }};
}

// The title bar's mix toggle: a fader cap over three bars, lit when on.
ImageRecipe mixToggle(std::string name, bool on)
{
    constexpr int width = 60, height = 44;
    return {std::move(name), width, height,
            [on](juce::Graphics& g)
            {
                const juce::Colour ink = on ? juce::Colour(0xffffa221) : juce::Colour(0xffd0d0d0);
                g.setColour(ink.withAlpha(on ? 0.25f : 0.1f));
                g.fillRoundedRectangle(6.0f, 7.0f, width - 12.0f, height - 14.0f, 5.0f);
                g.setColour(ink);
                for (int bar = 0; bar < 3; ++bar)
                {
                    // The bars stand at x 20, 30 and 40, and the remainder runs 0, 2, 1, so the
                    // caps sit at y 14, 26 and 20.
                    const float x = 20.0f + 10.0f * float(bar), cap = 14.0f + 6.0f * float((bar * 2) % 3);
                    g.fillRect(x, 12.0f, 2.0f, 20.0f);
                    g.fillRoundedRectangle(x - 3.0f, cap, 8.0f, 4.0f, 1.0f);
                }
            }};
}
} // namespace

std::vector<ImageRecipe> drumScreenImages()
{
    std::vector<ImageRecipe> images{cymbal("Drums_CymbalOff", juce::Colour(203, 203, 205), juce::Colour(120, 112, 96)),
                                    cymbal("Drums_CymbalOn", juce::Colour(43, 45, 47), juce::Colours::black),
                                    glow(), mixToggle("Studio_SectionMixOff", false),
                                    mixToggle("Studio_SectionMixOn", true)};
    // The returned vector lives until the loop ends, so its recipes can be moved out instead of
    // copied.
    for (auto& snare : snareImages("-568h", 120, 100))
        images.push_back(std::move(snare));
    for (auto& snare : snareImages("", 96, 80))
        images.push_back(std::move(snare));
    return images;
}

} // namespace Resources
