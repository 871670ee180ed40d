#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

// The panel that asks for a project's name: a title, a message, one text field prefilled, Cancel and Save.
// It covers its parent, dimming it, until either button hides it (its owner lets it go later); Save hands
// the text on. Main thread only.
class ProjectNamePanel final : public juce::Component
{
public:
    ProjectNamePanel(const std::string& title, const std::string& message, const std::string& prefill,
                     std::function<void(const std::string& name)> saved);

    const std::string& title() const { return heading; }
    std::string text() const { return field.getText().toStdString(); }
    // What the user types and taps.
    void type(const std::string& name) { field.setText(name, false); }
    void save();
    void cancel();

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void close();

    std::string heading, message;
    std::function<void(const std::string&)> onSave;
    juce::TextEditor field{"name"};
    juce::TextButton cancelButton{"Cancel"}, saveButton{"Save"};
};
