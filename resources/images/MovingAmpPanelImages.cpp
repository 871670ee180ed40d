/*
 * Builds a list of named recipes, each a size and a drawing function, for the parts laid over the
 * amp panels. The paint functions draw into whatever area they are given, still wraps one as a
 * single image, and filmRecipe wraps one that also takes a position as a film of frames.
 * movingAmpPanelImages appends them in turn to one vector, so the names written there are what
 * tells the images apart. The drawing functions hold copies of their colours and positions, as
 * they outlive the loops that create them.
 */
#include "resources/images/MovingAmpPanelImages.h"

#include "resources/images/KnobPainter.h"
#include "resources/images/SwitchPainter.h"
#include "ui/kit/AppFont.h"

#include <string>

namespace Resources
{
namespace
{
using Area = juce::Rectangle<float>;
// An odd number of frames gives a knob film a middle one, with 30 frames on either side.
constexpr int knobSize = 48, knobFrames = 61;
// The amp area in points: the tablet's panel and the phone's.
constexpr int tabletWidth = 1024, tabletHeight = 320, phoneWidth = 320, phoneHeight = 200;

// The lambda copies the size and the paint function, so the recipe stays valid after this call
// returns. The paint function sees an area that starts at 0, 0.
ImageRecipe still(std::string name, int width, int height, std::function<void(juce::Graphics&, Area)> paint)
{
    return {std::move(name), width, height, [=](juce::Graphics& g) { paint(g, {float(width), float(height)}); }};
}

// A knob film and its one-frame sample: the cap turning over a skirt of the colour, drawn pulled out (a
// lit collar around it) when asked.
void addKnobFilm(std::vector<ImageRecipe>& images, const std::string& sample, const std::string& film,
                 juce::Colour skirt, bool pulled = false)
{
    // One painter serves both the sample and the film, so a change to the knob's looks reaches
    // both. It captures the skirt and the pulled flag by value because the film keeps it.
    const auto paint = [skirt, pulled](juce::Graphics& g, Area area, float position)
    {
        if (pulled)
        {
            // The collar's outline is 2.5 thick, so half of it, 1.25, falls outside the ellipse;
            // the inset of 1.5 keeps the whole stroke inside the frame.
            g.setColour(juce::Colour(0xffd8d0b8));
            g.drawEllipse(area.reduced(1.5f), 2.5f);
        }
        g.setColour(skirt);
        // Pulled out, the skirt and cap shrink to make room for the collar. In a 48 point frame
        // the skirt is inset by 4.8 instead of 1.92 and the cap by 7.68 instead of 4.8, which
        // leaves about 2 points of gap between collar and skirt.
        g.fillEllipse(area.reduced(area.getWidth() * (pulled ? 0.1f : 0.04f)));
        paintKnob(g, area.reduced(area.getWidth() * (pulled ? 0.16f : 0.1f)), position, KnobLook::panel);
    };
    // The sample shows the knob at half its turn, not at the film's start.
    images.push_back(still(sample, knobSize, knobSize, [paint](auto& g, Area area) { paint(g, area, 0.5f); }));
    images.push_back(filmRecipe(film, knobSize, knobSize, knobFrames, paint));
}

// A cable lying from the left across to its jack plug on the right.
void paintCable(juce::Graphics& g, Area area, juce::Colour colour)
{
    const float thick = area.getHeight() * 0.22f;
    juce::Path cord;
    // The cord enters lower than it ends: in a 260 by 70 image it is 15.4 thick, starts at the
    // left edge at y 50.4 and reaches the plug at x 208, y 35. The control points pull it down
    // first and then up, which gives the sag its S shape.
    cord.startNewSubPath(area.getX(), area.getCentreY() + thick);
    cord.cubicTo(area.getX() + area.getWidth() * 0.3f, area.getBottom(), area.getX() + area.getWidth() * 0.55f,
                 area.getY(), area.getRight() - area.getWidth() * 0.2f, area.getCentreY());
    g.setColour(colour);
    g.strokePath(cord, juce::PathStrokeType(thick, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    // The plug fills the last fifth of the width and is centred on the cord's end by taking off
    // half its height, 0.8 of the thickness. It is painted after the cord to cover the cord's
    // rounded end.
    const Area plug = Area(area.getWidth() * 0.2f, thick * 1.6f)
                          .withPosition(area.getRight() - area.getWidth() * 0.2f, area.getCentreY() - thick * 0.8f);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xffe8e8e8), plug.getX(), plug.getY(), juce::Colour(0xff707070),
                                           plug.getX(), plug.getBottom(), false));
    g.fillRoundedRectangle(plug, thick * 0.3f);
}

// A three-way push button lit at its left, centre or right third.
void paintPushButton(juce::Graphics& g, Area area, juce::Colour cap, int position)
{
    g.setColour(juce::Colour(0xff101010));
    g.fillRoundedRectangle(area, 4.0f);
    g.setColour(cap);
    g.fillRoundedRectangle(area.reduced(3.0f), 3.0f);
    // The thirds divide the width inside the 6 point margins, hence the 12 taken off. For a 64
    // point button a third is 17.33 wide, so the light's centre falls at 14.67, 32 or 49.33 for
    // position 0, 1 or 2.
    const Area third = area.reduced(6.0f).withWidth((area.getWidth() - 12.0f) / 3.0f);
    g.setColour(juce::Colour(0xffff4020));
    g.fillEllipse(third.translated(third.getWidth() * float(position), 0.0f).withSizeKeepingCentre(8.0f, 8.0f));
}

// A worn cabinet front: a darkened tweed with stains and frayed edges.
void paintWornBody(juce::Graphics& g, Area area, bool mask)
{
    // The mask is only a half-transparent dark band over the bottom fifth, from y 256 of 320.
    // Returning here keeps the opaque body out of it.
    if (mask)
    {
        g.setColour(juce::Colour(0x80201408));
        g.fillRect(area.withTrimmedTop(area.getHeight() * 0.8f));
        return;
    }
    g.setColour(juce::Colour(0xff8a7048));
    g.fillRect(area);
    g.setColour(juce::Colour(0xff5e4a2c));
    // Each line climbs to the right by the area's height, so the first must start that far left of
    // the edge; starting at 0 would leave the upper left corner without weave. The coordinates
    // assume an area whose origin is 0, 0.
    for (float x = -area.getHeight(); x < area.getWidth(); x += 6.0f)
        g.drawLine(x, area.getBottom(), x + area.getHeight(), area.getY(), 1.5f);
    g.setColour(juce::Colour(0x603a2810));
    // The seven centres run from 0.1 to 0.88 of the width in steps of 0.13. A stain is 0.12 wide,
    // so neighbours do not touch, and odd and even ones alternate between the lower and upper
    // part.
    for (int stain = 0; stain < 7; ++stain)
        g.fillEllipse(Area(area.getWidth() * 0.12f, area.getHeight() * 0.3f)
                          .withCentre({area.getWidth() * (0.1f + 0.13f * float(stain)),
                                       area.getHeight() * (stain % 2 == 0 ? 0.3f : 0.7f)}));
}

// An effect's sub-panel: a dark plate with its name.
void paintSubPanel(juce::Graphics& g, Area area, const char* name)
{
    g.setColour(juce::Colour(0xff2a2418));
    g.fillRoundedRectangle(area, 8.0f);
    g.setColour(juce::Colour(0xffc8b890));
    g.drawRoundedRectangle(area.reduced(1.0f), 8.0f, 1.5f);
    g.setFont(appFont(18.0f, true));
    g.drawText(name, area.withHeight(28.0f), juce::Justification::centred);
}

// Paints the lit state only; a dark LED gets no image from here.
void addLed(std::vector<ImageRecipe>& images, const std::string& name)
{
    images.push_back(still(name, 22, 22, [](auto& g, Area area) { paintLed(g, area, true); }));
}
} // namespace

std::vector<ImageRecipe> movingAmpPanelImages()
{
    std::vector<ImageRecipe> images;
    images.push_back(still("OrbelAmpVolumeKnob", 120, 120,
                           [](auto& g, Area area) { paintKnob(g, area.reduced(4.0f), 0.5f, KnobLook::chickenHead); }));
    for (const auto& [suffix, width, height] : {std::tuple{"_ipad", tabletWidth, tabletHeight},
                                               std::tuple{"_iphone", phoneWidth, phoneHeight}})
    {
        // A std::string is needed because two character pointers cannot be joined with a plus.
        const std::string s = suffix;
        images.push_back(still("Calder53BrolloOldBody" + s, width, height,
                               [](auto& g, Area area) { paintWornBody(g, area, false); }));
        images.push_back(still("Calder53BrolloOldBodyMask" + s, width, height,
                               [](auto& g, Area area) { paintWornBody(g, area, true); }));
        images.push_back(still("XJAC30FXSliderFilmFirst" + s, 40, 60,
                               [](auto& g, Area area) { paintSlideLever(g, area, false); }));
        images.push_back(filmRecipe("XJAC30FXSliderFilm" + s, 40, 60, 2, [](auto& g, Area area, float position)
                                    {
                                        // Both frames are 40 by 60, and the lever takes 40 points
                                        // of that height: the upper part at first, the lower part
                                        // past the half, where it also switches to the delay look.
                                        const bool delay = position > 0.5f;
                                        paintSlideLever(g, delay ? area.withTrimmedTop(20.0f) : area.withTrimmedBottom(20.0f),
                                                        delay);
                                    }));
    }
    // The pulled film's "%@": the tablet's suffix, nothing on the phone.
    for (const std::string s : {"_ipad", ""})
        addKnobFilm(images, "KV30DialPulledFilmFirst" + s, "KV30DialPulledFilm" + s, juce::Colour(0xff202020), true);
    // The colour is copied through a named capture because C++17 does not let a lambda capture a
    // structured binding directly.
    for (const auto& [name, colour] : {std::pair{"HiAmpInputCable", 0xff181818u},
                                       std::pair{"SilverTwelveInputCable", 0xff3050a0u},
                                       std::pair{"Calder57CorvaneInputCable", 0xff802020u},
                                       std::pair{"Calder57RuduriInputCable", 0xff202020u},
                                       std::pair{"Calder57RuduriPatchCable1", 0xffc0a020u},
                                       std::pair{"Calder57RuduriPatchCable2", 0xff20a040u},
                                       std::pair{"Calder57RuduriUnusedPatchCable", 0xff606060u}})
        images.push_back(still(name, 260, 70, [c = juce::Colour(colour)](auto& g, Area area) { paintCable(g, area, c); }));
    addKnobFilm(images, "BritSilverDialsPulledFilmFirst", "BritSilverDialsPulledFilm", juce::Colour(0xffb8b8c0), true);
    addKnobFilm(images, "KrastolRowanDialChorusVibFilmFirst", "KrastolRowanDialChorusVibFilm", juce::Colour(0xff303030));
    addKnobFilm(images, "BA250RedDialFirst", "BA250RedDial", juce::Colour(0xffb02020));
    // The stepped selectors share the 61 frames of the turning knobs, rather than having one frame
    // a step.
    for (const char* stepped : {"XP100BypassFilm", "XP100FxFilm", "XP100OutputFilm", "XP100ModeFilm"})
        addKnobFilm(images, std::string(stepped) + "First", stepped, juce::Colour(0xff404048));
    // The order must match paintPushButton's thirds, since the same index picks both the name's
    // ending and the lit third.
    const char* positions[] = {"Left", "Center", "Right"};
    for (int p = 0; p < 3; ++p)
    {
        images.push_back(still(std::string("AmblerV4BWhiteButton") + positions[p], 64, 40,
                               [p](auto& g, Area area) { paintPushButton(g, area, juce::Colour(0xffe8e4d8), p); }));
        images.push_back(still(std::string("AmblerSVTVRBlackButton") + positions[p], 64, 40,
                               [p](auto& g, Area area) { paintPushButton(g, area, juce::Colour(0xff282828), p); }));
    }
    // The lever's position runs from 1 for up through 0 to -1 for down, unlike the films'
    // positions, which do not go below 0.
    for (const auto& [name, lever] : {std::pair{"KV30SmallSwitchUp", 1.0f}, std::pair{"KV30SmallSwitchMiddle", 0.0f},
                                      std::pair{"KV30SmallSwitchDown", -1.0f}})
        images.push_back(still(
            name, 36, 54, [position = lever](auto& g, Area area) { paintLeverSwitch(g, area, position); }));
    images.push_back(still("KV30ChannelLampOn", 24, 24, [](auto& g, Area area) { paintLed(g, area, true); }));
    images.push_back(still("KV30ChannelLampOff", 24, 24, [](auto& g, Area area) { paintLed(g, area, false); }));
    for (const char* led : {"AmblerSVT4ProEqLed", "AmblerSVT4ProPeakLed", "AmblerSVT4ProLimitLed", "KVL500LimitLed",
                            "KVL500EqLed", "KVL500PeakLed", "BA250EqLed", "BA250MidCutLed", "BA250DecGainLed",
                            "BA250OkGainLed", "BA250IncGainLed"})
        addLed(images, led);
    images.push_back(still("XP100CycleButton", 28, 28, [](auto& g, Area area)
                           {
                               // The grey ring, 22 across with a 1.5 stroke, lies just inside the
                               // edge of the 24 point disc, so a thin dark rim remains around it.
                               g.setColour(juce::Colour(0xff1a1a1a));
                               g.fillEllipse(area.reduced(2.0f));
                               g.setColour(juce::Colour(0xffa0a0a0));
                               g.drawEllipse(area.reduced(3.0f), 1.5f);
                           }));
    images.push_back(still("XJAC30ChorusPanel", 440, 200, [](auto& g, Area area) { paintSubPanel(g, area, "CHORUS"); }));
    images.push_back(still("XJAC30DelayPanel", 440, 200, [](auto& g, Area area) { paintSubPanel(g, area, "DELAY"); }));
    return images;
}

} // namespace Resources
