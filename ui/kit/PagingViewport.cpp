/*
 * Turns pans into page turns through a position counted in pages, not pixels. pan() feeds the drag
 * into `position`, whose listener call, positionChanged(), scrolls the content both during the
 * drag and in the glide after it. settle() records the page come to rest on and reports it only if
 * it differs from the last.
 */
#include "ui/kit/ListenerListWarning.h"

#include "ui/kit/PagingViewport.h"

PagingViewport::PagingViewport()
{
    setScrollBarsShown(false, false);
    // The viewport's own drag scrolling is off, so that only the panner moves the content.
    setScrollOnDragMode(ScrollOnDragMode::never);
    position.addListener(this);
    panner.onPan = [this](const PanRecogniser::Pan& pan) { this->pan(pan); };
}

PagingViewport::~PagingViewport()
{
    position.removeListener(this);
}

double PagingViewport::pageWidth() const
{
    return juce::jmax(1, getWidth());
}

int PagingViewport::numPages() const
{
    const juce::Component* content = getViewedComponent();
    if (content == nullptr) return 0;
    // The small allowance keeps a rounding error from adding a page: 960 on a width of 320 is 3
    // pages, while 970 is 4.
    return juce::jmax(1, static_cast<int>(std::ceil(content->getWidth() / pageWidth() - 0.001)));
}

int PagingViewport::updateLimits()
{
    const int last = juce::jmax(0, numPages() - 1);
    position.setLimits({0.0, static_cast<double>(last)});
    return last;
}

void PagingViewport::setCurrentPage(int newPage, bool animated)
{
    const double target = juce::jlimit(0, updateLimits(), newPage);
    if (!animated)
    {
        position.setPosition(target);
        settle(target);
        return;
    }
    // A release at the target with no velocity makes it the page to snap to; endDrag() then starts
    // the glide from the present position.
    position.behaviour.releasedWithVelocity(target, 0.0);
    position.endDrag();
}

void PagingViewport::resized()
{
    juce::Viewport::resized();
    // The same page lies at another offset once the width changes: page 2 is at 640 for a width of
    // 320, at 800 for 400.
    setViewPosition(juce::roundToInt(page * pageWidth()), getViewPositionY());
    position.setPosition(page);
}

void PagingViewport::pan(const PanRecogniser::Pan& pan)
{
    // Decided once, at the start, and held until the release, so switching scrolling on midway
    // does not pick up a drag halfway.
    if (pan.phase == PanRecogniser::Phase::began) ignoringPan = !scrollEnabled;
    if (ignoringPan)
    {
        ignoringPan = pan.phase != PanRecogniser::Phase::ended;
        return;
    }
    if (pan.phase == PanRecogniser::Phase::began)
    {
        dragging = true;
        updateLimits();
        position.beginDrag();
    }
    // Dragging left goes forward: -160 points on a width of 320 is half a page on. The translation
    // counts from the press, so it is not summed up.
    position.drag(-pan.translation.x / pageWidth());
    if (pan.phase != PanRecogniser::Phase::ended) return;
    dragging = false;
    position.behaviour.releasedWithVelocity(position.getPosition(), -pan.velocity.x / pageWidth());
    position.endDrag();
    // A release exactly on a page may bring no further position change, so it is settled here.
    if (position.behaviour.isStopped(position.getPosition())) settle(position.getPosition());
}

void PagingViewport::positionChanged(Position&, double pages)
{
    setViewPosition(juce::roundToInt(pages * pageWidth()), getViewPositionY());
    if (!dragging && position.behaviour.isStopped(pages)) settle(pages);
}

void PagingViewport::settle(double pages)
{
    const int rested = juce::roundToInt(pages);
    if (rested == page) return;
    page = rested;
    if (onPageChanged) onPageChanged(page);
}
