/*
 * Turns tuner readings into a lit arc, a note name, two arrows and a central marker. Each reading
 * enters through noteDetected, which wipes the old lights, sets the new ones and asks for a
 * repaint; paint then only reads that state. The one value carried between readings for the glide
 * is the deviation's magnitude in divisions, where a negative number means no note was heard last
 * time. Sizes are fixed by the idiom, so only the horizontal centre follows the component's
 * bounds.
 */
#include "ui/tools/tuners/LiveTunerView.h"

#include "ui/kit/AppFont.h"
#include "ui/tools/tuners/TunerView.h"

#include <cmath>

namespace
{
constexpr float degrees = juce::MathConstants<float>::pi / 180.0f;
} // namespace

// The size lists are filled in the order Sizes declares its fields, so reordering or inserting a
// field there shifts the values here.
LiveTunerView::LiveTunerView(Idiom idiom)
    : sizes(idiom == Idiom::tablet ? Sizes{40, 4, 20, 560, 240, 200, 140.0f, 230, 60, 140, 96, 60, 40.0f}
                                   : Sizes{20, 2, 10, 400, 100, 80, 60.0f, 115, 30, 70, 48, 30, 22.0f})
{
    setInterceptsMouseClicks(false, false);
    noteLabel.setColour(juce::Label::textColourId, onColour);
    noteLabel.setJustificationType(juce::Justification::centred);
    noteLabel.setFont(appFont(sizes.noteFont, true));
    noteLabel.setBorderSize({});
    // Stays hidden until the first reading that hears a note.
    addChildComponent(noteLabel);
    // resized places the labels by index in this order, with "0" last.
    const char* texts[] = {"-50", "-25", "+25", "+50", "0"};
    for (size_t i = 0; i < scale.size(); ++i)
    {
        scale[i].setText(texts[i], juce::dontSendNotification);
        scale[i].setColour(juce::Label::textColourId, offColour);
        scale[i].setJustificationType(juce::Justification::centred);
        scale[i].setFont(appFont(sizes.labelFont, true));
        scale[i].setBorderSize({});
        addAndMakeVisible(scale[i]);
    }
    for (TunerViewTriangle* t : {&triangleLeft, &triangleRight})
    {
        t->setColours(offColour, onColour);
        addAndMakeVisible(*t);
    }
}

// The arc's step is R / 350 degrees; the divisions leave 3 steps free around the vertical for the marker.
float LiveTunerView::divisionAngle(int division) const
{
    const float step = float(sizes.radius) / 350.0f;
    const int i = division % divisionsPerSide;
    // With a radius of 560 a step is 1.6 degrees, so division 0 stands at -2.4, division 24 at
    // -40.8 and division 25 at +2.4.
    return (division < divisionsPerSide ? -1.0f : 1.0f) * (1.5f + float(i)) * step;
}

juce::Point<float> LiveTunerView::divisionCentre(int division) const
{
    const float a = divisionAngle(division) * degrees;
    // The arc's centre lies below the top by the radius plus half a bar, so a bar at the vertical
    // would just touch the view's top edge. resized repeats this centre and must keep to it.
    const float cx = float(getWidth()) / 2.0f, cy = float(sizes.radius + sizes.divisionHeight / 2);
    const float r = float(sizes.radius);
    return {cx + r * std::sin(a), cy - r * std::cos(a)};
}

void LiveTunerView::resized()
{
    const float cx = float(getWidth()) / 2.0f, cy = float(sizes.radius + sizes.divisionHeight / 2);
    const float r = float(sizes.radius), step = r / 350.0f;
    const auto centred = [](int w, int h, float x, float y)
    { return juce::Rectangle<int>(w, h).withCentre({juce::roundToInt(x), juce::roundToInt(y)}); };
    noteLabel.setBounds(centred(sizes.noteWidth, sizes.noteHeight, cx, float(sizes.centreHeight)));
    triangleLeft.setBounds(
        centred(sizes.arrow, sizes.arrow, cx - float(sizes.arrowDistance), float(sizes.centreHeight)));
    triangleRight.setBounds(
        centred(sizes.arrow, sizes.arrow, cx + float(sizes.arrowDistance), float(sizes.centreHeight)));
    // Measured from the horizontal, so taking away 90 gives the lean from the vertical: at a
    // radius of 560, 48.8 degrees for the 50s, past the last bar at 40.8, and 22.4 for the 25s.
    // The cosines are negative, which puts the first two labels on the left.
    const float a50 = (90.0f + 30.5f * step) * degrees, a25 = (90.0f + 14.0f * step) * degrees;
    const float lh = float(sizes.labelHeight);
    const float xs[] = {cx + r * std::cos(a50), cx + r * std::cos(a25), cx - r * std::cos(a25), cx - r * std::cos(a50)};
    const float ys[] = {cy - r * std::sin(a50) - lh, cy - r * std::sin(a25) - lh, cy - r * std::sin(a25) - lh,
                        cy - r * std::sin(a50) - lh};
    for (size_t i = 0; i < 4; ++i) scale[i].setBounds(centred(sizes.labelWidth, sizes.labelHeight, xs[i], ys[i]));
    // "0" stands above the marker, which hangs from the top.
    scale[4].setBounds(centred(sizes.labelWidth, sizes.labelHeight, cx, -lh / 2.0f - 5.0f));
}

juce::String LiveTunerView::noteName() const
{
    return noteLabel.isVisible() ? noteLabel.getText() : juce::String();
}

int LiveTunerView::litDivisions() const
{
    return int(std::count(lit.begin(), lit.end(), true));
}

// Leaves the glide value alone, since noteDetected still needs it as the starting point for the
// next count.
void LiveTunerView::clear()
{
    lit.fill(false);
    centralLit = false;
    triangleLeft.setOn(false);
    triangleRight.setOn(false);
}

// The lit count follows the deviation's magnitude; which side lights follows its sign.
void LiveTunerView::noteDetected(bool detected, int note, float c)
{
    noteLabel.setVisible(detected);
    clear();
    repaint();
    if (!detected)
    {
        // The next note then starts at its own count instead of gliding from the last one.
        actual = -1.0f;
        return;
    }
    noteLabel.setText(TunerView::nameOf(note), juce::dontSendNotification);
    // Maps 3 to 50 cents onto 0 to 24: 20 cents off gives 17 / 47 * 24 = 8.68, rounded to 9. The
    // max keeps a reading inside the in-tune range at 0.
    const float target = std::round((std::max(std::fabs(c), inTuneCents) - inTuneCents) / 47.0f * 24.0f);
    if (actual < 0.0f)
        actual = target;
    else if (actual < target)
        actual = std::min(actual + glideStep, target);
    else
        actual = std::max(actual - glideStep, target);
    // Beyond 50 cents the target passes 24, so the limit keeps the lit bars on their own side.
    const int n = juce::jlimit(0, divisionsPerSide - 1, int(std::round(actual)));
    if (c < -inTuneCents || c > inTuneCents)
    {
        const size_t first = c < 0.0f ? 0 : divisionsPerSide;
        // The end is included, so a count of 0 still lights one bar and a count of 9 lights ten.
        for (int i = 0; i <= n; ++i) lit[first + size_t(i)] = true;
        (c < 0.0f ? triangleLeft : triangleRight).setOn(true);
        return;
    }
    centralLit = true;
    triangleLeft.setOn(true);
    triangleRight.setOn(true);
}

void LiveTunerView::paint(juce::Graphics& g)
{
    const float h = float(sizes.divisionHeight), w = float(sizes.divisionWidth);
    for (int d = 0; d < 2 * divisionsPerSide; ++d)
    {
        const auto centre = divisionCentre(d);
        juce::Path bar;
        bar.addRectangle(-w / 2.0f, -h / 2.0f, w, h);
        g.setColour(lit[size_t(d)] ? onColour : offColour);
        // Rotated about the origin first and moved afterwards, so each bar turns about its own
        // middle and points along the radius.
        g.fillPath(bar, juce::AffineTransform::rotation(divisionAngle(d) * degrees).translated(centre));
    }
    // The central marker: a bar with a point at the bottom.
    const float mw = float(sizes.markerWidth), mh = h + h / 2.0f, x = float(getWidth()) / 2.0f - mw / 2.0f;
    juce::Path marker;
    marker.startNewSubPath(x, 0.0f);
    marker.lineTo(x + mw, 0.0f);
    marker.lineTo(x + mw, 2.0f * mh / 3.0f);
    marker.lineTo(x + mw / 2.0f, mh);
    marker.lineTo(x, 2.0f * mh / 3.0f);
    marker.closeSubPath();
    g.setColour(centralLit ? onColour : offColour);
    g.fillPath(marker);
}
