#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The badge that counts the unread news of the global menu: a red circle outlined in white holding the
// count, hidden while the count is 0. A finished tap on it reaches `onTap`. Main thread only.
class GlobalMenuNewsCircle : public juce::Component
{
public:
    void setNumNews(int count);
    int numNews() const { return count; }

    std::function<void()> onTap;

    void paint(juce::Graphics& g) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    int count = 0;
};
