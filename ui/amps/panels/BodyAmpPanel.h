#pragma once

#include "ui/amps/panels/FilmStripAmpPanel.h"

#include <functional>
#include <string>
#include <vector>

struct PanelControl;

// What the amp panels that lay out their own front share over the film-strip panel: a front of their own
// controls over the amp's face picture (the control of the bypass the on/off switch, whichever amp the
// section holds), momentary buttons and pictures placed beside them, and a back view laid over the front
// on request. Main thread only.
class BodyAmpPanel : public FilmStripAmpPanel
{
public:
    using FilmStripAmpPanel::FilmStripAmpPanel;

    // The buttons that turn a panel to its back and to its front; lit, their names end in "On".
    static constexpr const char* backButtonImage = "AmpBodyBackButton";
    static constexpr const char* frontButtonImage = "AmpBodyFrontButton";

    void resized() override;

    // The back of the amp: detached until shown, then over the whole panel. Null on a panel without one.
    juce::Component* backView = nullptr;
    juce::ImageComponent* backImage = nullptr;
    bool showsBack() const { return backView && backView->getParentComponent() == this; }
    // The body picture shown now; empty before one is shown.
    const std::string& bodyImageName() const { return bodyName; }
    bool bodyIsFading() const;

protected:
    static bool isTablet();
    // The face's picture under the controls, made as a layout record makes them (knobs, selectors and
    // toggles in the outlets in their order); the toggle of `bypass` is the on/off switch.
    void loadFront(std::vector<PanelControl> controls, int bypass);
    // A button that sends its press to `action`; its lit picture is the image's name with "On".
    UXButton& addButton(const std::string& image, std::function<void(UXButton&)> action, float x, float y,
                        float size);
    // A picture that takes no touch, placed as `place` places views, in the parent (the panel when null).
    juce::ImageComponent& addPicture(float x, float y, float width, float height, juce::Component* parent = nullptr);
    void showPicture(juce::ImageComponent& picture, const std::string& name);
    // The back view with its picture, and the button on it that turns the panel to its front again.
    void makeBack(const std::string& picture, float frontX, float frontY, float frontSize);
    // Lays the back over the front, or takes it away; the sender (a button) goes back to 0.
    void showBack(UXButton& sender);
    void showFront(UXButton& sender);
    // Moves views onto the back.
    void moveToBack(std::initializer_list<juce::Component*> views);
    // The body picture (`ampBody`) over the face, under the controls; `show` puts a picture on it, at once
    // or cross-faded from the one it showed over `fadeSeconds`.
    void addBody();
    void showBody(const std::string& name, bool fade = false);
    static constexpr double fadeSeconds = 0.5;
    // Whether the section holds this panel's amp (a panel of an amp not built yet sees another one).
    bool holdsItsAmp() const;
    // The section's value of a parameter as a whole number.
    int wholeValue(int id) const { return int(engineValue(id)); }

    UXButton* frontButton = nullptr;
    // The body's picture on its way out during a cross-fade.
    juce::ImageComponent* fadingBody = nullptr;
    std::string bodyName;
};
