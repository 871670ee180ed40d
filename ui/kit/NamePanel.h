#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

// The panel that asks for a name (of a project, a preset, a category): a title, a message, one text field
// prefilled, Cancel and Save. It covers its parent, dimming it, until either button hides it (its owner lets
// it go later); Save hands the text on. Shown, it takes the keyboard into its field. Main thread only.
class NamePanel final : public juce::Component
{
public:
    NamePanel(const std::string& title, const std::string& message, const std::string& prefill,
              std::function<void(const std::string& name)> saved);

    const std::string& title() const { return heading; }
    const std::string& messageText() const { return message; }
    std::string text() const { return field.getText().toStdString(); }
    // What the user types and taps.
    void type(const std::string& name) { field.setText(name, false); }
    void save();
    void cancel();

    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void close();
    void takeKeyboard();

    std::string heading, message;
    std::function<void(const std::string&)> onSave;
    juce::TextEditor field{"name"};
    juce::TextButton cancelButton{"Cancel"}, saveButton{"Save"};
};
