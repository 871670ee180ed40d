#pragma once

#include "ui/tools/tuners/SeismographPlotView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The precision tuner's large display: the plot over a grid. In trace mode the grid shows value lines at
// +-5, 10, 20 and 40 cents with their numbers and short ticks between, the middle line, the in-tune zone
// and the vertical line at the trace's right end; in wave mode only four vertical lines. Main thread only.
class SeismographView : public juce::Component, private juce::Timer
{
public:
    // Plot scale, value line spacing and in-tune zone height, in points.
    static constexpr float plotScale = 128.0f;
    static constexpr int lineSpacing = 32;
    static constexpr int zoneHeight = 36;
    static constexpr int fadeMilliseconds = 500;
    static inline const juce::Colour zoneHighlighted = juce::Colour(25, 149, 27).withAlpha(0.8f);
    static inline const juce::Colour zoneNormal = juce::Colour(36, 66, 31);

    SeismographView();

    void setWaveMode(bool on);
    bool waveMode() const { return plot.waveMode(); }
    // True lights the in-tune zone at once; false fades it back over half a second.
    void highlightGreenZone(bool on);
    bool isGreenZoneHighlighted() const { return highlighted; }
    juce::Colour greenZoneColour() const;

    SeismographPlotView& plotView() { return plot; }
    juce::Rectangle<int> greenZoneBounds() const { return greenZone.getBounds(); }
    // The value lines, four above the middle then four below, and their numbers in the same order.
    std::vector<juce::Rectangle<int>> valueLines() const;
    juce::StringArray numberTexts() const;
    bool gridShown() const { return middleLine.isVisible(); }
    void setNumberText(int index, const juce::String& text);

    void resized() override;

private:
    class Fill : public juce::Component
    {
    public:
        juce::Colour colour;
        void paint(juce::Graphics& g) override { g.fillAll(colour); }
    };

    void timerCallback() override;
    void addValuesLines(bool above);
    void addValuesNumbers();
    void showForMode();

    std::unique_ptr<Fill> makeLine(juce::Rectangle<int> bounds, juce::Colour colour);

    Fill greenZone, middleLine, verticalLine;
    std::vector<std::unique_ptr<Fill>> vLines, hLines, hShortLines;
    std::vector<std::unique_ptr<juce::Label>> numbers;
    SeismographPlotView plot;
    juce::Colour fadeFrom = zoneNormal;
    double fadeStart = 0.0;
    bool highlighted = false;
};
