#pragma once

#include "ui/kit/Idiom.h"
#include "ui/kit/OneShotTimer.h"
#include "ui/studio/screens/lanes/LaneDrag.h"
#include "ui/studio/screens/lanes/TimelineBars.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <vector>

class StudioManager;

// The play cursor: a triangle hanging from the ruler and a bar down over the lanes. It takes a press only in
// its top 30 points (48 on the tablet); lower ones reach what lies beneath.
class RulerIndicator final : public juce::Component
{
public:
    static constexpr int width = 34;
    explicit RulerIndicator(Idiom idiom);
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;

private:
    const Idiom idiom;
};

// A part of the ruler the user drags: it reports each step of a drag with the pointer's x in its parent and
// the x where the press began, and a click with the number of clicks in a row.
class RulerPart : public juce::Component
{
public:
    std::function<void(LaneDrag::Phase, float x, float pressX)> onDrag;
    std::function<void(float x, int clicks)> onClick;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    float inParent(juce::Point<float> point) const;
    LaneDrag drag;
};

// A handle at one end of the loop or punch region: a right triangle in its bottom corner on the region's
// side, filled with the region's colour.
class LoopHandleView final : public RulerPart
{
public:
    static constexpr int width = 30;
    LoopHandleView(bool isLeft, Idiom idiom);
    const bool isLeft;
    juce::Colour fillColor;
    void paint(juce::Graphics& g) override;

private:
    const Idiom idiom;
};

// The loop or punch region, filled with its colour.
class LoopRegionView final : public RulerPart
{
public:
    juce::Colour fill;
    void paint(juce::Graphics& g) override { g.fillAll(fill); }
};

// The strip above the studio's lanes: bar numbers, bar and beat lines of the part of the timeline on screen,
// and the loop or punch region between the two locators with a handle at each end (loop start before loop
// end is a loop region, otherwise a punch region from loop end to loop start). Dragging along it draws a new
// region (to the right a loop, to the left a punch region) and switches the other kind off, dragging the
// region moves it, a handle one end; a click in the region moves the play position there, a double click
// switches the region on or off. A click elsewhere goes to `onTap`. Nothing reacts while recording. It reads
// and writes the locators only through the studio manager. Main thread only.
class RulerView final : public juce::Component
{
public:
    static constexpr int maxSubLines = 90;
    static constexpr int minimumWidthForHandles = 60;
    static constexpr juce::uint32 backgroundColour = 0xff250000;
    static constexpr juce::uint32 linesColour = 0xff573636;
    static constexpr juce::uint32 subLinesColour = 0xff5a0202;
    static constexpr juce::uint32 numbersColour = 0xff980000;
    static constexpr juce::uint32 edgeLinesColour = 0xff7a0101;

    RulerView(StudioManager& manager, Idiom idiom);
    ~RulerView() override;

    // The timeline x at the ruler's left edge, and the width of the whole timeline (1024 until set).
    void setVisibleX(float x) { visibleX = x; }
    void setVisibleWidth(float width) { visibleWidth = width; }
    float getVisibleX() const { return visibleX; }
    float getVisibleWidth() const { return visibleWidth; }
    // 1 draws bars and beats; with any other value nothing is drawn.
    int rulerType = 1;

    // Redraws the numbers and moves the lines for the visible part.
    void updateView();
    // Places the region and its handles from the locators.
    void updateLoopPosition();
    // Colours the region and its handles from its kind and whether that kind is on.
    void updateLoopColors();

    // The play cursor. The ruler owns it but does not hold it: the main screen adds it above the lanes and
    // places it.
    RulerIndicator& indicator() { return cursor; }
    LoopRegionView& loopRegion() { return loopView; }
    const LoopHandleView& leftLoopHandle() const { return leftHandle; }
    const LoopHandleView& rightLoopHandle() const { return rightHandle; }
    // The bar numbers and where they stand, the bar lines and beat ticks drawn, in the ruler's x.
    std::vector<std::pair<int, float>> barNumbers() const;
    std::vector<float> barLines() const;
    std::vector<float> beatTicks() const;

    // A click on the ruler outside the region, at x in the ruler.
    std::function<void(float x)> onTap;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    bool isInPunchState() const;
    // The beat of a timeline x, snapped to the grid, never below 0.
    float beatOfX(float x) const;
    void updateLines();
    void switchOffOtherKind();
    void storeLoopParameters();
    void invertLoopState();
    void rulerDragged(LaneDrag::Phase phase, float xInRuler);
    void loopDragged(LaneDrag::Phase phase, float xInRuler, float pressX);
    void loopClicked(float xInRuler, int clicks);
    void loopHandleDragged(const LoopHandleView& handle, LaneDrag::Phase phase, float xInRuler, float pressX);
    void placeHandles();

    StudioManager& manager;
    const Idiom idiom;
    float visibleX = 0.0f;
    float visibleWidth = 1024.0f;
    bool isPunching = false;
    float lastX = 0.0f;
    float lastSample = 0.0f;
    std::array<int, TimelineBars::maxBarLines> lineBars{};
    std::array<float, TimelineBars::maxBarLines> lines{};
    std::array<float, maxSubLines> ticks{};
    int lineCount = 0;
    int tickCount = 0;
    float numberStep = 1.0f; // bars between numbered lines
    RulerIndicator cursor;
    LoopRegionView loopView;
    LoopHandleView leftHandle;
    LoopHandleView rightHandle;
    LaneDrag drag;
    OneShotTimer pendingTap; // the click in the region waiting to be no double click
};
