#pragma once

#include "ui/kit/NavigationStack.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

// The menu's page stack under its navigation bar: the bar shows the top page's name (its component name),
// a "Back" button over a page that has one below it and, on phones, "Close". Pages push their sub-pages on
// the navigation they sit in (`of`). Every page change reaches `willShow` before the page is shown and
// `didShow` after. Main thread only.
class MenuNavigation final : public juce::Component
{
public:
    static constexpr int barHeight = 44;

    explicit MenuNavigation(Idiom idiom);

    // The navigation that holds the component, or null.
    static MenuNavigation* of(juce::Component& page);

    void push(std::unique_ptr<juce::Component> page, bool animated = true);
    void pop(bool animated = true);
    void popToRoot();
    // The top page (the first one too) gives way to `page`.
    void replaceTop(std::unique_ptr<juce::Component> page);

    juce::Component* topPage() const { return stack.topScreen(); }
    size_t depth() const { return stack.depth(); }
    // The pages from the first to the top.
    const std::vector<juce::Component*>& pages() const { return order; }
    juce::TextButton& backButton() { return back; }
    juce::TextButton& closeButton() { return close; }
    juce::String title() const { return titleLabel.getText(); }
    // The bar takes the top page's name again.
    void refreshTitle();

    std::function<void(juce::Component&)> willShow, didShow;
    std::function<void()> onClose;

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    void showing(juce::Component& page);
    void shown();

    Idiom idiom;
    NavigationStack stack;
    std::vector<juce::Component*> order;
    juce::Label titleLabel;
    juce::TextButton back{"Back"}, close{"Close"};
};
