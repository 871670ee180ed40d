/*
 * Paints the studio's channel strip keys and backgrounds and the recorder's cassette, reels,
 * meters and marker. The drawing is split into painters that take their measures from the area
 * they are given; still() wraps one as a film of a single frame, so the images here go through
 * filmRecipe(). key(), armKey() and fxKey() return a painter with its colours or state captured,
 * while the cassette parts are plain functions of the same shape. stripImages() pairs the painters
 * with names and sizes, and a suffix marks the lit look of a strip key.
 */
#include "resources/images/StripImages.h"

#include "resources/images/LevelPainter.h"
#include "ui/kit/AppFont.h"

#include <functional>
#include <utility>

namespace Resources
{
namespace
{
using Paint = std::function<void(juce::Graphics&, juce::Rectangle<float>)>;

// One frame of a film is a still picture.
ImageRecipe still(std::string name, int width, int height, Paint paint)
{
    // The position that filmRecipe() passes is dropped, as a single frame has nothing to move.
    return filmRecipe(std::move(name), width, height, 1,
                      [paint](juce::Graphics& g, juce::Rectangle<float> area, float) { paint(g, area); });
}

// A rounded key with its legend: dark when off, filled with its colour and glowing when lit.
Paint key(juce::String legend, juce::Colour lit, bool on)
{
    return [=](juce::Graphics& g, juce::Rectangle<float> area)
    {
        const auto body = area.reduced(1.5f);
        if (on)
        {
            // The glow covers the full area and must come first: the body then hides all but a rim
            // of 1.5 points.
            g.setColour(lit.withAlpha(0.35f));
            g.fillRoundedRectangle(area, 5.0f);
        }
        g.setGradientFill(juce::ColourGradient(
            on ? lit.brighter(0.3f) : juce::Colour(0xff3c3e42), body.getX(), body.getY(),
            on ? lit.darker(0.3f) : juce::Colour(0xff222326), body.getX(), body.getBottom(), false));
        g.fillRoundedRectangle(body, 4.0f);
        g.setColour(juce::Colours::black.withAlpha(0.7f));
        g.drawRoundedRectangle(body, 4.0f, 1.0f);
        g.setColour(on ? juce::Colours::black : juce::Colour(0xffb8b8b8));
        // The legend scales with the key: a height of 24 leaves a body of 21 and a font of 10.5.
        g.setFont(appFont(body.getHeight() * 0.5f, true));
        g.drawText(legend, body, juce::Justification::centred);
    };
}

// Both looks of a key: NAME and NAME + the lit suffix.
void addKey(std::vector<ImageRecipe>& images, const std::string& name, const char* litSuffix, int w, int h,
            const juce::String& legend, juce::Colour lit)
{
    images.push_back(still(name, w, h, key(legend, lit, false)));
    images.push_back(still(name + litSuffix, w, h, key(legend, lit, true)));
}

// The record key: a red dot, lit when armed.
Paint armKey(bool on)
{
    return [on](juce::Graphics& g, juce::Rectangle<float> area)
    {
        // The base is an unlit key with no legend even when armed; the red passed in is not used
        // in that state, and only the dot changes.
        key({}, juce::Colour(0xffe02a1a), false)(g, area);
        // The shorter side sets the dot, so it stays round: a 36 by 28 key gives 14, with a halo
        // of 20 when armed.
        const float side = std::min(area.getWidth(), area.getHeight()) * 0.5f;
        const auto dot = juce::Rectangle<float>(side, side).withCentre(area.getCentre());
        if (on)
        {
            g.setColour(juce::Colour(0x80ff3020));
            g.fillEllipse(dot.expanded(3.0f));
        }
        g.setColour(on ? juce::Colour(0xffff3a24) : juce::Colour(0xff6a2420));
        g.fillEllipse(dot);
    };
}

// Takes its two colours from the caller instead of an on flag, since the FX key has three looks:
// off, on and freezed. It has a flat fill and no glow.
Paint fxKey(juce::Colour fill, juce::Colour text)
{
    return [=](juce::Graphics& g, juce::Rectangle<float> area)
    {
        const auto body = area.reduced(1.5f);
        g.setColour(fill);
        g.fillRoundedRectangle(body, 4.0f);
        g.setColour(juce::Colours::black.withAlpha(0.7f));
        g.drawRoundedRectangle(body, 4.0f, 1.0f);
        g.setColour(text);
        g.setFont(appFont(body.getHeight() * 0.5f, true));
        g.drawText("FX", body, juce::Justification::centred);
    };
}

void brushed(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour top, juce::Colour bottom)
{
    g.setGradientFill(juce::ColourGradient(top, 0.0f, area.getY(), bottom, 0.0f, area.getBottom(), false));
    g.fillRect(area);
    // The fixed seed makes the grain the same at every painting, so the image does not change from
    // run to run.
    juce::Random grain(7);
    for (float y = area.getY(); y < area.getBottom(); y += 2.0f)
    {
        g.setColour(juce::Colours::white.withAlpha(0.015f + 0.02f * grain.nextFloat()));
        g.fillRect(area.getX(), y, area.getWidth(), 1.0f);
    }
}

// The cassette: a grey shell with its label, the window over the reels and the screws.
void cassette(juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto shell = area.reduced(2.0f);
    g.setColour(juce::Colour(0xff2e2f33));
    g.fillRoundedRectangle(shell, 10.0f);
    g.setColour(juce::Colour(0xff4a4c52));
    g.drawRoundedRectangle(shell, 10.0f, 2.0f);
    // The parts are fractions of the shell. At 352 by 220 the shell is 348 by 216, and the trim
    // ends the label 56.2 points above its bottom, clear of the foot, which is 34.6 high.
    const auto label = shell.reduced(shell.getWidth() * 0.06f, shell.getHeight() * 0.08f)
                           .withTrimmedBottom(shell.getHeight() * 0.18f);
    g.setColour(juce::Colour(0xffe9e1c8));
    g.fillRoundedRectangle(label, 4.0f);
    g.setColour(juce::Colour(0xffd24a2a));
    // The stripe is 12% of the label's height and is moved down by the same amount, leaving a band
    // of its own height above it.
    g.fillRect(label.withHeight(label.getHeight() * 0.12f).translated(0.0f, label.getHeight() * 0.12f));
    const auto window = label.reduced(label.getWidth() * 0.12f, label.getHeight() * 0.3f)
                            .translated(0.0f, label.getHeight() * 0.08f);
    g.setColour(juce::Colour(0xff141416));
    g.fillRoundedRectangle(window, window.getHeight() * 0.5f);
    juce::Path trapezoid;
    const auto foot = shell.withTop(shell.getBottom() - shell.getHeight() * 0.16f);
    trapezoid.addQuadrilateral(foot.getX() + foot.getWidth() * 0.18f, foot.getY(),
                               foot.getRight() - foot.getWidth() * 0.18f, foot.getY(),
                               foot.getRight() - foot.getWidth() * 0.24f, foot.getBottom(),
                               foot.getX() + foot.getWidth() * 0.24f, foot.getBottom());
    g.setColour(juce::Colour(0xff3a3c41));
    g.fillPath(trapezoid);
    g.setColour(juce::Colour(0xff8a8c92));
    // Each screw sits 6% of the way from its corner to the centre, 10.4 points across and 6.5
    // points up or down in a 348 by 216 shell, so the 6-point dot stays inside the edge.
    for (const auto corner :
         {shell.getTopLeft(), shell.getTopRight(), shell.getBottomLeft(), shell.getBottomRight()})
        g.fillEllipse(
            juce::Rectangle<float>(6.0f, 6.0f).withCentre(corner + (shell.getCentre() - corner) * 0.06f));
}

// A reel hub: a white ring with six teeth, so that its turning shows.
void hub(juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto ring = area.reduced(2.0f);
    g.setColour(juce::Colour(0xfff0f0ee));
    g.fillEllipse(ring);
    g.setColour(juce::Colour(0xff141416));
    g.fillEllipse(ring.reduced(ring.getWidth() * 0.22f));
    g.setColour(juce::Colour(0xfff0f0ee));
    const auto c = ring.getCentre();
    for (int tooth = 0; tooth < 6; ++tooth)
    {
        juce::Path t;
        // The tooth is built above the origin. With a ring of 36 it spans 6.5 to 10.8 points from
        // the centre, just overlapping the white rim that starts at 10.1, so no gap shows.
        t.addRectangle(-2.0f, -ring.getWidth() * 0.3f, 4.0f, ring.getWidth() * 0.12f);
        // Rotation comes first, about the origin where the tooth was built; moving to the centre
        // before it would swing the teeth away from the hub.
        g.fillPath(t, juce::AffineTransform::rotation(juce::MathConstants<float>::twoPi * float(tooth) / 6.0f)
                          .translated(c.x, c.y));
    }
}

void tapePack(juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff5a3a24), area.getCentreX(), area.getCentreY(),
                                           juce::Colour(0xff2a1a10), area.getRight(), area.getCentreY(),
                                           true));
    g.fillEllipse(area);
    g.setColour(juce::Colours::black.withAlpha(0.25f));
    // r is a radius as a share of the width, hence the doubling for a diameter: on an 80-point
    // pack the first rings are 32 and 40 across.
    for (float r = 0.2f; r < 0.5f; r += 0.05f)
        g.drawEllipse(juce::Rectangle<float>(area.getWidth() * 2.0f * r, area.getHeight() * 2.0f * r)
                          .withCentre(area.getCentre()),
                      0.6f);
}

void marker(juce::Graphics& g, juce::Rectangle<float> area)
{
    juce::Path head;
    head.addTriangle(area.getX(), area.getY(), area.getRight(), area.getY(), area.getCentreX(),
                     area.getBottom());
    g.setColour(juce::Colour(0xffffa221));
    g.fillPath(head);
}
} // namespace

std::vector<ImageRecipe> stripImages()
{
    const char* lit = "_on";
    const char* selected = "_selected";
    std::vector<ImageRecipe> images;
    addKey(images, "Studio_StripMute", lit, 36, 24, "M", juce::Colour(0xffff3a2a));
    addKey(images, "Studio_StripSolo", lit, 36, 24, "S", juce::Colour(0xff3adf2a));
    addKey(images, "Studio_StripSelect", selected, 56, 24, {}, juce::Colour(0xffffa221));
    addKey(images, "Studio_StripSend1", selected, 32, 22, "S1", juce::Colour(0xffffa221));
    addKey(images, "Studio_StripSend2", selected, 32, 22, "S2", juce::Colour(0xffffa221));
    images.push_back(still("Studio_StripArm", 36, 28, armKey(false)));
    images.push_back(still(std::string("Studio_StripArm") + selected, 36, 28, armKey(true)));
    images.push_back(still("Studio_StripSendLine", 74, 4,
                           [](auto& g, auto area)
                           {
                               g.setColour(juce::Colour(0xffffa221));
                               g.fillRoundedRectangle(area.reduced(2.0f, 1.0f), 1.0f);
                           }));
    images.push_back(still("Studio_ChannelBackground", 160, 480,
                           [](auto& g, auto area)
                           { brushed(g, area, juce::Colour(0xff2a2b2e), juce::Colour(0xff141517)); }));
    images.push_back(
        still("iPad_Studio_FXOff", 40, 28, fxKey(juce::Colour(0xff333438), juce::Colour(0xffb8b8b8))));
    images.push_back(
        still("iPad_Studio_FXOn", 40, 28, fxKey(juce::Colour(0xffffa221), juce::Colours::black)));
    images.push_back(
        still("iPad_Studio_FXFreezed", 40, 28, fxKey(juce::Colour(0xff4aa0ff), juce::Colours::black)));
    images.push_back(still("RecorderCassette", 352, 220, cassette));
    images.push_back(still("RecorderReelHub", 40, 40, hub));
    images.push_back(still("RecorderTapePack", 80, 80, tapePack));
    images.push_back(
        still("RecorderLevelStep", 3, 14, [](auto& g, auto area) { paintLevelSteps(g, area, 1, false); }));
    // The widths and counts belong together: 3 points for 1 and 300 for 100 both come to 3 points
    // each, so change them as a pair.
    images.push_back(still("RecorderLevelStrip", 300, 14,
                           [](auto& g, auto area) { paintLevelSteps(g, area, 100, true); }));
    images.push_back(still("RecorderMarkerTrack", 300, 4,
                           [](auto& g, auto area)
                           {
                               g.setColour(juce::Colour(0xff5a5c60));
                               g.fillRoundedRectangle(area, 2.0f);
                           }));
    images.push_back(still("RecorderMarkerCap", 12, 16, marker));
    images.push_back(still("RecorderMetersBackground-568h", 320, 200,
                           [](auto& g, auto area)
                           { brushed(g, area, juce::Colour(0xff3a3328), juce::Colour(0xff1e1a15)); }));
    images.push_back(still("RecorderMetersGlass-568h", 320, 200,
                           [](auto& g, auto area)
                           {
                               // The sheen fades from 10% white to nothing at 40% of the height,
                               // 80 of 200 points; below that the last colour, fully clear,
                               // carries on.
                               g.setGradientFill(juce::ColourGradient(
                                   juce::Colours::white.withAlpha(0.10f), 0.0f, 0.0f,
                                   juce::Colours::transparentWhite, 0.0f, area.getHeight() * 0.4f, false));
                               g.fillRect(area);
                           }));
    return images;
}

} // namespace Resources
