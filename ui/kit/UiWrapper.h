#pragma once

#include "ui/kit/Idiom.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The screen frame: the window's content, holding one view of the idiom's reference size (1024 x 768 on a
// tablet, 320 x 568 on a phone) with a black background, in which every screen is laid out in reference
// points. The view is scaled to the window by one transform: uniformly, as large as fits, centred, the
// bands beside it black. It follows every resize of the window. Views added to it are the caller's.
// Main thread only.
class UiWrapper final : public juce::Component
{
public:
    explicit UiWrapper(Idiom idiom);

    Idiom idiom() const { return frameIdiom; }
    // The reference rectangle, in points of the view.
    juce::Rectangle<int> refRect() const { return referenceBounds(frameIdiom); }
    // The view of the reference size.
    juce::Component& view() { return frame; }

    // The transform that fits the idiom's reference frame into an area of `size`: a uniform scale to the
    // nearer edges, centred.
    static juce::AffineTransform fitTransform(Idiom idiom, juce::Rectangle<int> size);

    // Adds the view in front of the others.
    void addSubview(juce::Component& view);
    // Puts the view in the wrapper directly in front of (or behind) the branch of the wrapper's view that
    // holds `reference`, wherever below that branch it lies; the view then shows in front of (behind) the
    // reference. A reference outside the wrapper puts the view in front of all.
    void insertSubviewAbove(juce::Component& view, juce::Component& reference);
    void insertSubviewBelow(juce::Component& view, juce::Component& reference);

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    struct Frame final : juce::Component
    {
        void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::black); }
    };

    void insertAt(juce::Component& view, juce::Component& reference, int offset);

    Idiom frameIdiom;
    Frame frame;
};
