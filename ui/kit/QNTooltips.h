#pragma once

#include "ui/kit/TooltipsViewController.h"

#include <map>

// The tooltips of the screens: each screen registers its set under a key, and asks for it to be shown when
// it appears; the set shows only while the help button is toggled on. Main thread only.
class QNTooltips
{
public:
    static QNTooltips& shared();

    // The button whose toggled state switches the tooltips on (not owned; it stays usable over popovers).
    void setHelpButton(juce::Button* button) { help = button; }
    juce::Button* helpButton() const { return help; }
    // The overlay that draws them (not owned).
    void setTooltipsViewcontroller(TooltipsViewController* overlay) { view = overlay; }

    void registerTips(const std::string& screenKey, std::vector<Tooltip> tips);
    // Shows the screen's set while the help button is on; otherwise removes every tooltip.
    void displayTipsIfNecessary(const std::string& screenKey);
    void closeTips();

private:
    juce::Component::SafePointer<juce::Button> help;
    juce::Component::SafePointer<TooltipsViewController> view;
    std::map<std::string, std::vector<Tooltip>> sets;
};
