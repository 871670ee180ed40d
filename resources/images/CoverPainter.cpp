/*
 * Draws a model's cover by choosing a painter from the face's kind. Each painter carves its area
 * into strips with removeFromTop, removeFromBottom or removeFromLeft, which shrink the rectangle
 * they are called on, so the order of those calls decides the layout. Captions and knob rows go
 * through shared helpers that scale to the strip they are handed. Sizes are partly fractions of
 * the area and partly fixed margins, so proportions shift a little between thumbnail sizes.
 */
#include "resources/images/CoverPainter.h"

#include "ui/kit/AppFont.h"
#include "resources/images/KnobPainter.h"
#include "resources/images/SwitchPainter.h"

#include <algorithm>

namespace Resources
{
namespace
{
// A colour's text colour: dark on light panels, light on dark ones.
juce::Colour inkOn(juce::Colour panel)
{
    // The default grey 0xff808080 has a perceived brightness of about 0.5, below the limit, so it
    // gets the light ink.
    return panel.getPerceivedBrightness() > 0.55f ? juce::Colour(0xff18181a) : juce::Colour(0xfff2f2f2);
}

void paintCaption(juce::Graphics& g, juce::Rectangle<float> area, const std::string& caption,
                  juce::Colour ink, int lines)
{
    g.setColour(ink);
    // The height is shared between the lines with a fifth left as spacing: a strip 12 high with
    // one line gives text 9.6 high. `lines` divides here and must be at least 1.
    g.setFont(appFont(area.getHeight() / float(lines) * 0.8f, true));
    g.drawFittedText(caption, area.toNearestInt(), juce::Justification::centred, lines, 0.6f);
}

// `count` knobs at their default half turn, in rows of up to `perRow` across the area.
void paintKnobRows(juce::Graphics& g, juce::Rectangle<float> area, int count, int perRow)
{
    // Rounds up, so 5 knobs at 2 a row make 3 rows. `perRow` must be at least 1. A count of 0
    // gives 0 rows, but the loop then never runs and nothing is divided by it.
    const int rows = (count + perRow - 1) / perRow;
    for (int k = 0; k < count; ++k)
    {
        const int row = k / perRow;
        // The last row may be short and spreads its knobs over the whole width: with 5 knobs at 2
        // a row, the third row holds 1, which lands in the middle.
        const int inRow = std::min(perRow, count - row * perRow);
        const float width = area.getWidth() / float(inRow);
        const float height = area.getHeight() / float(rows);
        // The smaller side of the cell sets the size, so knobs stay round and don't overlap their
        // neighbours.
        const float size = std::min(width, height) * 0.9f;
        const juce::Point<float> centre(area.getX() + width * (float(k % perRow) + 0.5f),
                                        area.getY() + height * (float(row) + 0.5f));
        paintKnob(g, juce::Rectangle<float>(size, size).withCentre(centre), 0.5f, KnobLook::panel);
    }
}

void paintPedal(juce::Graphics& g, juce::Rectangle<float> area, const CoverFace& face, bool lit)
{
    const auto body = area.reduced(2.0f);
    const juce::Colour colour(face.colour);
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    // The shadow goes down first, shifted by 1.5, so that the body covers all but its lower edge.
    g.fillRoundedRectangle(body.translated(0.0f, 1.5f), 4.0f);
    g.setGradientFill(juce::ColourGradient::vertical(colour.brighter(0.25f), body.getY(),
                                                     colour.darker(0.35f), body.getBottom()));
    g.fillRoundedRectangle(body, 4.0f);
    auto inside = body.reduced(3.0f);
    // Up to 3 knobs share one row; from 4 on they go in pairs, so 4 make a square of two by two.
    paintKnobRows(g, inside.removeFromTop(inside.getHeight() * 0.3f), face.knobs, face.knobs > 3 ? 2 : 3);
    const float lamp = inside.getWidth() * 0.22f;
    paintLed(g, inside.removeFromTop(lamp).withSizeKeepingCentre(lamp, lamp), lit);
    // The fraction applies to what the knobs and lamp have left. With `inside` 100 high and 50
    // wide, the knobs take 30 and the lamp 11, the footswitch then gets 38% of 59, about 22, and
    // the caption keeps the remaining 37 or so.
    auto footswitch = inside.removeFromBottom(inside.getHeight() * 0.38f);
    paintCaption(g, inside, face.caption, inkOn(colour), 2);
    const float foot = std::min(footswitch.getWidth(), footswitch.getHeight()) * 0.7f;
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xfff0f0f2), footswitch.getCentreX() - foot * 0.3f,
                                           footswitch.getCentreY() - foot * 0.3f, juce::Colour(0xff505258),
                                           footswitch.getCentreX() + foot * 0.5f,
                                           footswitch.getCentreY() + foot * 0.5f, false));
    g.fillEllipse(footswitch.withSizeKeepingCentre(foot, foot));
}

// The empty effect: a dashed outline of a pedal, brighter when its section runs.
void paintNoEffect(juce::Graphics& g, juce::Rectangle<float> area, const CoverFace& face, bool lit)
{
    const auto outline = area.reduced(3.0f);
    juce::Path shape;
    shape.addRoundedRectangle(outline, 4.0f);
    juce::Path dashed;
    const float dashes[] = {4.0f, 3.0f};
    // The dashes run 4 on and 3 off. The result is already the outline of the stroked dashes,
    // which is why it is filled below and not stroked again.
    juce::PathStrokeType(1.5f).createDashedStroke(dashed, shape, dashes, 2);
    const juce::Colour ink = juce::Colours::white.withAlpha(lit ? 0.9f : 0.5f);
    g.setColour(ink);
    g.fillPath(dashed);
    paintCaption(g, outline.reduced(3.0f), face.caption, ink, 2);
}

void paintAmpPanel(juce::Graphics& g, juce::Rectangle<float> panel, const CoverFace& face)
{
    const juce::Colour colour(face.colour);
    g.setGradientFill(juce::ColourGradient::vertical(colour.brighter(0.2f), panel.getY(), colour.darker(0.3f),
                                                     panel.getBottom()));
    g.fillRoundedRectangle(panel, 2.0f);
    auto inside = panel.reduced(4.0f, 2.0f);
    paintCaption(g, inside.removeFromLeft(inside.getWidth() * 0.32f), face.caption, inkOn(colour), 2);
    // Passing the knob count as the row length keeps them all in one row. The floor of 1 prevents
    // an integer division by zero for an amp without knobs.
    paintKnobRows(g, inside, face.knobs, std::max(face.knobs, 1));
}

// An amp head: tolex, a grille cloth with the name plate and the control panel below; on the phone the
// control panel alone fills the thumbnail.
void paintAmp(juce::Graphics& g, juce::Rectangle<float> area, const CoverFace& face, bool phone)
{
    if (phone)
    {
        paintAmpPanel(g, area.reduced(2.0f), face);
        return;
    }
    const auto head = area.reduced(2.0f);
    g.setColour(juce::Colour(0xff141414));
    g.fillRoundedRectangle(head, 4.0f);
    auto inside = head.reduced(3.0f);
    // Taking the panel off first leaves `inside` as the cloth, the upper 45%.
    const auto panel = inside.removeFromBottom(inside.getHeight() * 0.55f);
    g.setColour(juce::Colour(0xff3a3226));
    g.fillRect(inside);
    {
        // The saved state ends with this block, so the clip to the cloth doesn't cut off the panel
        // painted afterwards.
        const juce::Graphics::ScopedSaveState state(g);
        g.reduceClipRegion(inside.toNearestInt());
        g.setColour(juce::Colours::black.withAlpha(0.35f));
        // Each thread moves right by the cloth's height on its way down. Starting one height to
        // the left lets the first threads reach the lower left corner; the clip hides the parts
        // outside.
        for (float x = inside.getX() - inside.getHeight(); x < inside.getRight(); x += 3.0f)
            g.drawLine(x, inside.getY(), x + inside.getHeight(), inside.getBottom(), 0.6f);
    }
    paintAmpPanel(g, panel.reduced(0.0f, 1.0f), face);
}

void paintCabinet(juce::Graphics& g, juce::Rectangle<float> area, const CoverFace& face)
{
    const auto box = area.reduced(2.0f);
    g.setColour(juce::Colour(0xff121212));
    g.fillRoundedRectangle(box, 3.0f);
    auto front = box.reduced(4.0f);
    const auto plate = front.removeFromBottom(12.0f);
    g.setColour(juce::Colour(face.colour));
    g.fillRect(front);
    // Up to 3 speakers stand side by side, while 4 or more use two columns, so 4 make 2 rows and 8
    // make 4. With no speakers the floor of 1 keeps the row division valid, and the loop draws
    // nothing.
    const int columns = face.speakers >= 4 ? 2 : std::max(face.speakers, 1);
    const int rows = (face.speakers + columns - 1) / columns;
    for (int s = 0; s < face.speakers; ++s)
    {
        const float width = front.getWidth() / float(columns), height = front.getHeight() / float(rows);
        const float size = std::min(width, height) * 0.86f;
        const auto cone = juce::Rectangle<float>(size, size)
                              .withCentre({front.getX() + width * (float(s % columns) + 0.5f),
                                           front.getY() + height * (float(s / columns) + 0.5f)});
        // A radial fill, lightest at the centre and darkest at the cone's edge.
        g.setGradientFill(juce::ColourGradient(juce::Colour(0xff4a4a4a), cone.getCentreX(), cone.getCentreY(),
                                               juce::Colour(0xff0a0a0a), cone.getRight(), cone.getCentreY(),
                                               true));
        g.fillEllipse(cone);
        g.setColour(juce::Colour(0xff5a5a5a));
        g.fillEllipse(cone.withSizeKeepingCentre(size * 0.28f, size * 0.28f));
    }
    paintCaption(g, plate, face.caption, juce::Colour(0xffd8d8d8), 1);
}

void paintMicrophone(juce::Graphics& g, juce::Rectangle<float> area, const CoverFace& face)
{
    auto inside = area.reduced(4.0f);
    const auto plate = inside.removeFromBottom(14.0f);
    const juce::Colour colour(face.colour);
    const float width = inside.getWidth() * 0.4f;
    // The head's size follows the width alone, not the strip's height: with `inside` 40 wide,
    // `width` is 16 and the head 19.2 by 20.8, centred in the upper 45%.
    const auto head =
        inside.removeFromTop(inside.getHeight() * 0.45f).withSizeKeepingCentre(width * 1.2f, width * 1.3f);
    // What is left below the head's strip is the body's height, so this must come after the strip
    // is removed.
    const auto body = inside.withSizeKeepingCentre(width, inside.getHeight());
    g.setGradientFill(juce::ColourGradient::horizontal(colour.darker(0.5f), body.getX(), colour.darker(0.5f),
                                                       body.getRight()));
    g.fillRoundedRectangle(body, width * 0.3f);
    g.setGradientFill(juce::ColourGradient(colour.brighter(0.4f), head.getX(), head.getY(),
                                           colour.darker(0.3f), head.getRight(), head.getBottom(), false));
    juce::Path grille;
    // The radius of 0.55 widths is close to half the head's 1.2 widths, which makes its top and
    // bottom nearly semicircular.
    grille.addRoundedRectangle(head, width * 0.55f);
    g.fillPath(grille);
    {
        const juce::Graphics::ScopedSaveState state(g);
        // Clipping to the path and not its bounds keeps the mesh lines inside the rounded corners.
        g.reduceClipRegion(grille);
        g.setColour(juce::Colours::black.withAlpha(0.3f));
        for (float y = head.getY() + 2.0f; y < head.getBottom(); y += 2.5f)
            g.drawLine(head.getX(), y, head.getRight(), y, 0.6f);
    }
    paintCaption(g, plate, face.caption, juce::Colour(0xffe0e0e0), 1);
}
} // namespace

void paintCover(juce::Graphics& g, juce::Rectangle<float> area, const CoverFace& face, ThumbnailMark variant)
{
    // The variant matters to three kinds: `lit` to pedals and the empty effect, `phone` to amps.
    // Cabinets and microphones look the same in every variant.
    switch (face.kind)
    {
    case CoverKind::pedal:
        return paintPedal(g, area, face, variant == ThumbnailMark::lit);
    case CoverKind::noEffect:
        return paintNoEffect(g, area, face, variant == ThumbnailMark::lit);
    case CoverKind::amp:
        return paintAmp(g, area, face, variant == ThumbnailMark::phone);
    case CoverKind::cabinet:
        return paintCabinet(g, area, face);
    case CoverKind::microphone:
        return paintMicrophone(g, area, face);
    }
}

} // namespace Resources
