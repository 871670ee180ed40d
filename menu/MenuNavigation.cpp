/*
 * Keeps a list of page pointers in step with the stack that owns the pages, so callers can walk
 * them from first to top. Each change announces the coming page, updates list and stack, then
 * refreshes the bar and reports the page shown.
 */
#include "menu/MenuNavigation.h"

#include "ui/kit/AppFont.h"

MenuNavigation::MenuNavigation(Idiom deviceIdiom) : idiom(deviceIdiom), stack(deviceIdiom)
{
    addAndMakeVisible(stack);
    titleLabel.setJustificationType(juce::Justification::centred);
    titleLabel.setFont(appFont(17.0f, true));
    titleLabel.setColour(juce::Label::textColourId, juce::Colours::white);
    titleLabel.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(titleLabel);
    addChildComponent(back);
    addChildComponent(close);
    back.onClick = [this] { pop(); };
    close.onClick = [this] {
        if (onClose) onClose();
    };
}

MenuNavigation* MenuNavigation::of(juce::Component& page)
{
    return page.findParentComponentOfClass<MenuNavigation>();
}

void MenuNavigation::push(std::unique_ptr<juce::Component> page, bool animated)
{
    showing(*page);
    // The pointer is noted before the move below empties `page`.
    order.push_back(page.get());
    stack.push(std::move(page), animated);
    shown();
}

void MenuNavigation::pop(bool animated)
{
    if (stack.depth() < 2) return;
    // Announced while the leaving page is still listed and alive, so a handler walking `pages()`
    // can still reach it.
    showing(*order[order.size() - 2]);
    order.pop_back();
    stack.pop(animated);
    shown();
}

void MenuNavigation::popToRoot()
{
    if (stack.depth() < 2) return;
    showing(*order.front());
    // The list is cut before the stack destroys the pages, so it holds no dangling pointers. The
    // pages in between are not announced.
    order.resize(1);
    while (stack.depth() > 1)
        stack.pop(false);
    shown();
}

void MenuNavigation::replaceTop(std::unique_ptr<juce::Component> page)
{
    showing(*page);
    // The stack keeps its first page: a replaced first page stays below the new one.
    if (stack.depth() > 1)
    {
        order.pop_back();
        stack.pop(false);
    }
    order.push_back(page.get());
    stack.push(std::move(page), false);
    shown();
}

void MenuNavigation::showing(juce::Component& page)
{
    if (willShow) willShow(page);
}

void MenuNavigation::refreshTitle()
{
    juce::Component* top = stack.topScreen();
    titleLabel.setText(top ? top->getName() : juce::String(), juce::dontSendNotification);
}

void MenuNavigation::shown()
{
    juce::Component* top = stack.topScreen();
    refreshTitle();
    back.setVisible(stack.depth() > 1);
    close.setVisible(idiom == Idiom::phone);
    if (top && didShow) didShow(*top);
}

void MenuNavigation::resized()
{
    auto area = getLocalBounds();
    auto bar = area.removeFromTop(barHeight);
    stack.setBounds(area);
    back.setBounds(bar.removeFromLeft(70).reduced(6));
    close.setBounds(bar.removeFromRight(70).reduced(6));
    // The 76 on both sides clears the 70 wide button areas and keeps the title centred when a
    // button is hidden.
    titleLabel.setBounds(getLocalBounds().removeFromTop(barHeight).reduced(76, 0));
}

void MenuNavigation::paint(juce::Graphics& g)
{
    g.setColour(juce::Colours::black);
    g.fillRect(getLocalBounds().removeFromTop(barHeight));
}
