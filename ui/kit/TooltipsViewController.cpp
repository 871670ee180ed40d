/*
 * `show` replaces the whole set of tips and with it the overlay's visibility, and `clear` is the
 * same step with an empty set. Callouts are not stored: `calloutBounds` works each one out from
 * the current text, target and overlay size, so painting follows a resize.
 */
#include "ui/kit/TooltipsViewController.h"

#include "ui/kit/AppFont.h"

#include <cmath>

namespace
{
constexpr float fontHeight = 14.0f;
constexpr float padding = 8.0f;
constexpr float greatestWidth = 260.0f;
constexpr float arrowLength = 10.0f;
const juce::Colour calloutColour{0xfff6e27a};
const juce::Colour textColour{0xff202020};
} // namespace

TooltipsViewController::TooltipsViewController()
{
    setInterceptsMouseClicks(false, false);
    setVisible(false);
}

void TooltipsViewController::show(std::vector<Tooltip> shown)
{
    tips = std::move(shown);
    setVisible(!tips.empty());
    // Raised above siblings added since, without taking the keyboard focus.
    if (!tips.empty()) toFront(false);
    repaint();
}

void TooltipsViewController::clear()
{
    show({});
}

juce::Rectangle<float> TooltipsViewController::calloutBounds(size_t index) const
{
    // `at` throws for an index past the tips shown.
    const Tooltip& tip = tips.at(index);
    const float textWidth = appFont(fontHeight).getStringWidthFloat(tip.text);
    const float width = std::min(textWidth + 2.0f * padding, greatestWidth);
    // Estimates the lines from the unwrapped width: text 400 wide over 244 usable gives 2 lines,
    // so a callout 43 high.
    const float lines = std::ceil(textWidth / (greatestWidth - 2.0f * padding));
    // Empty text would give no lines, so one is the least.
    const float height = std::max(1.0f, lines) * fontHeight * 1.25f + padding;
    const juce::Rectangle<float> target = tip.target.toFloat();
    const bool below = target.getBottom() + arrowLength + height <= static_cast<float>(getHeight());
    const float y = below ? target.getBottom() + arrowLength : target.getY() - arrowLength - height;
    const juce::Rectangle<float> callout{target.getCentreX() - width / 2.0f, y, width, height};
    // Pushes a callout near an edge back inside, so it may no longer be centred on its target.
    return callout.constrainedWithin(getLocalBounds().toFloat());
}

void TooltipsViewController::paint(juce::Graphics& g)
{
    g.setFont(appFont(fontHeight));
    for (size_t i = 0; i < tips.size(); ++i)
    {
        const juce::Rectangle<float> callout = calloutBounds(i);
        const juce::Rectangle<float> target = tips[i].target.toFloat();
        // The side is read from the callout's final place, after any shift, so the arrow meets the
        // edge facing it.
        const float tipY = callout.getY() > target.getCentreY() ? target.getBottom() : target.getY();
        juce::Path bubble;
        bubble.addBubble(callout, getLocalBounds().toFloat(), {target.getCentreX(), tipY}, 6.0f, 12.0f);
        g.setColour(calloutColour);
        g.fillPath(bubble);
        g.setColour(textColour);
        g.drawFittedText(tips[i].text, callout.reduced(padding / 2.0f).toNearestInt(),
                         juce::Justification::centred, 4);
    }
}
