#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// A sheet of pictures in a grid of `columns` over the view, each with its index under it; an invalid
// picture leaves its cell empty. Main thread only.
class ContactSheet : public juce::Component
{
public:
    // The picture of an index; invalid when it has none.
    const juce::Image& picture(int index) const { return pictures[size_t(index)]; }
    int count() const { return int(pictures.size()); }
    juce::Rectangle<int> cell(int index) const;

    void paint(juce::Graphics& g) override;

protected:
    ContactSheet(std::vector<juce::Image> pictures, int columns);

private:
    std::vector<juce::Image> pictures;
    int columns;
};
