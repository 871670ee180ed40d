/*
 * Builds the recipes for the feedback killer's screen: the pedal's enclosure, its keys in two
 * states, the footswitch off and on, and a progress ring as sample and film. The selected or lit
 * state is fixed when a recipe is made, so each state is an image of its own. The widgets' colour
 * marks the active state throughout and also fills the ring's arc and the pedal's title.
 */
#include "resources/images/FeedKillImages.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/WidgetsColour.h"

#include <string>

namespace Resources
{
namespace
{
constexpr int ringFrames = 21;

// The pedal: a dark blue-grey enclosure with its name across the top and a recess for the footswitch.
void paintBody(juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto body = area.reduced(2.0f);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff3e4a56), 0.0f, 0.0f, juce::Colour(0xff1d242b), 0.0f,
                                           area.getHeight(), false));
    g.fillRoundedRectangle(body, 14.0f);
    g.setColour(juce::Colours::black.withAlpha(0.6f));
    g.drawRoundedRectangle(body, 14.0f, 2.0f);
    g.setColour(widgetsColour);
    g.setFont(appFont(15.0f, true));
    // The title's place is fixed: 20 high from y 40, centred across the body.
    g.drawText("FEEDBACK KILLER", body.withHeight(20.0f).withY(40.0f), juce::Justification::centred);
    // Only the recess's width follows the area. At 258 by 360 it is 138 wide and spans y 244 to
    // 352, just inside the body's lower edge at 358, so another image size needs new numbers here.
    g.setColour(juce::Colours::black.withAlpha(0.35f));
    g.fillRoundedRectangle(juce::Rectangle<float>(60.0f, 244.0f, area.getWidth() - 120.0f, 108.0f), 10.0f);
}

// A rounded key with its frame, lit in the widgets' colour when selected; `title` is printed on it.
ImageRecipe key(std::string name, int width, int height, bool selected, std::string title)
{
    // The copies of the size, state and title belong to the recipe, which is painted after this
    // function has returned.
    return {std::move(name), width, height, [=](juce::Graphics& g) {
                // The inset keeps the whole frame in the image: its 1.5 stroke reaches 0.75 to
                // either side of the edge.
                const auto area = juce::Rectangle<float>(float(width), float(height)).reduced(1.5f);
                g.setColour(selected ? widgetsColour : juce::Colour(0xff2a2f35));
                g.fillRoundedRectangle(area, 6.0f);
                g.setColour(selected ? widgetsColour.brighter(0.4f) : juce::Colours::white.withAlpha(0.35f));
                g.drawRoundedRectangle(area, 6.0f, 1.5f);
                g.setColour(selected ? juce::Colours::black : juce::Colours::white);
                // The text follows the key's height, so a key 40 high gets 16.8 and one 32 high
                // about 13.4.
                g.setFont(appFont(float(height) * 0.42f, true));
                g.drawText(title, area, juce::Justification::centred);
            }};
}

// The chrome footswitch seen from above, ringed in the widgets' colour when on.
ImageRecipe footswitch(std::string name, bool on)
{
    return {std::move(name), 72, 72, [on](juce::Graphics& g) {
                const juce::Rectangle<float> area(72.0f, 72.0f);
                if (on)
                {
                    g.setColour(widgetsColour.withAlpha(0.8f));
                    // The ring covers 0.5 to 3.5 in from the image's edge and the cap starts at
                    // 10, so a clear gap stays between them.
                    g.drawEllipse(area.reduced(2.0f), 3.0f);
                }
                const auto cap = area.reduced(10.0f);
                g.setGradientFill(juce::ColourGradient(juce::Colour(0xffe8e8e8), cap.getX(), cap.getY(),
                                                       juce::Colour(0xff5a5a5a), cap.getRight(), cap.getBottom(),
                                                       false));
                g.fillEllipse(cap);
                g.setColour(juce::Colours::black.withAlpha(0.5f));
                g.drawEllipse(cap, 1.5f);
                // The inner circle, 28 across on a cap of 52, suggests the flat top.
                g.drawEllipse(cap.reduced(12.0f), 1.0f);
            }};
}

// The progress ring: an arc from 12 o'clock clockwise over `position` of the turn.
void paintRing(juce::Graphics& g, juce::Rectangle<float> area, float position)
{
    // Half of the 4-wide stroke lies outside this ellipse, so the inset must stay above 2 or the
    // ring gets cut off.
    const auto ring = area.reduced(5.0f);
    g.setColour(juce::Colours::white.withAlpha(0.15f));
    g.drawEllipse(ring, 4.0f);
    // At zero the faint track stands alone, with no arc and no rounded ends.
    if (position <= 0.0f) return;
    juce::Path arc;
    // Angles start at the top and grow clockwise, so a position of 0.25 ends the arc at 3 o'clock
    // and 1 closes the circle.
    arc.addCentredArc(ring.getCentreX(), ring.getCentreY(), ring.getWidth() / 2.0f, ring.getHeight() / 2.0f, 0.0f,
                      0.0f, juce::MathConstants<float>::twoPi * position, true);
    g.setColour(widgetsColour);
    g.strokePath(arc, juce::PathStrokeType(4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

std::vector<ImageRecipe> feedKillImages()
{
    std::vector<ImageRecipe> images;
    images.push_back({"FeedKillStompBackground", 258, 360, [](juce::Graphics& g) { paintBody(g, {258.0f, 360.0f}); }});
    for (const bool selected : {false, true})
    {
        const std::string suffix = selected ? "_selected" : "";
        images.push_back(key("FeedKillFilterButton" + suffix, 100, 44, selected, {}));
        images.push_back(key("FeedKillLearnButton" + suffix, 100, 40, selected, "LEARN"));
        images.push_back(key("FeedKillBackButton" + suffix, 64, 32, selected, "BACK"));
    }
    images.push_back(footswitch("FeedKillFootswitch", false));
    images.push_back(footswitch("FeedKillFootswitchOn", true));
    // The sample is the ring at position 0, the bare track.
    images.push_back({"FeedKillProgressSample", 48, 48, [](juce::Graphics& g) { paintRing(g, {48.0f, 48.0f}, 0.0f); }});
    // paintRing already takes the arguments a film's painter gets, so it is passed without a
    // lambda.
    images.push_back(filmRecipe("FeedKillProgressFilm", 48, 48, ringFrames, paintRing));
    return images;
}

} // namespace Resources
