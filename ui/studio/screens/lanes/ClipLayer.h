#pragma once

#include "daw/ProjectItem.h"
#include "ui/studio/screens/lanes/LaneDrag.h"
#include "ui/studio/screens/lanes/FilledView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class StudioManager;

// A corner handle of a clip: 0 bottom-left and 1 bottom-right resize the clip, 2 top-left and 3 top-right set
// the fades. It draws a dark triangle in its corner, the resize handles a grip of three strokes, and reports
// its drags.
class ClipHandle final : public juce::Component
{
public:
    static constexpr int size = 30;
    enum Type
    {
        bottomLeft,
        bottomRight,
        topLeft,
        topRight,
    };

    explicit ClipHandle(Type type);
    const Type handleType;
    // Every step of a drag.
    std::function<void(LaneDrag::Phase, const juce::MouseEvent&)> onDrag;
    // A press let go without a drag, at its point in the handle: the handle takes only drags, so the tap is
    // the clip's.
    std::function<void(juce::Point<float>)> onTap;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    void report(LaneDrag::Phase phase, const juce::MouseEvent& event);
    LaneDrag drag{0.0f};
};

// The shaded part of a clip a fade silences, with its fade line; takes no clicks.
class ClipFade final : public juce::Component
{
public:
    explicit ClipFade(bool fadeIn);
    void paint(juce::Graphics& g) override;

private:
    const bool isFadeIn;
};

// The transparent overlay of an audio clip view: the four corner handles, the fade-in and fade-out triangles
// and a line where each fade meets the unfaded audio. Handles and lines show only on the selected clip when it
// is at least 50 points wide; the triangles always. Dragging a top handle sets "fadeInSample" or
// "fadeOutSample" (and the track's "edited") as the one undo step "Fade Clip", not while the studio plays.
// The bottom handles' drags go to the clip view (`leftHandle().onDrag`, `rightHandle().onDrag`), and a tap on
// any handle to `onTap`, the clip's tap.
class ClipLayer final : public juce::Component
{
public:
    static constexpr int minimumWidthForHandles = 50;

    // The layer of the clip `clip` (the clip view's own item, which outlives the layer).
    ClipLayer(StudioManager& manager, QN::DAW::ProjectItem& clip);

    void show(bool selected);
    void updateFadesPositions();
    void updateFadesVisibility();
    void resized() override { updateFadesPositions(); }
    // A tap on any handle, at its point in the layer.
    std::function<void(juce::Point<float>)> onTap;

    ClipHandle& leftHandle() { return bottomLeftHandle; }
    ClipHandle& rightHandle() { return bottomRightHandle; }
    ClipHandle& fadeInHandle() { return topLeftHandle; }
    ClipHandle& fadeOutHandle() { return topRightHandle; }
    const ClipFade& fadeIn() const { return fadeInShade; }
    const ClipFade& fadeOut() const { return fadeOutShade; }

private:
    void handleMoved(ClipHandle& handle, LaneDrag::Phase phase, juce::Point<float> translation);
    void fadeMoved(ClipHandle& handle, float centreX);
    void storeFade(const ClipHandle& handle);

    StudioManager& manager;
    QN::DAW::ProjectItem& clip;
    bool draggingHandles = false;
    bool displayHandles = false;
    bool cancelled = false; // the current drag of the fade-out handle was refused at its start
    juce::Point<float> panPoint;
    ClipHandle topLeftHandle{ClipHandle::topLeft};
    ClipHandle topRightHandle{ClipHandle::topRight};
    FilledView verticalFadeIn{juce::Colours::black.withAlpha(0.4f)};
    FilledView verticalFadeOut{juce::Colours::black.withAlpha(0.4f)};
    ClipFade fadeInShade{true};
    ClipFade fadeOutShade{false};
    ClipHandle bottomLeftHandle{ClipHandle::bottomLeft};
    ClipHandle bottomRightHandle{ClipHandle::bottomRight};
};
