#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class StudioManager;

// The bar and subdivision lines behind the studio's lanes, for the part of the timeline on screen; its bar
// lines fall where the ruler's do. Transparent elsewhere. Main thread only.
class GridView final : public juce::Component
{
public:
    explicit GridView(StudioManager& manager);
    ~GridView() override;

    // The timeline x at the grid's left edge, and the width of the whole timeline (1024 until set).
    void setVisibleX(float x) { visibleX = x; }
    void setVisibleWidth(float width) { visibleWidth = width; }
    float getVisibleX() const { return visibleX; }
    float getVisibleWidth() const { return visibleWidth; }

    // Moves the lines for the visible part.
    void updateView();

private:
    StudioManager& manager;
    float visibleX = 0.0f;
    float visibleWidth = 1024.0f;
};
