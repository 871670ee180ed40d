#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

// One favourite slot's button: a rounded light grey tile with the slot's number (the slot plus one, in at
// least two digits) large in its upper part and the favourite's name small below; selected, it turns dark
// grey with white labels. It is a plain view: its owner hears the presses. Main thread only.
class FavoriteButton : public juce::Component
{
public:
    static inline const juce::Colour labelGrey{73, 73, 73};

    explicit FavoriteButton(juce::Rectangle<int> frame);

    int tag() const { return slot; }
    // The slot; the number label reads "01" to "09", then "10" to "128".
    void setTag(int tag);
    bool isSelected() const { return selected; }
    void setSelected(bool on);
    void setTitle(const std::string& title);
    std::string number() const { return numberLabel.getText().toStdString(); }
    std::string title() const { return titleLabel.getText().toStdString(); }

    // Fades out and back in twice, 0.3 s each way, then shows selected and calls `done` (unless the button
    // went meanwhile).
    void blinkWithCompletion(std::function<void()> done);
    bool isBlinking() const { return blinking; }

    void paint(juce::Graphics& g) override;
    void resized() override;

protected:
    virtual void selectionStateChanged();

private:
    void blinkStep(int step, std::function<void()> done);

    int slot = 0;
    bool selected = false;
    bool blinking = false;
    juce::Colour background;
    juce::Label numberLabel, titleLabel;
};
