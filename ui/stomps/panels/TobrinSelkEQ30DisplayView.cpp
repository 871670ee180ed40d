/*
 * Draws the curve from band values it asks the delegate for at each paint and does not keep, so
 * the owner must repaint it when a value changes. The slices paint nothing and only catch touches,
 * which pass through `Slice::touched` to `selectSlice` and then to the delegate.
 */
#include "ui/stomps/panels/TobrinSelkEQ30DisplayView.h"

#include "ui/kit/ImageStore.h"

namespace
{
const juce::Colour onColour = juce::Colours::limegreen;
const juce::Colour offColour = juce::Colours::grey;
} // namespace

TobrinSelkEQ30DisplayView::TobrinSelkEQ30DisplayView()
{
    for (unsigned page = 0; page < pages; ++page)
    {
        slices[page].page = page;
        addAndMakeVisible(slices[page]);
    }
    setOn(false);
    // The largest unsigned value is no page, so no slice starts tinted.
    selectSlice(~0u);
}

// JUCE keeps sending a drag to the component where it began, so sliding onto a neighbour still
// selects the first slice.
void TobrinSelkEQ30DisplayView::Slice::touched()
{
    auto* display = dynamic_cast<TobrinSelkEQ30DisplayView*>(getParentComponent());
    if (!display) return;
    display->selectSlice(page);
    if (display->delegate) display->delegate->onDisplayDidSelectBand(page);
}

void TobrinSelkEQ30DisplayView::selectSlice(unsigned page)
{
    selected = page;
    repaint();
}

void TobrinSelkEQ30DisplayView::setOn(bool on)
{
    drawCurve = on;
    colour = on ? onColour : offColour;
}

std::vector<juce::Point<float>> TobrinSelkEQ30DisplayView::curvePoints(float width, float height) const
{
    std::vector<juce::Point<float>> points;
    if (!drawCurve || !delegate) return points;
    for (unsigned band = 0; band < bands; ++band)
    {
        // Points sit mid-column, except that the end ones move out to the edges: at width 300,
        // band 1 is at 15 and band 29 at 300, not 295.
        const float x = band == 0 ? 0.0f : band == bands - 1 ? width : (float(band) + 0.5f) * width / float(bands);
        const float v = delegate->onDisplayValueNeededForBand(band);
        // The y axis points down: at height 200, values 1, 0.5 and 0 land at 5, 100 and 195.
        points.push_back({x, 0.95f * height * (1.0f - v) + 0.025f * height});
    }
    return points;
}

juce::Path TobrinSelkEQ30DisplayView::pathThrough(const std::vector<juce::Point<float>>& points)
{
    juce::Path path;
    if (points.size() < 2) return path;
    path.startNewSubPath(points.front());
    for (size_t i = 1; i < points.size(); ++i)
    {
        // Two quadratics meet at the midpoint with equal slopes. From (0, 100) to (10, 60) the
        // midpoint is (5, 80) and the control points (2.5, 100) and (7.5, 60), so both halves have
        // slope -8 there.
        const juce::Point<float> p = points[i - 1], q = points[i], m = (p + q) * 0.5f;
        path.quadraticTo({(p.x + m.x) * 0.5f, p.y}, m);
        path.quadraticTo({(m.x + q.x) * 0.5f, q.y}, q);
    }
    return path;
}

void TobrinSelkEQ30DisplayView::paint(juce::Graphics& g)
{
    const float w = float(getWidth()), h = float(getHeight());
    const NamedImage screen = ImageStore::shared().imageNamed("TobrinSelkEQ30DisplayBackground");
    if (screen.isValid()) g.drawImage(screen.image, getLocalBounds().toFloat());
    if (selected < pages)
    {
        g.setColour(colour.withAlpha(0.3f));
        g.fillRect(slices[selected].getBounds());
    }
    g.setColour(colour.withAlpha(0.25f));
    g.drawLine(0.0f, h / 2.0f - 0.5f, w, h / 2.0f - 0.5f, 1.0f);
    g.setColour(colour.withAlpha(0.85f));
    g.strokePath(pathThrough(curvePoints(w, h)), juce::PathStrokeType(1.0f));
    g.setColour(colour.withAlpha(drawCurve ? 1.0f : 0.5f));
    for (int k = 1; k < pages; ++k)
        g.drawLine(float(k) * w / float(pages), 0.0f, float(k) * w / float(pages), h, 1.0f);
}

void TobrinSelkEQ30DisplayView::resized()
{
    // One fifth of the width, which must agree with `pages`.
    const float width = 0.2f * float(getWidth());
    for (unsigned page = 0; page < pages; ++page)
        slices[page].setBounds(juce::Rectangle<float>(float(page) * width, 0.0f, width, float(getHeight())).toNearestInt());
}
