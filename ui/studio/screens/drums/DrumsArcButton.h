#pragma once

#include "ui/studio/screens/drums/ArcGeometry.h"
#include "ui/studio/screens/drums/DrumsArcAnim.h"
#include "ui/studio/screens/drums/DrumsArcButtonDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

// A button shaped as a sector of a ring around the centre of its bounds. It draws its released look (the
// sector filled) and its pressed look (filled and stroked with two glows), takes touches only inside its
// sector, shows its label upper-cased and turned along the arc, and, when its owner allows it, lets the user
// drag a floating copy of it across the window once the finger has moved more than 10 points on an axis.
// A button without a label takes the touches on its sector and reports nothing. Everything the user does
// goes to its delegate. The owner sets the geometry, colours, label and `canDrag`, then calls `applyChanges`.
// Main thread only.
class DrumsArcButton : public juce::Component
{
public:
    static constexpr float dragStartDistance = 10.0f;
    static constexpr int labelSide = 120;

    DrumsArcButton();
    ~DrumsArcButton() override;

    void setDelegate(DrumsArcButtonDelegate* owner) { delegate = owner; }

    juce::Colour releasedStrokeColor, releasedFillColor, pressedStrokeColor, pressedFillColor;
    juce::Colour shadow1Color{juce::Colour::fromFloatRGBA(1.0f, 0.778f, 0.149f, 1.0f)};
    juce::Colour shadow2Color{juce::Colour::fromFloatRGBA(1.0f, 0.0f, 0.066f, 1.0f)};
    juce::Colour defaultTextColor{
        juce::Colour::fromFloatRGBA(163.0f / 255, 162.0f / 255, 160.0f / 255, 1.0f)};
    juce::Colour hiliteTextColor{juce::Colour::fromFloatRGBA(43.0f / 255, 45.0f / 255, 47.0f / 255, 1.0f)};
    ArcGeometry::Sector arc;
    bool labelToInside = false;
    bool canDrag = false;
    float magnifyFactor = 0.0f;

    // Stores the text and takes touches exactly when there is one; shows it upper-cased.
    void setLabelText(std::optional<juce::String> text);
    const std::optional<juce::String>& labelText() const { return text; }
    bool isInteractionEnabled() const { return interactive; }
    const juce::Label& rotatedLabel() const { return label; }

    // Renders both looks and places the label after a change of geometry or colours.
    void applyChanges();
    // One look at the bounds' size, at two pixels per point; invalid for a zero-size view.
    juce::Image renderImage(juce::Colour stroke, juce::Colour fill, bool pressedState) const;

    juce::Point<float> polarPointAtDegrees(float degrees, float radius) const;
    ArcGeometry::Polar readFromPolar(juce::Point<float> point) const;

    void setStatus(bool on);
    bool getStatus() const { return currentStatus; }
    // Stores the status without refreshing the look.
    void setCurrentStatus(bool on) { currentStatus = on; }
    virtual void applyStatus();
    bool isHighlighted() const { return highlighted; }

    // The drag's steps; `clear` closes the drag, then clears the clone (nothing in this class).
    void startDrag();
    void closeDrag();
    void clear();
    virtual void clearClone() {}
    DrumsArcAnim* arcAnim() const { return anim.get(); }
    bool isDragging() const { return dragging; }
    bool isDragStarted() const { return dragStarted; }
    // The system took the touch away.
    virtual void touchesCancelled();
    // The window every drag coordinate is in.
    juce::Component& drumsRootView();

    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

protected:
    DrumsArcButtonDelegate* getDelegate() const { return delegate; }
    void setHighlighted(bool on);
    void setLabelColour(juce::Colour colour);
    juce::Point<float> inWindow(const juce::MouseEvent& event);

private:
    DrumsArcButtonDelegate* delegate = nullptr;
    std::optional<juce::String> text;
    bool interactive = false;
    juce::Label label;
    juce::Image image, highlightedImage;
    bool highlighted = false;
    bool currentStatus = false;
    bool dragging = false;
    bool dragStarted = false;
    juce::Point<float> touchStartDrag;
    std::unique_ptr<DrumsArcAnim> anim;
};
