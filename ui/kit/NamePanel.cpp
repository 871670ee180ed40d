/*
 * Asks for one name and hands it to a callback at most once. Return and the Save button lead to
 * save(), Escape and the Cancel button to cancel(); both end in close(), which hides the panel and
 * drops the callback.
 */
#include "ui/kit/NamePanel.h"

namespace
{
constexpr int boxWidth = 280, boxHeight = 150;
}

NamePanel::NamePanel(const std::string& panelTitle, const std::string& text, const std::string& prefill,
                     std::function<void(const std::string&)> saved)
    : heading(panelTitle), message(text), onSave(std::move(saved))
{
    setComponentID("NamePanel");
    field.setText(prefill, false);
    field.onReturnKey = [this] { save(); };
    field.onEscapeKey = [this] { cancel(); };
    cancelButton.onClick = [this] { cancel(); };
    saveButton.onClick = [this] { save(); };
    addAndMakeVisible(field);
    addAndMakeVisible(cancelButton);
    addAndMakeVisible(saveButton);
}

void NamePanel::save()
{
    // A hidden panel has already been answered.
    if (!isVisible()) return;
    const std::string name = text();
    // The name and the callback are taken out before close() clears the callback. It runs last, so
    // that it finds the panel hidden and nothing of the panel is used after it.
    auto saved = std::move(onSave);
    close();
    if (saved) saved(name);
}

void NamePanel::cancel()
{
    close();
}

void NamePanel::close()
{
    setVisible(false);
    onSave = nullptr;
}

void NamePanel::visibilityChanged()
{
    takeKeyboard();
}

void NamePanel::parentHierarchyChanged()
{
    takeKeyboard();
}

void NamePanel::takeKeyboard()
{
    // Focus can only be taken on screen. Showing the panel and adding it to a parent may come in
    // either order, so both hooks try.
    if (isShowing()) field.grabKeyboardFocus();
}

void NamePanel::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black.withAlpha(0.5f));
    const auto box = getLocalBounds().withSizeKeepingCentre(boxWidth, boxHeight);
    g.setColour(juce::Colour(0xf0303030));
    g.fillRoundedRectangle(box.toFloat(), 10.0f);
    g.setColour(juce::Colours::white);
    g.setFont(juce::Font(17.0f, juce::Font::bold));
    g.drawText(heading, box.withHeight(34).translated(0, 6), juce::Justification::centred);
    g.setFont(13.0f);
    g.drawText(message, box.withHeight(20).translated(0, 38), juce::Justification::centred);
}

void NamePanel::resized()
{
    const auto box = getLocalBounds().withSizeKeepingCentre(boxWidth, boxHeight);
    field.setBounds(box.getX() + 16, box.getY() + 64, boxWidth - 32, 28);
    auto buttons = juce::Rectangle<int>(box.getX(), box.getBottom() - 44, boxWidth, 44).reduced(16, 6);
    // The row is 248 wide: Cancel takes 120, and Save takes 120 of the remaining 128, which leaves
    // a gap of 8.
    cancelButton.setBounds(buttons.removeFromLeft(buttons.getWidth() / 2 - 4));
    saveButton.setBounds(buttons.removeFromRight(buttons.getWidth() - 8));
}
