#pragma once

#include "menu/MenuFooterBar.h"
#include "menu/json/JSONCell.h"
#include "menu/json/JsonMenuPage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// A table page of the menu built from its JSON description: one row per category, scrolling, the footer's
// bar at the bottom when the description has one. A row with an action performs it; one without opens
// the category as a sub-page, pushed on the menu navigation the page sits in. Main thread only.
class GlobalMenuJSONViewController final : public juce::Component
{
public:
    GlobalMenuJSONViewController(const juce::var& config, Idiom idiom);

    const JsonMenuPageModel& page() const { return model; }
    void setViewColor(juce::Colour colour);
    juce::Colour viewColor() const { return colour; }

    size_t rowCount() const { return cells.size(); }
    JSONCell& cell(size_t row) const { return *cells[row]; }
    // Selects the row as a click on it does.
    void selectRow(size_t row);
    bool showsFooter() const { return footer.isVisible(); }
    MenuFooterBar& footerBar() { return footer; }

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    Idiom idiom;
    juce::var configDictionary;
    JsonMenuPageModel model;
    juce::Colour colour;
    juce::Viewport viewport;
    juce::Component rows;
    std::vector<std::unique_ptr<JSONCell>> cells;
    MenuFooterBar footer;
};
