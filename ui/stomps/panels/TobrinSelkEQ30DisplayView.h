#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

// What the curve display asks its owner: the page a touched slice selects, and each band's value 0 to 1.
class TobrinSelkEQ30DisplayViewDelegate
{
public:
    virtual ~TobrinSelkEQ30DisplayViewDelegate() = default;
    virtual void onDisplayDidSelectBand(unsigned page) = 0;
    virtual float onDisplayValueNeededForBand(unsigned band) = 0;
};

// The thirty-band equaliser's curve: a smooth line through one point per band over the middle 95 % of the
// height (0 dB on the centre line), cut into five touchable slices of six bands each. A touch on a slice,
// and each move and the release of it, selects that slice and tells the delegate its page. Green while the
// effect runs; gray, without the curve and with the borders at half strength, while it is bypassed. Main
// thread only.
class TobrinSelkEQ30DisplayView : public juce::Component
{
public:
    static constexpr int bands = 30, pages = 5;

    TobrinSelkEQ30DisplayView();

    TobrinSelkEQ30DisplayViewDelegate* delegate = nullptr;

    // The slice tinted as selected; a page outside 0..4 selects none.
    void selectSlice(unsigned page);
    unsigned selectedSlice() const { return selected; }
    // Whether the curve is drawn, and the colour; no redraw by itself.
    void setOn(bool on);
    bool drawsCurve() const { return drawCurve; }
    juce::Colour drawColor() const { return colour; }

    // The curve's points for a size, one per band (none while the effect is off).
    std::vector<juce::Point<float>> curvePoints(float width, float height) const;
    // The smooth path through the points, with a horizontal tangent at each.
    static juce::Path pathThrough(const std::vector<juce::Point<float>>& points);

    juce::Component& slice(unsigned page) { return slices[page]; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    struct Slice : juce::Component
    {
        void mouseDown(const juce::MouseEvent&) override { touched(); }
        void mouseDrag(const juce::MouseEvent&) override { touched(); }
        void mouseUp(const juce::MouseEvent&) override { touched(); }
        void touched();
        unsigned page = 0;
    };

    std::array<Slice, pages> slices;
    unsigned selected = ~0u;
    bool drawCurve = false;
    juce::Colour colour;
};
