#pragma once

#include "ui/kit/UXButton.h"

#include <memory>
#include <string>

class UXMappedImagesMatrix;
class UXValueDisplayView;

// The rotary control of the panels. It shows one frame of a film: either a film image cut into a grid of
// cells of the sample's size, moved inside a clipping child so that only one cell shows, or a ready frame of
// a memory-mapped matrix. A drag up (or right, with `prefersHorizontalMovements`) turns it at
// `mouseToControlRatio` points per frame; the position is kept in frame units. While it is touched and its
// owner gives it a text, a value bubble floats above it.
class UXKnob : public UXButton
{
public:
    UXKnob();
    ~UXKnob() override;

    // Without `prefersIntegerControlValues` a fraction 0 to 1; with it the frame number, or with
    // `usesLogScale` too 10^(2 x position / (frames - 1)) / 100, from 0.01 to 1.
    float value() const override;
    // The inverse of the linear readings (the logarithmic one has none); redraws when the position moves.
    void setValue(float value) override;

    // Draws from the matrix from now on; the matrix is owned by the shared store and outlives the knob.
    void setUseMappedImagesMatrix(const UXMappedImagesMatrix* matrix);
    // Draws from the shared mapped film of the sample, made from the film on the first request.
    void useMappedImagesWithSample(const std::string& sampleName, const std::string& matrixName, bool verticalFirst);
    // Cuts the film into cells of the sample's size, once: later films are ignored until
    // `resetBoundFilmStrip`. Nothing happens for a missing film or one that is the sample itself.
    void bindFilmStrips(const NamedImage& film, const NamedImage& sample);
    // The same with the normal-state image as the sample.
    void bindFilmStrips(const NamedImage& film);
    void resetBoundFilmStrip() { filmBoundDone = false; }
    void clearBoundFilmStrip();
    bool isFilmBound() const { return filmBoundDone; }
    // Shows the frame of the position rounded half away from zero.
    virtual void displaceFilmForCurrentValue();

    // Matrix frames are tinted with `colorHighlight` while on; acts only on a change.
    void setUseColorHighlight(bool on) override;

    virtual float invertedValue(float x) const { return 1.0f - x; }

    int filmCount() const { return frames; }
    float currentValue() const { return position; }
    bool isHandlingEvents() const { return handlingEvents; }

    bool prefersIntegerControlValues = false;
    bool prefersHorizontalMovements = false;
    bool usesLogScale = false;
    bool invertValues = false;
    bool matrixIsVerticalThenHorizontal = false;
    // A touch start sends touch-down instead of value-changed.
    bool sendsTouchDown = false;
    // Points of drag per frame; the panels' knobs all turn at 2.
    float mouseToControlRatio = 2.0f;

    // The bubble's text; the owner refreshes it in its value-changed handler. Empty shows no bubble.
    std::string displayValueText;
    // Where the bubble goes: the top-level component on screen, or the knob's parent off screen.
    juce::Component* displayTextSuperView() const;
    // The bubble's frame in `displayTextSuperView`: at least 60 points wide, 30 high, centred on the knob
    // 40 points above its top, or 20 points below it when that would leave the screen.
    juce::Rectangle<int> displayTextViewFrame() const;
    // Moves the bubble, when it is shown, to that frame.
    void updateDisplayTextViewFrame();

protected:
    void setCurrentValue(float x) { position = x; }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void visibilityChanged() override;

private:
    float dragValue(juce::Point<float> where) const;
    float clamped(float x) const;
    void showDisplayText();
    void hideDisplayText();

    float position = 0.0f;
    int frames = 0;
    int oneWidth = 0, oneHeight = 0;
    int framesPerColumn = 0;
    bool filmBoundDone = false;
    const UXMappedImagesMatrix* matrix = nullptr;
    std::unique_ptr<juce::Component> filmClip;
    std::unique_ptr<juce::ImageComponent> filmView;

    juce::Point<float> firstTouchWhere;
    int firstTouchValue = 0;
    bool hadTouchMoveEvent = false;
    bool handlingEvents = false;
    std::unique_ptr<UXValueDisplayView> displayTextView;
};
