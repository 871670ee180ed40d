#pragma once

#include "ui/kit/Idiom.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class StudioManager;

// The play cursor: a triangle hanging from the ruler and a bar down over the lanes. It takes a press only in
// its top 30 points (48 on the tablet); lower ones reach what lies beneath.
class RulerIndicator final : public juce::Component
{
public:
    explicit RulerIndicator(Idiom idiom);
    bool hitTest(int x, int y) override;

private:
    const Idiom idiom;
};

// The strip above the studio's lanes: bar numbers, bar and beat lines of the part of the timeline on screen,
// and the loop or punch region between the two locators with a handle at each end. Dragging along it draws a
// new region (to the right a loop, to the left a punch region), dragging the region moves it, a handle one end;
// a click in the region moves the play position there, a double click switches the region on or off. A click
// elsewhere goes to `onTap`. It reads and writes the locators only through the studio manager. Main thread only.
class RulerView final : public juce::Component
{
public:
    RulerView(StudioManager& manager, Idiom idiom);
    ~RulerView() override;

    // The timeline x at the ruler's left edge, and the width of the whole timeline (1024 until set).
    void setVisibleX(float x) { visibleX = x; }
    void setVisibleWidth(float width) { visibleWidth = width; }
    float getVisibleX() const { return visibleX; }
    float getVisibleWidth() const { return visibleWidth; }

    // Redraws the numbers and moves the lines for the visible part.
    void updateView();
    // Places the region and its handles from the locators.
    void updateLoopPosition();
    // Colours the region and its handles from its kind and whether that kind is on.
    void updateLoopColors();

    // The play cursor. The ruler owns it but does not hold it: the main screen adds it above the lanes and
    // places it.
    RulerIndicator& indicator() { return cursor; }

    // A click on the ruler outside the region, at x in the ruler.
    std::function<void(float x)> onTap;

private:
    StudioManager& manager;
    const Idiom idiom;
    float visibleX = 0.0f;
    float visibleWidth = 1024.0f;
    RulerIndicator cursor;
};
