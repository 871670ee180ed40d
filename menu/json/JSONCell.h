#pragma once

#include "menu/json/JsonMenuPage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// One row of a JSON menu page: its title (up to two lines), its image (read from the menu's images folder
// each time the row is set up) and a grey chevron at the right edge. A click reaches `onSelect`.
class JSONCell final : public juce::Component
{
public:
    static constexpr int defaultHeight = 44;

    void setupFromModel(const JSONCellModel& model, bool tableCellFixedHeight);
    const JSONCellModel& cellModel() const { return model; }
    bool hasImageView() const { return hasImage; }
    const juce::Image& image() const { return picture; }
    // 44 points, or with image-sized rows the image's height + 20 (44 without a readable image).
    int preferredHeight() const;

    juce::Rectangle<int> titleFrame() const;
    juce::Rectangle<int> imageFrame() const;
    juce::Rectangle<int> disclosureFrame() const { return {getWidth() - 54, 0, 40, getHeight()}; }

    std::function<void()> onSelect;

    void paint(juce::Graphics& g) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    JSONCellModel model;
    bool fixedHeight = false, hasImage = false;
    juce::Image picture;
};
