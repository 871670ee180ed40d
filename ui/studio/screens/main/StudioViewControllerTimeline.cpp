/*
 * Keeps the ruler, grid, track headers and play cursor in step with the lanes' scroll view, and
 * turns zoom steps, timer ticks and touches into offsets and song positions. The scroll view's
 * offset and content width lead, and the other views are derived from them. A zoom begins by
 * remembering a sample and a vertical offset that its steps rely on. On a tick the cursor is moved
 * first, and only then may the view scroll after it.
 */
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/screens/main/StudioViewControllerParts.h"
#include "ui/studio/screens/main/TimelineZoom.h"

#include <cmath>
#include <cstdio>

namespace
{
// The cursor's width and how it hangs from the ruler's bottom over the lanes.
struct CursorFrame
{
    int width, aboveRulerBottom, shorterThanLanes;
};
CursorFrame cursorFrame(Idiom idiom)
{
    // With the lanes starting at the ruler's bottom, the phone's cursor begins 32 above that line
    // and ends 36 above the lanes' bottom, being 4 shorter than the view.
    return idiom == Idiom::phone ? CursorFrame{36, 32, 4} : CursorFrame{34, 33, 2};
}
} // namespace

// ---- scrolling ----------------------------------------------------------------------------------

void StudioViewController::scrollViewDidScroll()
{
    auto& p = *parts;
    const auto x = float(TimelineZoom::visibleX(p.tracksScrollView.contentOffset().x));
    // The cursor is placed from the ruler's visible x, so this must come before
    // updateCursorPosition.
    p.ruler.setVisibleX(x);
    p.ruler.updateView();
    p.ruler.updateLoopPosition();
    p.grid.setVisibleX(x);
    // During a pinch the grid is left alone here, since scrollViewDidZoom updates it once the
    // step's final offset is set.
    if (!p.pinching) p.grid.updateView();
    // The headers' content moves against the scroll: an offset of 120 puts its top at -120 inside
    // the clipping view.
    p.headersContent.setTopLeftPosition(0, -juce::roundToInt(p.tracksScrollView.contentOffset().y));
    updateCursorPosition();
}

void StudioViewController::scrollViewWillBeginDragging()
{
    parts->pinching = false;
    parts->dragging = true;
    parts->studio.disableAutoScroll(true);
}

// ---- zooming ------------------------------------------------------------------------------------

void StudioViewController::scrollViewWillBeginZooming(float pointerX)
{
    auto& p = *parts;
    const auto offset = p.tracksScrollView.contentOffset();
    p.dragging = false;
    p.lastYOffset = float(offset.y);
    // The anchor is kept as a sample, not as an x, because a sample stays the same when the
    // content's width changes.
    p.pinchPointInSamples = p.studio.getSampleByX(float(offset.x) + pointerX);
    p.tracksContainer.pinchGestureStarted();
    p.pinching = true;
    p.studio.disableAutoScroll(true);
}

// One zoom step: the content takes its new width (no transform is kept) and the sample that was under the
// pointer when the zoom began is put back under it.
void StudioViewController::scrollViewDidZoom(double factor, float pointerX)
{
    auto& p = *parts;
    auto& view = p.tracksScrollView;
    // Taken from the old width, so it has to be read before the content is resized.
    p.offsetRatio = view.getContentWidth() > 0.0 ? view.contentOffset().x / view.getContentWidth() : 0.0;
    // The factor multiplies the zoom reached so far, and the result is held between the two
    // limits.
    p.zoom = TimelineZoom::accumulate(p.zoom, factor, leastZoom, greatestZoom);
    const double width = double(float(TimelineZoom::contentWidth(p.zoomViewOriginalFrame.getWidth(), p.zoom,
                                                                 view.viewWidth())));
    const double height = p.tracksContainer.getTotalTracksHeight();
    // The size goes before the offset, because the viewport limits an offset to the content it has
    // at that moment.
    view.setContentSize(width, height);
    p.tracksContainer.setBounds(p.zoomViewOriginalFrame.getX(), p.zoomViewOriginalFrame.getY(),
                                juce::roundToInt(width), juce::roundToInt(height));
    // An interim offset at the same fraction of the new width; it also restores the vertical
    // position held since the zoom began. The anchored offset below then replaces its x.
    view.setContentOffset({std::max(0.0, width * p.offsetRatio), double(p.lastYOffset)});
    p.ruler.setVisibleWidth(float(width));
    p.grid.setVisibleWidth(float(width));
    // Asked for only now, as anchoredOffset compares it with the new width.
    const double anchor = p.studio.getXBySample(p.pinchPointInSamples);
    view.setContentOffset(
        {TimelineZoom::anchoredOffset(anchor, pointerX, width, view.viewWidth()), view.contentOffset().y});
    p.ruler.updateView();
    p.ruler.updateLoopPosition();
    p.grid.updateView();
    updateTracksSizes();
    p.tracksContainer.updateRecordingClip();
}

void StudioViewController::scrollViewDidEndZooming()
{
    parts->tracksContainer.pinchGestureFinished();
    parts->pinching = false;
}

// A project's first zoom: the content the preferred number of reference widths wide, from its start.
void StudioViewController::updateSizeAndDisplay()
{
    auto& p = *parts;
    // Since a step multiplies, starting from 1 makes the result the initial zoom, whatever the
    // zoom was before.
    p.zoom = 1.0;
    p.pinchPointInSamples = 0.0f;
    p.tracksScrollView.setContentOffset({0.0, p.tracksScrollView.contentOffset().y});
    // scrollViewDidZoom sets the vertical offset from this field, so without the line an older
    // value would make the lanes jump.
    p.lastYOffset = float(p.tracksScrollView.contentOffset().y);
    scrollViewDidZoom(parts->metrics.initialZoom, 0.0f);
    // Read back from the content, whose width is rounded to whole pixels, so ruler and grid match
    // what is really scrolled.
    const auto width = float(p.tracksScrollView.getContentWidth());
    p.ruler.setVisibleWidth(width);
    p.grid.setVisibleWidth(width);
    p.ruler.updateView();
    p.ruler.updateLoopPosition();
    p.grid.updateView();
    updateTracksSizes();
}

void StudioViewController::updateTracksSizes()
{
    auto& p = *parts;
    // The container takes the content's size before its tracks are rebuilt.
    p.tracksContainer.setSize(p.tracksScrollView.content().getWidth(), p.tracksScrollView.content().getHeight());
    p.tracksContainer.rebuildTracks();
}

// ---- the display timer --------------------------------------------------------------------------

void StudioViewController::enableTimer(bool on)
{
    parts->timer.enable(on, timerMs);
}

bool StudioViewController::isTimerEnabled() const
{
    return parts->timer.isTimerRunning();
}

void StudioViewController::timerCallback()
{
    // While a freeze runs, the cursor, the recording clip and the digits all stay as they are.
    if (parts->studio.isFreeezing()) return;
    updateCursorAndScrollViewPosition();
    parts->tracksContainer.updateRecordingClip();
    updateTimeDigits();
}

// ---- the play cursor ----------------------------------------------------------------------------

void StudioViewController::updateCursorPosition()
{
    auto& p = *parts;
    const CursorFrame frame = cursorFrame(layoutIdiom);
    // Cut to a whole pixel; half the cursor's width is then taken off, so its centre marks the
    // position. At x 500 with visible x 200, the phone's 36-wide cursor has its left at 282.
    const double x = std::trunc(p.studio.getXBySample(float(p.studio.getPosition())));
    const double left = TimelineZoom::cursorLeft(x, p.ruler.getVisibleX(), frame.width);
    p.ruler.indicator().setBounds(p.ruler.getX() + juce::roundToInt(left), p.ruler.getBottom() - frame.aboveRulerBottom,
                                  frame.width, p.tracksScrollView.getHeight() - frame.shorterThanLanes);
}

// The cursor's centre in the ruler.
static float cursorCentre(RulerView& ruler)
{
    return float(ruler.indicator().getBounds().toFloat().getCentreX() - float(ruler.getX()));
}

void StudioViewController::autoScrollAroundCursor()
{
    auto& p = *parts;
    // The view follows only when nobody is zooming or dragging it and auto scroll has not been
    // disabled.
    if (p.pinching || p.dragging || p.studio.state().autoScrollDisabled) return;
    auto& view = p.tracksScrollView;
    const auto offset = TimelineZoom::followingOffset(cursorCentre(p.ruler), p.ruler.getVisibleX(),
                                                      view.getContentWidth(), view.viewWidth());
    // With no offset returned, the view stays put and the cursor moves across it.
    if (offset) view.setContentOffset({*offset, view.contentOffset().y});
}

void StudioViewController::updateCursorAndScrollViewPosition()
{
    auto& p = *parts;
    updateCursorPosition();
    // A stopped studio still gets its cursor placed, but no following and no check for the
    // content's end.
    if (!p.studio.isPlaying()) return;
    autoScrollAroundCursor();
    if (!TimelineZoom::nearContentEnd(cursorCentre(p.ruler), p.tracksScrollView.contentOffset().x,
                                      p.tracksContainer.getWidth()))
        return;
    // Reached only when the cursor is close to the content's end; the views are refreshed only if
    // the length did change.
    if (!p.studio.projectLengthChanged()) return;
    scrollViewDidScroll();
    p.tracksContainer.pinchGestureFinished();
}

void StudioViewController::scrollToCursor()
{
    auto& p = *parts;
    const double x = std::trunc(p.studio.getXBySample(float(p.studio.getPosition())));
    // Puts the position at the view's left edge, except near the content's end, where the viewport
    // stops earlier.
    p.tracksScrollView.setContentOffset({x, p.tracksScrollView.contentOffset().y});
}

// The cursor follows the finger, snapped to the grid, and the position follows the cursor.
void StudioViewController::handleIndicatorDrag(DragPhase phase, float x)
{
    auto& p = *parts;
    auto& studio = p.studio;
    if (studio.isRecording()) return;
    auto& cursor = p.ruler.indicator();
    if (phase == DragPhase::began)
    {
        studio.disableAutoScroll(true);
        if (studio.isPlaying()) studio.stop();
        p.indicatorPanPoint = x;
        // A tick would put the cursor back at the studio's position while the finger is moving it.
        enableTimer(false);
    }
    // On began the shift is 0, the grab point having just been set to x.
    cursor.setTopLeftPosition(cursor.getX() + juce::roundToInt(x - p.indicatorPanPoint), cursor.getY());
    const float visibleX = p.ruler.getVisibleX();
    // The centre plus the visible x is an x in the content; a drag left of the start is held at
    // sample 0 before it is snapped.
    const float sample = studio.getSnappedSample(std::max(0.0f, studio.getSampleByX(cursorCentre(p.ruler) + visibleX)));
    // The way back from the snapped sample, so the cursor itself jumps to the grid.
    const float centre = studio.getXBySample(sample) - visibleX;
    cursor.setCentrePosition(p.ruler.getX() + juce::roundToInt(centre), cursor.getBounds().getCentreY());
    if (phase == DragPhase::changed || phase == DragPhase::ended)
    {
        // Set before the timer runs again, so the next tick finds the cursor's own position.
        studio.setPosition(int32_t(sample));
        enableTimer(true);
    }
}

void StudioViewController::handleRulerTap(float xInRuler)
{
    auto& studio = parts->studio;
    if (studio.isRecording()) return;
    studio.setPosition(int32_t(studio.getSnappedSampleByX(xInRuler + parts->ruler.getVisibleX())));
}

// ---- the time display ---------------------------------------------------------------------------

void StudioViewController::updateTimeDigits()
{
    if (layoutIdiom != Idiom::tablet) return;
    parts->timeDigits.setText(timeDigitsText(), juce::dontSendNotification);
}

void StudioViewController::invertTimeDigits()
{
    parts->digitsInSeconds = !parts->digitsInSeconds;
    updateTimeDigits();
}

// Seconds as minutes, seconds and tenths; musical time as bar, beat and tenth of a beat, four beats a bar.
std::string StudioViewController::timeDigitsText() const
{
    const auto& studio = parts->studio;
    char text[32];
    if (parts->digitsInSeconds)
    {
        // A sample rate of 0 shows zero time instead of dividing by it.
        const double seconds = studio.getProjectSampleRate() > 0.0f
                                   ? double(studio.getPosition()) / double(studio.getProjectSampleRate())
                                   : 0.0;
        const int tenths = int(seconds * 10.0);
        // 75.45 seconds are 754 tenths and read "01:15.4". Minutes run on past 59, as there is no
        // hour field.
        std::snprintf(text, sizeof text, "%02d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
        return text;
    }
    const int tenths = int(std::max(0.0, studio.getPositionInBeats()) * 10.0);
    // Bars and beats count from 1, the tenths from 0: 9.75 beats are 97 tenths and read "3.2.7".
    std::snprintf(text, sizeof text, "%d.%d.%d", tenths / 40 + 1, tenths / 10 % 4 + 1, tenths % 10);
    return text;
}
