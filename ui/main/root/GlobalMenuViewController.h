#pragma once

#include "ui/main/root/GlobalMenuDelegate.h"
#include "ui/main/root/PageFrame.h"

#include <functional>

// The global menu (news, manual, settings and the other pages), shown over its parent view in the presenting
// frame's corner; its pages are not built yet, so it shows an empty page, which a click closes. Main thread
// only.
class GlobalMenuViewController final : private juce::MouseListener
{
public:
    static constexpr int width = 320, height = 436;

    // `parentPresents` tells whether the parent already shows something over itself.
    GlobalMenuViewController(juce::Component& parentView, std::function<bool()> parentPresents,
                             juce::Rectangle<int> presentingFrame);
    ~GlobalMenuViewController() override;

    void setDelegate(GlobalMenuDelegate* owner) { delegate = owner; }
    void setSettingsViewController(juce::Component* settings) { settingsPage = settings; }
    void setPresentationFrame(juce::Rectangle<int> frame) { presentingFrame = frame; }

    // Shows the menu unless the parent already presents something.
    void display();
    // Shows it on its news page.
    void displayNews();
    void close();
    bool isShown() const { return page.getParentComponent() != nullptr; }
    juce::Component& view() { return page; }

private:
    void mouseUp(const juce::MouseEvent&) override { close(); }

    juce::Component& parent;
    std::function<bool()> presents;
    juce::Rectangle<int> presentingFrame;
    GlobalMenuDelegate* delegate = nullptr;
    juce::Component* settingsPage = nullptr;
    PageFrame page{"GlobalMenuViewController"};
};
