#pragma once

#include "ui/studio/screens/lanes/TimelineBars.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class StudioManager;

// The bar and subdivision lines behind the studio's lanes, for the part of the timeline on screen; its bar
// lines fall where the ruler's do. From 80 points a bar it divides bars in 4, from 120 in 8, from 160 in 16;
// below 80 only bar lines, thinned as bars narrow. At most 24 bar lines and 90 subdivisions are drawn, kept in
// fixed pools, so that scrolling and zooming allocate nothing. Transparent elsewhere; takes no clicks. Main
// thread only.
class GridView final : public juce::Component
{
public:
    static constexpr int maxSubLines = 90;
    static constexpr juce::uint32 linesColour = 0xff573636;
    static constexpr juce::uint32 subLinesColour = 0xff5a0202;

    explicit GridView(StudioManager& manager);
    ~GridView() override;

    // The timeline x at the grid's left edge, and the width of the whole timeline (1024 until set).
    void setVisibleX(float x) { visibleX = x; }
    void setVisibleWidth(float width) { visibleWidth = width; }
    float getVisibleX() const { return visibleX; }
    float getVisibleWidth() const { return visibleWidth; }
    // 1 draws bars and subdivisions; with any other value `updateView` changes nothing.
    int gridType = 1;

    // Moves the lines for the visible part.
    void updateView();
    // The lines drawn, in the grid's x.
    std::vector<float> barLines() const;
    std::vector<float> subLines() const;

    void paint(juce::Graphics& g) override;
    void resized() override { updateView(); }

private:
    StudioManager& manager;
    float visibleX = 0.0f;
    float visibleWidth = 1024.0f;
    std::array<float, TimelineBars::maxBarLines> bars{};
    std::array<float, maxSubLines> subs{};
    int barCount = 0;
    int subCount = 0;
};
