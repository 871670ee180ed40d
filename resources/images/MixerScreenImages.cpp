/*
 * Assembles the mixer's images from the painters below and the shared knob and fader painters.
 * Each recipe is made by `filmRecipe`: `still` wraps a painter that needs no position as a film of
 * one frame, and the films turn the position into a digit, a title, a shift or an angle. A film's
 * painter has to draw relative to the area it receives, because later frames lie further down the
 * same tall image.
 */
#include "resources/images/MixerScreenImages.h"

#include "resources/images/KnobPainter.h"
#include "resources/images/LevelPainter.h"
#include "ui/kit/AppFont.h"

#include <cmath>
#include <string>
#include <utility>

namespace Resources
{
namespace
{
using Area = juce::Rectangle<float>;
constexpr float pi = juce::MathConstants<float>::pi;

ImageRecipe still(std::string name, int width, int height, std::function<void(juce::Graphics&, Area)> paint)
{
    // The position of a single frame is 0, so it is dropped here.
    return filmRecipe(std::move(name), width, height, 1, [paint](juce::Graphics& g, Area area, float) {
        paint(g, area);
    });
}

// The counter's printed face: a dark window per group of wheels with the groups' captions below.
void paintCounter(juce::Graphics& g, Area area, bool seconds)
{
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff4a4d52), 0.0f, area.getY(), juce::Colour(0xff1e2023),
                                           0.0f, area.getBottom(), false));
    g.fillRoundedRectangle(area, 6.0f);
    g.setColour(juce::Colour(0xff0b0b0c));
    // Windows in counter coordinates: the wheels sit at x + 20, 16 points wide, 15 from the top.
    const std::vector<std::pair<float, float>> windows =
        seconds ? std::vector<std::pair<float, float>>{{18, 50}, {56, 90}, {93, 127}}
                : std::vector<std::pair<float, float>>{{18, 64}, {76, 92}, {105, 121}};
    // These coordinates are not relative to `area`, which works because a still's area starts at
    // 0, 0. Each window is widened by 2 points on both sides: 18 … 50 is painted from 16 to 52.
    for (const auto& [left, right] : windows)
        g.fillRoundedRectangle(Area(left - 2.0f, 13.0f, right - left + 4.0f, 24.0f), 3.0f);
    g.setColour(juce::Colours::white.withAlpha(0.55f));
    g.setFont(appFont(8.0f, true));
    const char* const captions[3] = {seconds ? "HRS" : "BAR", seconds ? "MIN" : "BEAT", seconds ? "SEC" : "16TH"};
    // Captions and windows are paired by index, so both need three entries in the same order. The
    // caption boxes end at y 48, inside the 50 point face.
    for (size_t i = 0; i < windows.size(); ++i)
        g.drawText(captions[i], Area(windows[i].first - 6.0f, 38.0f, windows[i].second - windows[i].first + 12.0f,
                                     10.0f),
                   juce::Justification::centred);
    if (!seconds) return;
    g.setColour(juce::Colour(0xffd8a020));
    // The dots come after the windows because they overlap them: at x 53 the gap is 2 points wide
    // and a dot is 3.
    for (const float x : {53.0f, 91.0f})
    {
        g.fillEllipse(x - 1.5f, 19.0f, 3.0f, 3.0f);
        g.fillEllipse(x - 1.5f, 27.0f, 3.0f, 3.0f);
    }
}

// One digit of a wheel, white on black.
void paintWheelDigit(juce::Graphics& g, Area area, int digit)
{
    g.setColour(juce::Colour(0xff101012));
    g.fillRect(area);
    g.setColour(juce::Colour(0xffeeeeee));
    g.setFont(appFont(area.getHeight() * 0.85f, true));
    g.drawText(juce::String(digit), area, juce::Justification::centred);
}

// A needle meter's face: an arc scale from -50 to +50 degrees around a pivot low in the middle.
void paintMeterFace(juce::Graphics& g, Area area)
{
    g.setColour(juce::Colour(0xff141414));
    g.fillRoundedRectangle(area, 5.0f);
    const auto face = area.reduced(3.0f);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xfff4ead0), face.getCentreX(), face.getY(),
                                           juce::Colour(0xffd8c89c), face.getCentreX(), face.getBottom(), false));
    g.fillRoundedRectangle(face, 4.0f);
    // On a 100 by 60 image the pivot is at 50, 53 and the radius is 43.2, so the middle tick ends
    // at y 9.8 and the outer two reach about 33 points to either side.
    const juce::Point<float> pivot{face.getCentreX(), face.getBottom() - 4.0f};
    const float radius = face.getHeight() * 0.8f;
    for (int tick = 0; tick <= 10; ++tick)
    {
        // Counted clockwise from 12 o'clock: tick 0 is at -50 degrees, tick 5 straight up and tick
        // 10 at +50. Red begins at tick 8, +30 degrees, and ticks 0, 5 and 10 are the long ones.
        const float angle = (-50.0f + 10.0f * float(tick)) * pi / 180.0f;
        g.setColour(tick >= 8 ? juce::Colour(0xffc02020) : juce::Colour(0xff303030));
        const float inner = tick % 5 == 0 ? 0.78f : 0.87f;
        g.drawLine({pivot.getPointOnCircumference(radius * inner, angle), pivot.getPointOnCircumference(radius, angle)},
                   1.2f);
    }
}

// A page title on the film of titles.
void paintTitle(juce::Graphics& g, Area area, const char* title)
{
    g.setColour(juce::Colour(0xff141518));
    g.fillRoundedRectangle(area.reduced(1.0f), 4.0f);
    g.setColour(juce::Colour(0xffd8a020));
    g.setFont(appFont(area.getHeight() * 0.55f, true));
    g.drawText(title, area, juce::Justification::centred);
}

// The tape between the reels, its grain moving with the frame.
void paintTape(juce::Graphics& g, Area area, float position)
{
    g.setColour(juce::Colour(0xff2a1c12));
    g.fillRect(area.reduced(0.0f, area.getHeight() * 0.3f));
    g.setColour(juce::Colour(0xff4a3422));
    // Starting one spacing left of the area lets a bar slide in at the edge, where the frame's
    // clip cuts it. Position 1 has shifted by a full 24 points and looks like position 0, so in 25
    // frames the grain moves one point a frame and the last frame repeats the first.
    for (float x = area.getX() - 24.0f + 24.0f * position; x < area.getRight(); x += 24.0f)
        g.fillRect(Area(x, area.getY() + area.getHeight() * 0.3f, 6.0f, area.getHeight() * 0.4f));
}

// A tape reel with three spokes, turned by its frame.
void paintReel(juce::Graphics& g, Area area, float position)
{
    const auto reel = area.reduced(2.0f);
    g.setColour(juce::Colour(0xff2a1c12));
    g.fillEllipse(reel);
    g.setColour(juce::Colour(0xffc8c8cc));
    g.fillEllipse(reel.reduced(reel.getWidth() * 0.28f));
    const auto centre = reel.getCentre();
    g.setColour(juce::Colour(0xff303034));
    for (int spoke = 0; spoke < 3; ++spoke)
    {
        // In 25 frames each one turns the reel by 15 degrees, and the last, a full turn on,
        // matches the first. The spokes end at 0.2 of the reel's width, inside the hub's radius of
        // 0.22.
        const float angle = 2.0f * pi * (position + float(spoke) / 3.0f);
        g.drawLine({centre, centre.getPointOnCircumference(reel.getWidth() * 0.2f, angle)}, 3.0f);
    }
    g.fillEllipse(Area(6.0f, 6.0f).withCentre(centre));
}

// The record mechanism: a head that lowers onto the tape as the frames advance.
void paintMechanism(juce::Graphics& g, Area area, float position)
{
    // In a 40 point frame the head, 16 high, sinks by 18 points and ends at 34, so it is not cut
    // off.
    const float drop = area.getHeight() * 0.45f * position;
    const Area head(area.getCentreX() - 10.0f, area.getY() + drop, 20.0f, area.getHeight() * 0.4f);
    g.setColour(juce::Colour(0xff707478));
    g.fillRoundedRectangle(head, 3.0f);
    g.setColour(juce::Colour(0xffc02020));
    g.fillEllipse(Area(6.0f, 6.0f).withCentre(head.getCentre()));
}
} // namespace

std::vector<ImageRecipe> mixerScreenImages()
{
    std::vector<ImageRecipe> images;
    images.push_back(still("iPad_Studio_Counter1", 140, 50, [](auto& g, Area a) { paintCounter(g, a, true); }));
    images.push_back(still("iPad_Studio_Counter2", 140, 50, [](auto& g, Area a) { paintCounter(g, a, false); }));
    // The same picture as the first frame of the strip that follows.
    images.push_back(still("iPad_Studio_TimeDigitFirst", 16, 20, [](auto& g, Area a) { paintWheelDigit(g, a, 0); }));
    images.push_back(filmRecipe("iPad_Studio_TimeDigitStrip", 16, 20, 10, [](auto& g, Area a, float p) {
        // Multiplying by the frame count less one gives the frame number back, and rounding
        // matters: 7 / 9 * 9 may land just below 7 in floating point, which truncation would turn
        // into a 6.
        paintWheelDigit(g, a, int(std::lround(p * 9.0f)));
    }));
    images.push_back(filmRecipe("MixerSectionTitle", 220, 30, 4, [](auto& g, Area a, float p) {
        const char* const titles[4] = {"VOLUMES", "SENDS", "TRACK EQ", "MASTER FX"};
        // The four positions 0, 1/3, 2/3 and 1 become the indices 0 … 3; a factor above 3 could
        // read past the array.
        paintTitle(g, a, titles[std::lround(p * 3.0f)]);
    }));
    images.push_back(still("MixerMeterFace", 100, 60, paintMeterFace));
    // The slider's track, as wide as the cap travels on each device.
    for (const auto& [name, width] : {std::pair{"MixerPositionTrack", 600}, std::pair{"MixerPositionTrack_iphone", 180}})
        images.push_back(still(name, width, 16, [](auto& g, Area a) {
            paintCursorTrack(g, a.withSizeKeepingCentre(a.getWidth(), 6.0f));
        }));
    images.push_back(still("MixerPositionCap", 16, 28, paintCursorCap));
    images.push_back(still("MixerPositionCursor", 4, 10, [](auto& g, Area a) {
        g.setColour(juce::Colour(0xffd8a020));
        g.fillRoundedRectangle(a, 1.5f);
    }));
    // The master page's stepped selectors: one frame per position.
    for (const auto& [name, positions] : {std::pair{"MixerEffectFilm", 8}, std::pair{"MixerDivisionFilm", 5}})
        images.push_back(filmRecipe(name, 48, 48, positions, [](auto& g, Area a, float p) {
            // Five frames point to -150, -75, 0, 75 and 150 degrees; eight frames are about 43
            // degrees apart.
            paintKnob(g, a, p, KnobLook::chickenHead);
        }));
    images.push_back(filmRecipe("PadTape", 160, 24, 25, paintTape));
    images.push_back(filmRecipe("PadWheel", 60, 60, 25, paintReel));
    images.push_back(filmRecipe("PadRecMechanism", 40, 40, 25, paintMechanism));
    return images;
}

} // namespace Resources
