#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// A lane's edit menu: the actions it offers at a point, shown as a pop-up menu there; choosing one runs it.
// The menu is a member of the component it is shown on.
class LaneEditMenu
{
public:
    struct Item
    {
        juce::String title;
        std::function<void()> action;
    };

    // Shows the items at `point` of `target`; an empty list shows nothing.
    void show(juce::Component& target, juce::Point<float> point, std::vector<Item> offered);
    void hide();
    bool isShowing() const { return showing; }
    std::vector<juce::String> titles() const;
    // Runs the offered action of that title and closes the menu; false when none is offered.
    bool choose(const juce::String& title);

private:
    std::vector<Item> items;
    bool showing = false;
};
