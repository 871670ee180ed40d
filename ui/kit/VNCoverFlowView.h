#pragma once

#include "ui/kit/VNCoverView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <optional>

class VNCoverFlowView;

// What a row asks of its owner: how many covers it has, a new cover for a position, and the cover's content
// whenever it comes into view or the row refreshes its visible covers.
class VNCoverFlowViewDataSource
{
public:
    virtual ~VNCoverFlowViewDataSource() = default;
    virtual int numberOfCovers(VNCoverFlowView& row) = 0;
    virtual std::unique_ptr<VNCoverView> coverViewAtIndex(VNCoverFlowView& row, int index) = 0;
    virtual void updateCoverView(VNCoverView& cover, VNCoverFlowView& row, int index) = 0;
};

// What a row tells its owner: the cover in front changed, a cover was tapped (enabled: selected; disabled:
// nothing else happens), and whether a cover may be selected.
class VNCoverFlowViewDelegate
{
public:
    virtual ~VNCoverFlowViewDelegate() = default;
    virtual void coverViewFrontCoverChanged(VNCoverView& cover, VNCoverFlowView& row) = 0;
    virtual bool coverViewIsEnabled(VNCoverView& cover, VNCoverFlowView& row) = 0;
    virtual void coverViewSelected(VNCoverView& cover, VNCoverFlowView& row) = 0;
    virtual void disabledCoverViewTapped(VNCoverView& cover, VNCoverFlowView& row) = 0;
};

// One row of covers that scrolls sideways. The scroll position counts covers: cover i stands in the middle
// of the row at position i, its neighbours a cover's width and a gap to each side, drawn smaller by the
// icons display ratio. A drag moves the row under the pointer and a release lets it glide on with momentum,
// then it comes to rest on the nearest cover. The cover nearest the middle is the front cover. A tap (a press
// that moves no more than a few points) on an enabled cover selects it and brings it to the front; on a
// disabled one it is only reported. Covers are made as they first come into view and refreshed each time they
// come back into it. Main thread only.
class VNCoverFlowView : public juce::Component,
                        private juce::AnimatedPosition<juce::AnimatedPositionBehaviours::ContinuousWithMomentum>::Listener,
                        private juce::Timer
{
public:
    // Farther than this from the press, in points, a press is a drag.
    static constexpr float dragThreshold = 6.0f;
    // The space between neighbouring covers, in points.
    static constexpr float coverGap = 10.0f;

    VNCoverFlowView();
    ~VNCoverFlowView() override;

    void setDataSource(VNCoverFlowViewDataSource* source) { dataSource = source; }
    void setDelegate(VNCoverFlowViewDelegate* newDelegate) { delegate = newDelegate; }
    void setCoverSize(juce::Point<float> size);
    // A cover a whole cover or more from the middle is drawn (1 - ratio) of its size; nearer ones between.
    void setIconsDisplayRatio(double ratio);

    // Drops every cover and asks the data source again; the row starts at its first cover.
    void reloadData();
    // Selects that cover, brings it to the front (gliding when animated) and reports the front cover; -1 only
    // drops the selection.
    void selectCoverIndex(int index, bool animated);
    void deselectLastSelected();
    // Lays the covers out again for the current position and size.
    void setNeedsUpdateScrollPosition();
    // Has the data source refresh every cover in view.
    void updateVisibleCovers();

    int numberOfCovers() const { return count; }
    int frontCoverIndex() const;
    int selectedCoverIndex() const { return selected; }
    // The scroll position in covers; whole when the row is at rest.
    double scrollPosition() const { return position.getPosition(); }
    bool isMoving() const { return isTimerRunning(); }
    // The cover at a position once it has been in view; null before.
    VNCoverView* coverAt(int index) const;

    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    using Position = juce::AnimatedPosition<juce::AnimatedPositionBehaviours::ContinuousWithMomentum>;

    void positionChanged(Position&, double newPosition) override;
    void timerCallback() override;

    float spacing() const;
    juce::Rectangle<float> frameOfCover(int index) const;
    void layoutCovers();
    VNCoverView& showCover(int index);
    void reportFrontCover();
    VNCoverView* coverUnder(juce::Point<float> point) const;
    void tap(VNCoverView& cover);
    void glideTo(double target);

    VNCoverFlowViewDataSource* dataSource = nullptr;
    VNCoverFlowViewDelegate* delegate = nullptr;
    juce::Point<float> coverSize{40.0f, 60.0f};
    double iconsDisplayRatio = 0.0;
    int count = 0;
    int selected = -1;
    int reportedFront = -1;
    Position position;
    bool dragging = false;
    // Where the row glides to once the momentum has died away; none while it is carried by it.
    std::optional<double> restTarget;
    std::map<int, std::unique_ptr<VNCoverView>> covers;
};
