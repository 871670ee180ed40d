#pragma once

#include "ui/kit/NamedImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

// A button that opens a section or a page: a tag (the page or section number its owner dispatches on), a
// selected state (the button's toggle state, never changed by a click itself) and the image of each state,
// "NAME" and "NAME_selected" from the shared image store; without an image it draws its title. A click
// reaches `onClick`. Main thread only.
class SectionButton : public juce::Button
{
public:
    SectionButton(const std::string& imageName, int tag);
    // With the images of both states named.
    SectionButton(const std::string& imageName, const std::string& selectedImageName, int tag);

    int tag() const { return buttonTag; }
    bool isSelected() const { return getToggleState(); }
    // Selects or deselects without a click.
    void setSelected(bool on) { setToggleState(on, juce::dontSendNotification); }

protected:
    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

private:
    int buttonTag;
    NamedImage normalImage, selectedImage;
};
