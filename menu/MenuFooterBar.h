#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The bar of buttons under a menu page: one button per item, in order, with equal flexible space between
// two buttons (none at the ends). A disabled item is drawn grey and still reacts. A press reaches `onPress`
// with the item's index. Main thread only.
class MenuFooterBar final : public juce::Component
{
public:
    static constexpr int height = 44;

    struct Item
    {
        std::string name;
        std::string action;
        bool enabled = true;
    };

    void setItems(std::vector<Item> items);
    const std::vector<Item>& items() const { return entries; }
    juce::TextButton* button(size_t index) const { return index < buttons.size() ? buttons[index].get() : nullptr; }

    std::function<void(size_t)> onPress;

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    std::vector<Item> entries;
    std::vector<std::unique_ptr<juce::TextButton>> buttons;
};
