#pragma once

#include "ui/kit/Idiom.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// A stack of screens, each filling the stack's bounds: a pushed screen slides in from the right over the
// one below, a popped one slides back out to the right; a presented (modal) screen rises from the bottom
// over every pushed screen, and presented screens stack in turn. Only the top screen and the presented
// ones are shown. The slide takes 0.2 s on phones and 0.4 s on tablets. Main thread only.
class NavigationStack : public juce::Component, private juce::ChangeListener
{
public:
    explicit NavigationStack(Idiom idiom);
    ~NavigationStack() override;

    static double slideSeconds(Idiom idiom) { return idiom == Idiom::phone ? 0.2 : 0.4; }

    void push(std::unique_ptr<juce::Component> screen, bool animated = true);
    // Removes the top screen; the first screen pushed stays.
    void pop(bool animated = true);
    void present(std::unique_ptr<juce::Component> screen, bool animated = true);
    // Removes the last presented screen.
    void dismiss(bool animated = true);

    juce::Component* topScreen() const { return screens.empty() ? nullptr : screens.back().get(); }
    juce::Component* presentedScreen() const { return presented.empty() ? nullptr : presented.back().get(); }
    size_t depth() const { return screens.size(); }
    bool isAnimating() const { return animator.isAnimating(); }

    void resized() override;

private:
    void slideIn(juce::Component& screen, juce::Point<int> from, bool animated);
    void slideOut(std::unique_ptr<juce::Component> screen, juce::Point<int> to, bool animated);
    // When the slides are over: the screens that left go, and those covered by the top one hide.
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void tidy();

    int slideMs;
    std::vector<std::unique_ptr<juce::Component>> screens, presented, leaving;
    juce::ComponentAnimator animator;
};
