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

// The artist pages: a table on black under the bar, its rows `rowHeight` high, the page drawing black.
void setUpArtistTable(juce::ListBox& table, juce::ListBoxModel* model, int rowHeight);
// Lays the bar out on top and the table below it; answers the table's area.
juce::Rectangle<int> layOutArtistPage(juce::Rectangle<int> page, ArtistPageHeader& bar, juce::ListBox& table);
