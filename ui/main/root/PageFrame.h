#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

// The view of a page or section screen: named (its component id) by the class it stands for, so that its
// place, its slides and its tooltips are those of the screen; empty while the screen is not built yet, else
// showing it filling the view. Its own tooltip set is the one registered under that name. Main thread only.
class PageFrame final : public juce::Component
{
public:
    PageFrame(const std::string& className, int tag = 0);

    juce::String className() const { return getComponentID(); }
    // Orders the section screens from left to right.
    int tag() const { return viewTag; }
    void displayTipsIfNecessary() const;
    // Shows the screen, which its owner keeps, filling the view.
    void show(juce::Component& screen);
    void resized() override;

private:
    int viewTag;
    juce::Component::SafePointer<juce::Component> shown;
};
