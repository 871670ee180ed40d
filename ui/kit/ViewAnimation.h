#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// One view's end state in an animation: its bounds and its alpha.
struct ViewMove
{
    juce::Component* view = nullptr;
    juce::Rectangle<int> bounds;
    float alpha = 1.0f;
};

// The move of a view's centre to x (its y and size kept) at the alpha it has.
ViewMove centreXMove(juce::Component& view, int x);
// The fade of a view to the alpha where it stands.
ViewMove fadeMove(juce::Component& view, float alpha);

// Moves each view to its end state over `seconds` on the desktop's animator and runs `done` once every
// view has arrived; when a view is deleted on the way (its owner went), `done` never runs. With no time,
// moves them at once and runs `done` before returning. A view is animating, as `isAnimating` tells, until
// it arrives. Main thread only.
void animateViews(const std::vector<ViewMove>& moves, double seconds, std::function<void()> done = {});
bool isAnimating(const juce::Component& view);

// The same for one view with no completion, timed in milliseconds: a view moving to a frame and fading to
// an alpha. A new animation of a view takes over from the one it has.
inline void animateView(juce::Component& view, juce::Rectangle<int> frame, float alpha, int ms)
{
    animateViews({{&view, frame, alpha}}, ms / 1000.0);
}

// Fading where it is, or moving at its alpha.
inline void animateAlpha(juce::Component& view, float alpha, int ms)
{
    animateViews({fadeMove(view, alpha)}, ms / 1000.0);
}

inline void animateFrame(juce::Component& view, juce::Rectangle<int> frame, int ms)
{
    animateView(view, frame, view.getAlpha(), ms);
}
