#pragma once

#include "ui/kit/NamedImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The drum screen's snare: a film of twenty frames ("Drums_Animation-568h", on the smallest phones
// "Drums_Animation") that can play a short spin, three turns of frames 1 ... 19 and 0, at most one frame every
// 0.02 s and never more than one per display refresh, ending on frame 0. It never takes a touch. Main thread
// only.
class MagicSnare final : public juce::Component
{
public:
    static constexpr int frameCount = 20;
    static constexpr int animationFrames = 60;
    static constexpr double frameDuration = 0.02;

    MagicSnare();

    // Starts the spin from its beginning; a running one is ended first.
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return animating; }
    // One display refresh at `now` (seconds): the next frame when it is due.
    void displayTick(double now);
    int frame() const { return shown; }
    // The size of one frame in points: the snare's own size.
    juce::Rectangle<int> frameBounds() const { return sample.pointBounds().toNearestInt(); }

    void paint(juce::Graphics& g) override;

private:
    static double now() { return juce::Time::getMillisecondCounterHiRes() / 1000.0; }

    NamedImage film, sample;
    std::unique_ptr<juce::VBlankAttachment> displayLink;
    bool animating = false;
    double nextFrameTime = 0.0;
    int animationFrame = 0;
    int shown = 0;
};
