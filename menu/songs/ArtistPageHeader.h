#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The bar over an artist page: its title in the middle and a back button on the left, in white on black.
class ArtistPageHeader : public juce::Component
{
public:
    static constexpr int height = 44;

    ArtistPageHeader();
    void setTitle(const juce::String& title);
    juce::String title() const { return titleLabel.getText(); }
    std::function<void()> onBack;
    juce::Button& backButton() { return back; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    juce::Label titleLabel;
    juce::TextButton back{"< Back"};
};
