#pragma once

class SectionButton;
namespace juce
{
class Button;
}

// What the bottom bar asks and tells its owner, the main screen, which opens and closes the pages: the bar
// decides nothing about pages itself.
class BottomSelectorDelegate
{
public:
    virtual ~BottomSelectorDelegate() = default;
    // A section button was pressed on a phone, after the bar set its selection: the owner closes its page
    // and, when the button is selected, opens the page of its tag.
    virtual void bottomSelectorSectionPressedPhone(SectionButton& button) = 0;
    // A section button was pressed on a tablet; the bar changes no selection.
    virtual void bottomSelectorSectionPressedPad(SectionButton& button) = 0;
    // Asked before a section or transport press acts; false makes the press do nothing.
    virtual bool bottomSelectorCanBePressed(juce::Button& button) = 0;
    virtual void bottomSelectorNewsCirclePressed() = 0;
};
