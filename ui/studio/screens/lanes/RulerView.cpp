/*
 * Draws the timeline strip and turns presses on it into changes of the manager's locators, which
 * are held in beats. The region and its handles are child components that take their own presses
 * and report back through callbacks, so the ruler's own mouse handlers see only what falls outside
 * them. Pointer positions arrive in the ruler's x; adding visibleX gives timeline x, and beatOfX
 * makes a snapped beat of that. Whether the region is a loop or a punch region is not stored but
 * read from the order of the locators, so they must be written before anything that depends on the
 * kind: colours, and which switch goes off.
 */
#include "ui/studio/screens/lanes/RulerView.h"

#include "ui/kit/ImageStore.h"
#include "ui/studio/manager/StudioManager.h"

#include <algorithm>
#include <cmath>

namespace
{
// How long a single click in the region is held back before it moves the play position.
constexpr int doubleClickMs = 250;

std::string cursorImage(Idiom idiom, const char* name)
{
    return (idiom == Idiom::tablet ? std::string("iPad_") : std::string()) + name;
}
} // namespace

// Only the width is fixed here; the height stays 0 until the cursor is placed.
RulerIndicator::RulerIndicator(Idiom deviceIdiom) : idiom(deviceIdiom) { setSize(width, 0); }

bool RulerIndicator::hitTest(int, int y) { return y < (idiom == Idiom::tablet ? 48 : 30); }

void RulerIndicator::paint(juce::Graphics& g)
{
    auto& store = ImageStore::shared();
    const NamedImage triangle = store.imageNamed(cursorImage(idiom, "Studio_Cursor"));
    const NamedImage bar = store.imageNamed(cursorImage(idiom, "Studio_CursorBar"));
    if (triangle.isValid()) g.drawImage(triangle.image, triangle.pointBounds());
    // The bar begins 33 points down, below the triangle's top, and is stretched to the bottom. In
    // a view shorter than that, say 20 high, its height is held at 0 rather than going negative.
    if (bar.isValid())
        g.drawImage(bar.image, juce::Rectangle<float>(16.0f, 33.0f, bar.width(), std::max(0.0f, float(getHeight()) - 33.0f)),
                    juce::RectanglePlacement::stretchToFit);
}

// The region and handles move while they are dragged, so x is reported in the parent, which stays
// still; in the part's own coordinates the pointer would seem to shift with each move.
float RulerPart::inParent(juce::Point<float> point) const
{
    return getParentComponent() != nullptr ? getParentComponent()->getLocalPoint(this, point).x : point.x;
}

void RulerPart::mouseDown(const juce::MouseEvent& event) { drag.down(event); }

void RulerPart::mouseDrag(const juce::MouseEvent& event)
{
    if (const auto phase = drag.drag(event); phase && onDrag)
        onDrag(*phase, inParent(event.position), inParent(event.mouseDownPosition));
}

// A release is either the end of a drag or a click, never both: up() gives a phase only if the
// pointer had passed the drag threshold.
void RulerPart::mouseUp(const juce::MouseEvent& event)
{
    if (const auto phase = drag.up())
    {
        if (onDrag) onDrag(*phase, inParent(event.position), inParent(event.mouseDownPosition));
    }
    else if (onClick)
        onClick(inParent(event.position), event.getNumberOfClicks());
}

LoopHandleView::LoopHandleView(bool left, Idiom deviceIdiom) : isLeft(left), idiom(deviceIdiom) {}

void LoopHandleView::paint(juce::Graphics& g)
{
    const float a = idiom == Idiom::tablet ? 24.0f : 17.0f;
    const auto w = float(getWidth());
    const auto h = float(getHeight());
    juce::Path triangle;
    if (isLeft)
        triangle.addTriangle(0, h - a, a, h, 0, h);
    else
        triangle.addTriangle(w, h - a, w - a, h, w, h);
    g.setColour(fillColor);
    g.fillPath(triangle);
}

// The handles are added after the region, so they lie above it and get the press where they
// overlap. They are given no onClick, so a press on a handle that never becomes a drag does
// nothing.
RulerView::RulerView(StudioManager& studio, Idiom deviceIdiom)
    : manager(studio), idiom(deviceIdiom), cursor(deviceIdiom), leftHandle(true, deviceIdiom), rightHandle(false, deviceIdiom)
{
    setOpaque(true);
    addAndMakeVisible(loopView);
    addAndMakeVisible(leftHandle);
    addAndMakeVisible(rightHandle);
    loopView.onDrag = [this](LaneDrag::Phase phase, float x, float pressX) { loopDragged(phase, x, pressX); };
    loopView.onClick = [this](float x, int clicks) { loopClicked(x, clicks); };
    for (LoopHandleView* handle : {&leftHandle, &rightHandle})
        handle->onDrag = [this, handle](LaneDrag::Phase phase, float x, float pressX)
        { loopHandleDragged(*handle, phase, x, pressX); };
    updateLoopColors();
}

RulerView::~RulerView() = default;

bool RulerView::isInPunchState() const { return manager.getLoopStart() >= manager.getLoopEnd(); }

float RulerView::beatOfX(float x) const { return manager.getBeatBySample(std::max(0.0f, manager.getSnappedSampleByX(x))); }

void RulerView::resized()
{
    updateLoopPosition();
    updateView();
}

void RulerView::updateView()
{
    updateLines();
    repaint();
}

void RulerView::updateLines()
{
    lineCount = 0;
    tickCount = 0;
    if (rulerType != 1) return;
    const TimelineBars timeline(manager.state().projectDuration, manager.getBpm(), visibleWidth);
    const float right = visibleX + float(getWidth());
    lineCount = timeline.visibleLines(visibleX, float(getWidth()), lineBars);
    for (int k = 0; k < lineCount; ++k)
        lines[size_t(k)] = timeline.lineX(lineBars[size_t(k)]) - visibleX;
    const float w = timeline.barWidth;
    if (w < 80.0f) return;
    // The position cut to whole points only decides whether a tick is in view; the tick is drawn
    // at the exact one. With bars 90 wide q is 22, so the third tick is tested at 66 and drawn at
    // 67.5.
    const auto q = float(int(w * 0.25f));
    for (int k = 0; k < timeline.count && tickCount < maxSubLines; ++k)
        for (int l = 1; l <= 3 && tickCount < maxSubLines; ++l)
        {
            const auto t = float(int(w * float(k) + float(l) * q));
            if (t >= right) break;
            if (t > visibleX) ticks[size_t(tickCount++)] = w * float(k) + w * 0.25f * float(l) - visibleX;
        }
}

std::vector<std::pair<int, float>> RulerView::barNumbers() const
{
    std::vector<std::pair<int, float>> numbers;
    if (rulerType != 1) return numbers;
    const TimelineBars timeline(manager.state().projectDuration, manager.getBpm(), visibleWidth);
    const float right = visibleX + float(getWidth());
    for (int j = 0; j < timeline.count; ++j)
    {
        const float x = timeline.lineX(j);
        if (x > right) break;
        // One line may stand for several bars: with a step of 4 the lines are numbered 1, 5, 9.
        if (x >= visibleX) numbers.emplace_back(1 + j * timeline.step, x - visibleX);
    }
    return numbers;
}

std::vector<float> RulerView::barLines() const { return {lines.begin(), lines.begin() + lineCount}; }

std::vector<float> RulerView::beatTicks() const { return {ticks.begin(), ticks.begin() + tickCount}; }

void RulerView::paint(juce::Graphics& g)
{
    const auto h = float(getHeight());
    g.fillAll(juce::Colour(backgroundColour));
    g.setColour(juce::Colour(subLinesColour));
    for (int k = 0; k < tickCount; ++k)
        g.fillRect(ticks[size_t(k)], h - 8.0f, 1.0f, 8.0f);
    g.setColour(juce::Colour(linesColour));
    for (int k = 0; k < lineCount; ++k)
        g.fillRect(lines[size_t(k)], 0.0f, 1.0f, h);
    g.setColour(juce::Colour(numbersColour));
    g.setFont(juce::Font(12.0f, juce::Font::bold));
    for (const auto& [number, x] : barNumbers())
        g.drawSingleLineText(juce::String(number), juce::roundToInt(x + 3.0f), 14);
    g.setColour(juce::Colour(edgeLinesColour));
    g.fillRect(0.0f, h - 1.0f, float(getWidth()), 1.0f);
}

void RulerView::updateLoopPosition()
{
    const float xs = manager.getXByBeat(manager.getLoopStart()) - visibleX;
    const float xe = manager.getXByBeat(manager.getLoopEnd()) - visibleX;
    // A punch region has its start to the right of its end, hence min and max. The width is taken
    // from the rounded left edge so that the right edge is rounded too: 300.4 and 100.6 give left
    // 101 and width 199. The height leaves the ruler's bottom line uncovered.
    const int left = juce::roundToInt(std::min(xs, xe));
    loopView.setBounds(left, 0, juce::roundToInt(std::max(xs, xe)) - left, std::max(0, getHeight() - 1));
    placeHandles();
}

void RulerView::placeHandles()
{
    const auto region = loopView.getBounds();
    leftHandle.setBounds(region.getX(), 0, LoopHandleView::width, region.getHeight());
    rightHandle.setBounds(region.getRight() - LoopHandleView::width, 0, LoopHandleView::width, region.getHeight());
    // Two handles of 30 points just meet at 60; in a narrower region they would overlap.
    const bool shown = region.getWidth() >= minimumWidthForHandles;
    leftHandle.setVisible(shown);
    rightHandle.setVisible(shown);
}

// The hue shows the kind, red for punch and green for loop, and the alpha whether that kind is on.
// The colours are plain fields, so each part needs its own repaint.
void RulerView::updateLoopColors()
{
    const bool punch = isInPunchState();
    const juce::Colour colour = punch ? juce::Colours::red.withAlpha(manager.isPunchEnabled() ? 0.4f : 0.2f)
                                      : juce::Colour(0xff00ff00).withAlpha(manager.isLooping() ? 0.3f : 0.2f);
    loopView.fill = colour;
    leftHandle.fillColor = colour;
    rightHandle.fillColor = colour;
    loopView.repaint();
    leftHandle.repaint();
    rightHandle.repaint();
}

// Reads the kind from the locators, so it must follow their change.
void RulerView::switchOffOtherKind()
{
    if (isInPunchState())
        manager.setLoopEnabled(false);
    else
        manager.setPunchEnabled(false);
}

void RulerView::storeLoopParameters()
{
    const float start = manager.getLoopStart();
    const float end = manager.getLoopEnd();
    manager.setLoopStart(start);
    manager.setLoopEnd(end);
}

void RulerView::invertLoopState()
{
    if (isInPunchState())
    {
        // The flag is read before the other kind is switched off, so that call cannot influence
        // what is inverted.
        const bool on = manager.isPunchEnabled();
        manager.setLoopEnabled(false);
        manager.setPunchEnabled(!on);
    }
    else
    {
        const bool on = manager.isLooping();
        manager.setPunchEnabled(false);
        manager.setLoopEnabled(!on);
    }
    updateLoopColors();
}

void RulerView::mouseDown(const juce::MouseEvent& event) { drag.down(event); }

void RulerView::mouseDrag(const juce::MouseEvent& event)
{
    // The new region starts where the press was.
    if (const auto phase = drag.drag(event))
        rulerDragged(*phase, *phase == LaneDrag::Phase::began ? event.mouseDownPosition.x : event.position.x);
}

void RulerView::mouseUp(const juce::MouseEvent& event)
{
    if (const auto phase = drag.up())
        rulerDragged(*phase, event.position.x);
    else if (onTap)
        onTap(event.position.x);
}

// The press sets loop start once and each step moves loop end. Pressing at beat 4 and dragging to
// 8 gives a loop from 4 to 8; dragging to 2 instead leaves start 4 and end 2, a punch region.
void RulerView::rulerDragged(LaneDrag::Phase phase, float xInRuler)
{
    if (manager.isRecording()) return;
    const float b = beatOfX(xInRuler + visibleX);
    if (phase == LaneDrag::Phase::began)
    {
        manager.setLoopStart(b);
        manager.disableAutoScroll(true);
    }
    manager.setLoopEnd(b);
    updateLoopPosition();
    updateLoopColors();
    if (phase == LaneDrag::Phase::ended) storeLoopParameters();
    switchOffOtherKind();
}

void RulerView::loopDragged(LaneDrag::Phase phase, float xInRuler, float pressX)
{
    if (manager.isRecording()) return;
    if (phase == LaneDrag::Phase::began)
    {
        manager.disableAutoScroll(true);
        lastX = float(loopView.getX());
        isPunching = isInPunchState();
        // Despite its name this is the region's length in beats, taken once so that snapping
        // during the drag cannot change it.
        lastSample = isPunching ? manager.getLoopStart() - manager.getLoopEnd() : manager.getLoopEnd() - manager.getLoopStart();
    }
    // The left edge is what snaps, and the other end follows at the kept length. A loop from 4 to
    // 8 whose left edge reaches 6 becomes 6 to 10; a punch region there gets end 6 and start 10.
    const float b = beatOfX(visibleX + lastX + (xInRuler - pressX));
    manager.setLoopStart(isPunching ? b + lastSample : b);
    manager.setLoopEnd(isPunching ? b : b + lastSample);
    updateLoopPosition();
    storeLoopParameters();
}

void RulerView::loopHandleDragged(const LoopHandleView& handle, LaneDrag::Phase phase, float xInRuler, float pressX)
{
    if (manager.isRecording()) return;
    if (phase == LaneDrag::Phase::began)
    {
        manager.disableAutoScroll(true);
        lastX = float(handle.getX());
        // The kind is fixed for the whole drag, so a handle pulled past the other end keeps moving
        // the same locator: a loop from 4 to 8 whose left handle reaches 10 becomes a punch region
        // from 8 to 10.
        isPunching = isInPunchState();
    }
    const float x = visibleX + lastX + (xInRuler - pressX);
    // The right handle marks the region with its right edge, so its own width is added.
    const float b = beatOfX(handle.isLeft ? x : x + float(handle.getWidth()));
    // The left handle holds the region's smaller end: loop start of a loop, loop end of a punch region.
    if (handle.isLeft != isPunching)
        manager.setLoopStart(b);
    else
        manager.setLoopEnd(b);
    switchOffOtherKind();
    updateLoopPosition();
    updateLoopColors();
    storeLoopParameters();
}

void RulerView::loopClicked(float xInRuler, int clicks)
{
    if (manager.isRecording()) return;
    // The second click of a pair cancels the move that the first one scheduled.
    pendingTap.stop();
    if (clicks >= 2)
    {
        manager.disableAutoScroll(true);
        invertLoopState();
        return;
    }
    // A single click waits to be sure it is no double click.
    pendingTap.start(doubleClickMs,
                     [this, xInRuler]
                     {
                         // Recording may have begun during the wait, so it is checked again.
                         if (manager.isRecording()) return;
                         manager.disableAutoScroll(true);
                         manager.setPosition(int32_t(manager.getSnappedSampleByX(xInRuler + visibleX)));
                     });
}
