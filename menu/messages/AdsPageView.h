#pragma once

#include "menu/messages/AdsPage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

// The view of a message panel: its page drawn on a dark, translucent ground, the title over the text and
// the page's links as buttons along the bottom. Main thread only.
class AdsPageView : public juce::Component
{
public:
    AdsPageView();

    void setPage(AdsPage page);
    const AdsPage& page() const { return shown; }
    // A link of the page was tapped.
    std::function<void(const std::string& address)> onLinkTapped;
    juce::Button* linkButton(size_t index) const
    {
        return index < buttons.size() ? buttons[index].get() : nullptr;
    }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    AdsPage shown;
    std::vector<std::unique_ptr<juce::TextButton>> buttons;
};
