#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

// One tooltip: the text and the area it points at, in the coordinates of the overlay.
struct Tooltip
{
    std::string text;
    juce::Rectangle<int> target;
};

// The overlay that draws the tooltips shown as callouts pointing at their targets, below a target when
// there is room and above it otherwise. It lets every click through to the screen under it and is hidden
// while it shows none. Its owner lays it over the whole root view. Main thread only.
class TooltipsViewController : public juce::Component
{
public:
    TooltipsViewController();

    void show(std::vector<Tooltip> tips);
    void clear();
    const std::vector<Tooltip>& shownTips() const { return tips; }
    // Where the callout of a shown tooltip is drawn.
    juce::Rectangle<float> calloutBounds(size_t index) const;

    void paint(juce::Graphics& g) override;

private:
    std::vector<Tooltip> tips;
};
