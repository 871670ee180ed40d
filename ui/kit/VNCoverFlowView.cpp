/*
 * Shows a row of covers around a fractional scroll position, from which each cover's place and
 * size are computed. Drags, momentum and glides all move that position, and its change callback
 * lays out the covers and reports a new front cover. Two timers take turns: the position's own
 * carries the momentum after a release, and this class's timer then glides to a whole cover. An
 * empty restTarget marks the first phase, a set one the glide. Covers are made on demand and kept,
 * hidden when out of view, until reloadData.
 */
#include "ui/kit/ListenerListWarning.h"

#include "ui/kit/VNCoverFlowView.h"

#include <algorithm>
#include <cmath>

namespace
{
// At rest, the glide to a cover covers this share of the remaining way each frame, and ends this close.
constexpr double glideShare = 0.25;
constexpr double restTolerance = 0.001;
constexpr int framesPerSecond = 60;
} // namespace

VNCoverFlowView::VNCoverFlowView()
{
    position.addListener(this);
}

VNCoverFlowView::~VNCoverFlowView()
{
    position.removeListener(this);
}

void VNCoverFlowView::setCoverSize(juce::Point<float> size)
{
    coverSize = size;
    layoutCovers();
}

void VNCoverFlowView::setIconsDisplayRatio(double ratio)
{
    iconsDisplayRatio = ratio;
    layoutCovers();
}

void VNCoverFlowView::reloadData()
{
    stopTimer();
    restTarget.reset();
    covers.clear();
    count = dataSource ? std::max(0, dataSource->numberOfCovers(*this)) : 0;
    selected = -1;
    // Forgetting the last report makes the new first cover be reported even if cover 0 was in
    // front before.
    reportedFront = -1;
    position.setLimits({0.0, double(std::max(0, count - 1))});
    position.setPosition(0.0);
    // The position notifies its listener only when it changes, so a row already at 0 would
    // otherwise not be laid out.
    setNeedsUpdateScrollPosition();
}

void VNCoverFlowView::selectCoverIndex(int index, bool animated)
{
    deselectLastSelected();
    if (index < 0 || index >= count) return;
    selected = index;
    // A cover not made yet is skipped here; showCover marks it when it makes it.
    if (VNCoverView* cover = coverAt(index)) cover->setSelected(true);
    if (animated)
    {
        glideTo(index);
        return;
    }
    stopTimer();
    restTarget.reset();
    position.setPosition(index);
    setNeedsUpdateScrollPosition();
}

void VNCoverFlowView::deselectLastSelected()
{
    if (VNCoverView* cover = coverAt(selected)) cover->setSelected(false);
    selected = -1;
}

void VNCoverFlowView::setNeedsUpdateScrollPosition()
{
    layoutCovers();
    reportFrontCover();
}

void VNCoverFlowView::updateVisibleCovers()
{
    if (!dataSource) return;
    for (const auto& [index, cover] : covers)
        if (cover->isVisible()) dataSource->updateCoverView(*cover, *this, index);
}

int VNCoverFlowView::frontCoverIndex() const
{
    if (count == 0) return -1;
    return std::clamp(int(std::lround(position.getPosition())), 0, count - 1);
}

VNCoverView* VNCoverFlowView::coverAt(int index) const
{
    const auto found = covers.find(index);
    return found == covers.end() ? nullptr : found->second.get();
}

void VNCoverFlowView::resized()
{
    setNeedsUpdateScrollPosition();
}

void VNCoverFlowView::mouseDown(const juce::MouseEvent&)
{
    // A press holds the row where it is.
    stopTimer();
    restTarget.reset();
    dragging = false;
    position.beginDrag();
}

void VNCoverFlowView::mouseDrag(const juce::MouseEvent& event)
{
    if (!dragging && float(event.getDistanceFromDragStart()) <= dragThreshold) return;
    dragging = true;
    // Dragging left moves on to higher covers: with 40-point covers and the 10-point gap, 50
    // points left adds 1 to the position.
    position.drag(-double(event.getDistanceFromDragStartX()) / double(spacing()));
}

void VNCoverFlowView::mouseUp(const juce::MouseEvent& event)
{
    if (dragging)
    {
        dragging = false;
        position.endDrag();
        // restTarget is empty here, so the timer first waits for the momentum to end.
        startTimerHz(framesPerSecond);
        return;
    }
    if (VNCoverView* cover = coverUnder(event.position))
        tap(*cover);
    else
        glideTo(frontCoverIndex());
}

void VNCoverFlowView::positionChanged(Position&, double)
{
    setNeedsUpdateScrollPosition();
}

// While the momentum carries the row, this waits for it to die away (or to push against an end), then glides
// to the nearest cover.
void VNCoverFlowView::timerCallback()
{
    const double now = position.getPosition();
    if (!restTarget)
    {
        const bool atEnd = now <= 0.0 || now >= double(std::max(0, count - 1));
        if (!position.behaviour.isStopped(now) && !atEnd) return;
        restTarget = double(frontCoverIndex());
    }
    const double remaining = *restTarget - now;
    if (std::abs(remaining) < restTolerance)
    {
        position.setPosition(*restTarget);
        restTarget.reset();
        stopTimer();
        return;
    }
    // Each tick leaves three quarters of the way: one cover's distance falls below the tolerance
    // after 25 ticks, about 0.4 seconds.
    position.setPosition(now + remaining * glideShare);
}

void VNCoverFlowView::glideTo(double target)
{
    if (count == 0) return;
    position.setPosition(position.getPosition()); // stops the momentum
    restTarget = target;
    startTimerHz(framesPerSecond);
}

float VNCoverFlowView::spacing() const
{
    return coverSize.x + coverGap;
}

juce::Rectangle<float> VNCoverFlowView::frameOfCover(int index) const
{
    const double distance = double(index) - position.getPosition();
    // With ratio 0.4, a cover half a position away is drawn at 0.8 of its size, and one a full
    // position or more away at 0.6.
    const float scale = float(1.0 - iconsDisplayRatio * std::min(std::abs(distance), 1.0));
    const float centreX = float(getWidth()) * 0.5f + float(distance) * spacing();
    // Covers share a bottom edge: in a row 100 high, a 60-point cover spans 20 to 80 and one
    // scaled to 36 spans 44 to 80.
    const float baseline = (float(getHeight()) + coverSize.y) * 0.5f;
    const juce::Point<float> size = coverSize * scale;
    return {centreX - size.x * 0.5f, baseline - size.y, size.x, size.y};
}

void VNCoverFlowView::layoutCovers()
{
    // A row 200 wide with 40-point covers reaches (100 + 20) / 50 = 2.4 positions, so at position
    // 5 covers 3 to 7 are laid out.
    const double reach = (double(getWidth()) * 0.5 + double(coverSize.x) * 0.5) / double(spacing());
    const double at = position.getPosition();
    const int first = std::max(0, int(std::ceil(at - reach)));
    const int last = std::min(count - 1, int(std::floor(at + reach)));
    for (const auto& [index, cover] : covers)
        if (index < first || index > last) cover->setVisible(false);
    for (int index = first; index <= last; ++index)
        showCover(index).setImageFrame(frameOfCover(index));
}

VNCoverView& VNCoverFlowView::showCover(int index)
{
    auto& slot = covers[index];
    // Read before the slot is filled: a new cover and one coming back into view both need their
    // content refreshed.
    const bool fresh = slot == nullptr || !slot->isVisible();
    if (slot == nullptr)
    {
        slot = dataSource ? dataSource->coverViewAtIndex(*this, index) : nullptr;
        if (slot == nullptr) slot = std::make_unique<VNCoverView>(index);
        slot->setSelected(index == selected);
        addChildComponent(*slot);
    }
    if (fresh)
    {
        slot->setVisible(true);
        if (dataSource) dataSource->updateCoverView(*slot, *this, index);
    }
    return *slot;
}

void VNCoverFlowView::reportFrontCover()
{
    const int front = frontCoverIndex();
    if (front == reportedFront || front < 0) return;
    // Stored before the delegate is called, so a layout triggered from its handler does not report
    // the same cover again.
    reportedFront = front;
    // The front cover can lie outside the laid-out range: a row of width 0 reaches 0.4 positions,
    // so at 2.5 none is shown. showCover makes sure there is one to report.
    VNCoverView& cover = showCover(front);
    cover.setImageFrame(frameOfCover(front));
    if (delegate) delegate->coverViewFrontCoverChanged(cover, *this);
}

VNCoverView* VNCoverFlowView::coverUnder(juce::Point<float> point) const
{
    for (const auto& [index, cover] : covers)
        if (cover->isVisible() && cover->imageFrame().contains(point)) return cover.get();
    return nullptr;
}

void VNCoverFlowView::tap(VNCoverView& cover)
{
    // Without a delegate, every cover counts as enabled.
    if (delegate && !delegate->coverViewIsEnabled(cover, *this))
    {
        delegate->disabledCoverViewTapped(cover, *this);
        glideTo(frontCoverIndex());
        return;
    }
    deselectLastSelected();
    selected = cover.index();
    cover.setSelected(true);
    glideTo(selected);
    // Told last, so the delegate finds the selection and the glide already set.
    if (delegate) delegate->coverViewSelected(cover, *this);
}
