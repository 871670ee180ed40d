#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A page shown inside another view (the root of a navigation stack) that its owner keeps: it fills this
// view and leaves it when this view goes. Main thread only.
class HostedPage final : public juce::Component
{
public:
    explicit HostedPage(juce::Component& shown) : page(shown) { addAndMakeVisible(page); }
    ~HostedPage() override { removeChildComponent(&page); }

    void resized() override { page.setBounds(getLocalBounds()); }

private:
    juce::Component& page;
};
