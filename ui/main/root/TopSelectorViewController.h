#pragma once

#include "ui/kit/SectionButton.h"
#include "ui/main/root/TopSelectorDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <string>

// The phones' section selector: five section buttons in a row, tags 0 to 4, one of them selected. A click
// selects through `selectIndex`. Main thread only.
class TopSelectorViewController final : public juce::Component
{
public:
    static constexpr int buttonCount = 5;

    // The buttons' image names, by tag.
    explicit TopSelectorViewController(const std::array<std::string, buttonCount>& imageNames);

    void setDelegate(TopSelectorDelegate* owner) { delegate = owner; }
    // Asks the delegate whether it may; when it may and the button is not selected yet, selects it alone and
    // tells the delegate its tag. An index without a button does nothing.
    void selectIndex(int index);
    SectionButton& button(int tag) { return *buttons[size_t(tag)]; }
    // The selected tag; -1 before any.
    int selectedIndex() const;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    TopSelectorDelegate* delegate = nullptr;
    std::array<std::unique_ptr<SectionButton>, buttonCount> buttons;
};
