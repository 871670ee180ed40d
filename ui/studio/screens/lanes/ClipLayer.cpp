/*
 * Places the fade and resize handles over an audio clip and turns drags of the top two into stored
 * fade samples. A handle feeds its mouse events to its LaneDrag: a phase that comes back goes to
 * onDrag, and a release that yields none is a tap. For the top handles the layer turns the event
 * into a movement since the press, limits it, and writes the clip item when the drag ends. Between
 * drags the handles are placed from the item; during one they lead, and the lines and shades
 * follow them.
 */
#include "ui/studio/screens/lanes/ClipLayer.h"

#include "daw/DawIdentifiers.h"
#include "ui/studio/manager/StudioManager.h"

#include <algorithm>

namespace IDs = QN::DAW::IDs;

namespace
{
constexpr int box = 24; // the handle's drawn corner
const juce::Colour handleShade = juce::Colours::black.withAlpha(0.4f);
const juce::Colour fadeShade = juce::Colours::lightgrey.withAlpha(0.5f);

// The triangle of a handle in its 24-point box; the right-hand handles' are the left-hand ones' mirrored.
juce::Path handleTriangle(ClipHandle::Type type, float ox, float oy)
{
    juce::Path p;
    if (type == ClipHandle::bottomLeft || type == ClipHandle::bottomRight)
    {
        p.startNewSubPath(1, 1);
        p.lineTo(23, 23);
        p.lineTo(4, 23);
        p.quadraticTo(1, 23, 1, 20);
    }
    else
    {
        p.startNewSubPath(23, 0);
        p.lineTo(0, 0);
        p.lineTo(0, 23);
    }
    p.closeSubPath();
    const bool right = type == ClipHandle::bottomRight || type == ClipHandle::topRight;
    // Mirroring maps x to 24 - x, so the corner point (0, 0) goes to (24, 0). It has to come
    // before the shift by (ox, oy), or the offset would be mirrored too.
    const auto mirror = right ? juce::AffineTransform::scale(-1.0f, 1.0f).translated(float(box), 0.0f) : juce::AffineTransform();
    p.applyTransform(mirror.translated(ox, oy));
    return p;
}
} // namespace

ClipHandle::ClipHandle(Type type) : handleType(type) { setSize(size, size); }

void ClipHandle::paint(juce::Graphics& g)
{
    const bool right = handleType == bottomRight || handleType == topRight;
    const bool bottom = handleType == bottomLeft || handleType == bottomRight;
    // The 24-point triangle sits against the clip's corner of the 30-point handle, so right and
    // bottom handles shift it by 6. The strip left over draws nothing but still takes presses.
    const float ox = right ? float(getWidth() - box) : 0.0f;
    const float oy = bottom ? float(getHeight() - box) : 0.0f;
    g.setColour(handleShade);
    g.fillPath(handleTriangle(handleType, ox, oy));
    if (!bottom) return;
    // The grip: three strokes, the longest toward the clip's outer edge.
    const float starts[] = {9.0f, 13.0f, 16.0f};
    // These x values count from the handle's left edge: 6, 10 and 14 on the left become 30 - x on
    // the right, that is 24, 20 and 16.
    const float xs[] = {right ? ox + 18 : 6.0f, right ? ox + 14 : 10.0f, right ? ox + 10 : 14.0f};
    for (int k = 0; k < 3; ++k)
    {
        // The dark stroke goes first, half a point to the right, so the light one drawn over it
        // leaves a shadow edge.
        g.setColour(juce::Colours::darkgrey);
        g.drawLine(xs[k] + 0.5f, oy + starts[k], xs[k] + 0.5f, oy + 19, 1.0f);
        g.setColour(juce::Colours::lightgrey);
        g.drawLine(xs[k], oy + starts[k], xs[k], oy + 19, 1.0f);
    }
}

void ClipHandle::mouseDown(const juce::MouseEvent& event) { drag.down(event); }

void ClipHandle::mouseDrag(const juce::MouseEvent& event)
{
    if (const auto phase = drag.drag(event)) report(*phase, event);
}

void ClipHandle::mouseUp(const juce::MouseEvent& event)
{
    if (const auto phase = drag.up())
        report(*phase, event);
    else if (onTap)
        onTap(event.position);
}

void ClipHandle::report(LaneDrag::Phase phase, const juce::MouseEvent& event)
{
    if (onDrag) onDrag(phase, event);
}

ClipFade::ClipFade(bool fadeIn) : isFadeIn(fadeIn) { setInterceptsMouseClicks(false, false); }

void ClipFade::paint(juce::Graphics& g)
{
    const auto w = float(getWidth());
    const auto h = float(getHeight());
    juce::Path shade;
    // The shade covers what lies above the fade line, which climbs from bottom left to top right
    // for a fade-in and falls from top left to bottom right for a fade-out.
    shade.addTriangle(0, 0, w, 0, isFadeIn ? 0 : w, h);
    g.setColour(fadeShade);
    g.fillPath(shade);
    g.setColour(juce::Colours::lightgrey);
    if (isFadeIn)
        g.drawLine(w, 0, 0, h, 1.0f);
    else
        g.drawLine(0, 0, w, h, 1.0f);
}

ClipLayer::ClipLayer(StudioManager& studio, QN::DAW::ProjectItem& clipItem) : manager(studio), clip(clipItem)
{
    // Later children lie in front, so where a top and a bottom handle overlap, the bottom one gets
    // the press.
    for (juce::Component* part : std::initializer_list<juce::Component*>{
             &topLeftHandle, &topRightHandle, &verticalFadeIn, &verticalFadeOut, &fadeInShade, &fadeOutShade,
             &bottomLeftHandle, &bottomRightHandle})
        addAndMakeVisible(part);
    // Both points are given in the handle's coordinates at the time of the event, so their
    // difference is the whole movement since the press even though the handle moves along.
    for (ClipHandle* handle : {&topLeftHandle, &topRightHandle})
        handle->onDrag = [this, handle](LaneDrag::Phase phase, const juce::MouseEvent& event)
        { handleMoved(*handle, phase, event.position - event.mouseDownPosition); };
    for (ClipHandle* handle : {&topLeftHandle, &topRightHandle, &bottomLeftHandle, &bottomRightHandle})
        handle->onTap = [this, handle](juce::Point<float> point)
        {
            if (onTap) onTap(getLocalPoint(handle, point));
        };
    setInterceptsMouseClicks(false, true);
}

void ClipLayer::show(bool selected)
{
    displayHandles = selected;
    updateFadesVisibility();
}

// A fade's sample belongs to the handle's outer edge: the left edge for the fade-in, the right
// edge for the fade-out. During a fade drag the item still holds the old sample, so the handles
// stay where the drag put them. Lines and shades are measured from the handles and so come after
// them. With the fade-in handle at x 0 its shade is empty and its line falls at -1, outside the
// layer.
void ClipLayer::updateFadesPositions()
{
    const auto sample = [&](const juce::Identifier& key) { return float(clip.getProperty(key)); };
    const int h = getHeight();
    const int handleY = h - ClipHandle::size;
    if (!draggingHandles)
    {
        topLeftHandle.setTopLeftPosition(int(manager.getXBySample(sample(IDs::fadeInSample))), 0);
        topRightHandle.setTopLeftPosition(int(manager.getXBySample(sample(IDs::fadeOutSample))) - ClipHandle::size, 0);
        const float width = manager.getXBySample(sample(IDs::playEndSample) - sample(IDs::playStartSample));
        bottomRightHandle.setTopLeftPosition(int(width) - ClipHandle::size, handleY);
    }
    bottomLeftHandle.setTopLeftPosition(0, handleY);
    verticalFadeIn.setBounds(topLeftHandle.getX() - 1, 0, 1, h);
    verticalFadeOut.setBounds(topRightHandle.getRight(), 0, 1, h);
    fadeInShade.setBounds(0, 0, topLeftHandle.getX(), h);
    fadeOutShade.setBounds(topRightHandle.getRight() + 1, 0, bottomRightHandle.getRight() - topRightHandle.getRight(), h);
    updateFadesVisibility();
}

void ClipLayer::updateFadesVisibility()
{
    // updateFadesPositions ends with this test, so resizing the clip across the minimum width
    // shows or hides the handles without a new selection.
    const bool visible = displayHandles && getWidth() >= minimumWidthForHandles;
    for (juce::Component* part : std::initializer_list<juce::Component*>{
             &bottomLeftHandle, &bottomRightHandle, &topLeftHandle, &topRightHandle, &verticalFadeIn, &verticalFadeOut})
        part->setVisible(visible);
}

void ClipLayer::handleMoved(ClipHandle& handle, LaneDrag::Phase phase, juce::Point<float> translation)
{
    if (manager.isPlaying()) return;
    if (phase == LaneDrag::Phase::began)
    {
        // The translation counts from the press, not from the last event, so it is added to the
        // centre the handle had at the start.
        panPoint = handle.getBounds().getCentre().toFloat();
        // With the fade-in handle at 0 to 30 and the fade-out handle at 10 to 40, the centre 25 is
        // not past 30 and the drag is refused. The answer holds for the later phases until the
        // next drag starts.
        cancelled = &handle == &topRightHandle && handle.getBounds().getCentreX() <= topLeftHandle.getRight();
        if (cancelled) return;
        draggingHandles = true;
        manager.beginUndoTransaction("Fade Clip");
    }
    if (cancelled) return;
    fadeMoved(handle, panPoint.x + translation.x);
    if (phase == LaneDrag::Phase::ended)
    {
        // The sample is stored before the last update, which reads the item again and would
        // otherwise put the handle back in its old place.
        storeFade(handle);
        draggingHandles = false;
    }
    updateFadesPositions();
}

// Limits the handle's centre by the near edge of the other handle, which keeps the fades apart.
// With the fade-out handle at 170 to 200, the fade-in centre stops at 170 and its left edge at
// 155, 45 points short of the fade-out's start at 200.
void ClipLayer::fadeMoved(ClipHandle& handle, float centreX)
{
    const float half = float(handle.getWidth()) / 2.0f;
    float x = centreX;
    if (&handle == &topLeftHandle)
        x = std::min(std::max(x, half), float(topRightHandle.getX()));
    else
        x = std::max(std::min(x, float(getWidth()) - half), float(topLeftHandle.getRight()));
    handle.setCentrePosition(juce::roundToInt(x), handle.getBounds().getCentreY());
}

// Reads the same edge that updateFadesPositions places; the other edge would move the fade by a
// handle's width. Both writes are recorded for undo, in the transaction handleMoved opened.
void ClipLayer::storeFade(const ClipHandle& handle)
{
    const bool fadeInEnd = &handle == &topLeftHandle;
    const float x = float(fadeInEnd ? handle.getX() : handle.getRight());
    clip.setProperty(fadeInEnd ? IDs::fadeInSample : IDs::fadeOutSample, juce::int64(manager.getSampleByX(x)), true);
    clip.getParent().setProperty(IDs::edited, true, true);
}
