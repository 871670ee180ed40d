#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

// One news message: its title, its text, "View" (which performs the message's action) and "Close" (which
// asks the news page to drop it, by the "newsCellClosePressedNotification"). Main thread only.
class NewsCell final : public juce::Component
{
public:
    static constexpr int height = 240;

    NewsCell();
    void setupFromDictionary(const juce::var& item);

    const std::string& messageId() const { return id; }
    const std::string& action() const { return link; }
    juce::TextButton& viewButton() { return left; }
    juce::TextButton& closeButton() { return right; }
    juce::String titleText() const { return title.getText(); }

    void leftButtonPressed();
    void rightButtonPressed();

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    std::string id, link;
    juce::Label title, message;
    juce::TextButton left{"View"}, right{"Close"};
};
