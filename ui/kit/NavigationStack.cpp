/*
 * Owns the screens in three lists and animates their moves. push() and present() bring a screen in
 * through slideIn(); pop() and dismiss() hand theirs to slideOut(), which keeps it alive in
 * `leaving` while it moves. tidy() then destroys the leaving screens and hides the covered ones,
 * called directly when nothing slides or by the animator's change message once it is idle.
 */
#include "ui/kit/NavigationStack.h"

NavigationStack::NavigationStack(Idiom idiom) : slideMs(juce::roundToInt(slideSeconds(idiom) * 1000.0))
{
    animator.addChangeListener(this);
}

NavigationStack::~NavigationStack()
{
    animator.removeChangeListener(this);
    animator.cancelAllAnimations(false);
}

void NavigationStack::push(std::unique_ptr<juce::Component> screen, bool animated)
{
    addAndMakeVisible(*screen);
    // Adding put the screen on top, so it moves behind the lowest presented one.
    if (!presented.empty()) screen->toBehind(presented.front().get());
    // The first screen has nothing to slide over and is placed at once.
    slideIn(*screen, {getWidth(), 0}, animated && !screens.empty());
    screens.push_back(std::move(screen));
    // During a slide the screen below must stay visible; without one no change message would come
    // to tidy up.
    if (!isAnimating()) tidy();
}

void NavigationStack::pop(bool animated)
{
    if (screens.size() < 2) return;
    std::unique_ptr<juce::Component> top = std::move(screens.back());
    screens.pop_back();
    juce::Component& below = *screens.back();
    below.setBounds(getLocalBounds());
    // tidy() hid this screen when it was covered; it must show before the top one moves off it.
    below.setVisible(true);
    slideOut(std::move(top), {getWidth(), 0}, animated);
}

void NavigationStack::present(std::unique_ptr<juce::Component> screen, bool animated)
{
    addAndMakeVisible(*screen);
    slideIn(*screen, {0, getHeight()}, animated);
    presented.push_back(std::move(screen));
}

void NavigationStack::dismiss(bool animated)
{
    if (presented.empty()) return;
    std::unique_ptr<juce::Component> top = std::move(presented.back());
    presented.pop_back();
    slideOut(std::move(top), {0, getHeight()}, animated);
}

void NavigationStack::resized()
{
    // A sliding screen is skipped because the animator is still setting its bounds.
    for (const auto* layer : {&screens, &presented})
        for (const auto& screen : *layer)
            if (!animator.isAnimating(screen.get())) screen->setBounds(getLocalBounds());
}

void NavigationStack::slideIn(juce::Component& screen, juce::Point<int> from, bool animated)
{
    if (!animated) return screen.setBounds(getLocalBounds());
    screen.setBounds(getLocalBounds() + from);
    // The speeds 1.0 and 0.0 make the slide slow down towards its end.
    animator.animateComponent(&screen, getLocalBounds(), 1.0f, slideMs, false, 1.0, 0.0);
}

void NavigationStack::slideOut(std::unique_ptr<juce::Component> screen, juce::Point<int> to, bool animated)
{
    // The screen may still be sliding in; `false` leaves it where it is, so the way out starts
    // from there.
    animator.cancelAnimation(screen.get(), false);
    if (animated)
        animator.animateComponent(screen.get(), getLocalBounds() + to, 1.0f, slideMs, false, 1.0, 0.0);
    leaving.push_back(std::move(screen));
    if (!animated) tidy();
}

void NavigationStack::changeListenerCallback(juce::ChangeBroadcaster*)
{
    if (!isAnimating()) tidy();
}

void NavigationStack::tidy()
{
    leaving.clear();
    // Writing `i + 1 <` keeps an empty list from wrapping below zero. With three screens, 0 and 1
    // are hidden.
    for (size_t i = 0; i + 1 < screens.size(); ++i)
        screens[i]->setVisible(false);
}
