/*
 * Builds the recipes for the lamps, the needle meter, the knobs, the equaliser's screen and its
 * reset button. Painters that take an area are wrapped by still for a single picture, or passed to
 * filmRecipe with a position for a strip of frames. Most names are written out here, but the extra
 * knob films come from the row tables of the film-strip panel, the tempo swap and the engine
 * light, so those tables decide which of them are drawn.
 */
#include "resources/images/TempoPanelImages.h"

#include "resources/images/KnobPainter.h"
#include "ui/kit/AppFont.h"
#include "ui/stomps/panels/EngineLight.h"
#include "ui/stomps/panels/TempoSyncSwap.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace Resources
{
namespace
{
// A lamp lit in its colour (with its glow), or its dark socket.
void paintLamp(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, bool lit)
{
    // In a 16-point lamp the lens is about 9 points wide, and the rest of the area is left for the
    // glow.
    const auto lens = area.reduced(area.getWidth() * 0.22f);
    if (lit)
    {
        g.setGradientFill(juce::ColourGradient(colour.withAlpha(0.85f), area.getCentreX(), area.getCentreY(),
                                               colour.withAlpha(0.0f), area.getRight(), area.getCentreY(), true));
        g.fillEllipse(area);
    }
    g.setColour(juce::Colour(0xff0e0e0e));
    g.fillEllipse(lens.expanded(area.getWidth() * 0.06f));
    // The dark socket is shaded from the lamp's own colour, so an unlit lamp still hints at it.
    const juce::Colour core = lit ? colour.brighter(0.9f) : colour.darker(2.5f);
    const juce::Colour rim = lit ? colour : colour.darker(4.0f);
    g.setGradientFill(juce::ColourGradient(core, lens.getCentreX(), lens.getCentreY() - lens.getHeight() * 0.15f,
                                           rim, lens.getRight(), lens.getBottom(), true));
    g.fillEllipse(lens);
}

// A needle meter: a cream face with a scale along an arc, the needle at `position` 0 (left) to 1 (right).
void paintMeter(juce::Graphics& g, juce::Rectangle<float> area, float position)
{
    const auto face = area.reduced(area.getHeight() * 0.06f);
    g.setColour(juce::Colour(0xff1a1a1a));
    g.fillRoundedRectangle(area, area.getHeight() * 0.12f);
    g.setColour(juce::Colour(0xfff0e6c8));
    g.fillRoundedRectangle(face, area.getHeight() * 0.08f);
    const juce::Point<float> pivot{face.getCentreX(), face.getBottom() - face.getHeight() * 0.08f};
    const float radius = face.getHeight() * 0.78f;
    constexpr float half = juce::MathConstants<float>::pi / 4.0f; // the scale spans 90 degrees
    g.setColour(juce::Colour(0xff303030));
    for (int tick = 0; tick <= 10; ++tick)
    {
        // JUCE measures these angles clockwise from straight up: tick 0 is at -45 degrees, tick 5
        // upright and tick 10 at +45.
        const float angle = -half + 2.0f * half * float(tick) / 10.0f;
        // Ticks 0, 5 and 10 start further in, which makes them the long marks.
        const float inner = tick % 5 == 0 ? 0.78f : 0.86f;
        g.drawLine({pivot.getPointOnCircumference(radius * inner, angle),
                    pivot.getPointOnCircumference(radius, angle)},
                   face.getHeight() * 0.025f);
    }
    // Uses the same mapping as the ticks, so the needle agrees with the scale: 0.25 gives -22.5
    // degrees. Nothing clamps the position, and a value outside 0 to 1 would swing past the end
    // marks.
    const float angle = -half + 2.0f * half * position;
    g.setColour(juce::Colour(0xffb01010));
    g.drawLine({pivot, pivot.getPointOnCircumference(radius * 1.02f, angle)}, face.getHeight() * 0.035f);
    g.setColour(juce::Colour(0xff202020));
    g.fillEllipse(juce::Rectangle<float>(face.getHeight() * 0.12f, face.getHeight() * 0.12f).withCentre(pivot));
}

// The equaliser's screen: a dark glass with a faint grid of its thirty bands.
void paintScreen(juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff0c140e), 0.0f, area.getY(), juce::Colour(0xff040806),
                                           0.0f, area.getBottom(), false));
    g.fillRoundedRectangle(area, 4.0f);
    g.setColour(juce::Colour(0xff16261a));
    // Starts at 1 because the edges need no line: 29 lines part the 30 bands, 10 points each on a
    // 300-point screen. The levels below work the same way, five lines for six rows.
    for (int band = 1; band < 30; ++band)
    {
        const float x = area.getX() + area.getWidth() * float(band) / 30.0f;
        g.drawVerticalLine(int(x), area.getY() + 2.0f, area.getBottom() - 2.0f);
    }
    for (int level = 1; level < 6; ++level)
        g.drawHorizontalLine(int(area.getY() + area.getHeight() * float(level) / 6.0f), area.getX() + 2.0f,
                             area.getRight() - 2.0f);
    g.setColour(juce::Colour(0xff3a3a3a));
    // The half-point inset keeps the one-point outline inside the area, where the image's edge
    // would otherwise cut it.
    g.drawRoundedRectangle(area.reduced(0.5f), 4.0f, 1.0f);
}

// The reset button: a round cap with its word, pressed darker.
void paintResetButton(juce::Graphics& g, juce::Rectangle<float> area, bool pressed)
{
    const auto cap = area.reduced(2.0f);
    g.setGradientFill(juce::ColourGradient(pressed ? juce::Colour(0xff303034) : juce::Colour(0xff64646a),
                                           cap.getX(), cap.getY(), juce::Colour(0xff18181a), cap.getRight(),
                                           cap.getBottom(), false));
    g.fillEllipse(cap);
    g.setColour(juce::Colour(0xff0a0a0a));
    g.drawEllipse(cap, 1.5f);
    g.setColour(juce::Colours::white.withAlpha(pressed ? 0.6f : 0.9f));
    g.setFont(appFont(cap.getHeight() * 0.24f, true));
    g.drawText("RESET", cap, juce::Justification::centred);
}

using Paint = std::function<void(juce::Graphics&, juce::Rectangle<float>)>;

// Makes a one-frame recipe whose painter gets the full image as its area. The lambda holds its own
// copy of the paint function and the size, so the recipe stays usable after this call.
ImageRecipe still(std::string name, int width, int height, Paint paint)
{
    return {std::move(name), width, height,
            [=](juce::Graphics& g) { paint(g, {0.0f, 0.0f, float(width), float(height)}); }};
}

// The image file a name reads ("X.png" and "X" both read "X@2x.png").
std::string stem(std::string_view name)
{
    // The suffix test comes first, so the subtraction cannot go below zero. "Dial.png" gives
    // "Dial"; a name without the suffix comes back unchanged.
    return std::string(name.ends_with(".png") ? name.substr(0, name.size() - 4) : name);
}

// The knob films the tempo and light rows give some knobs, but no plain film-strip row names (those are
// drawn with the plain rows' films): one frame per position at the plain knobs' size and frame count.
void addKnobFilms(std::vector<ImageRecipe>& images)
{
    constexpr int size = 48, frames = 61;
    // Starts with the sample names the plain rows account for, then also collects the ones added
    // here, so one set stops both kinds of repeat.
    std::set<std::string> drawn;
    for (const FilmStripRow& row : FilmStripStompPanel::rows())
    {
        if (!row.hasOwnSetup()) drawn.insert(stem(row.sample));
        for (const TagFilm& film : row.filmsByTag) drawn.insert(stem(film.sample));
    }
    std::vector<TagFilm> films;
    // Tempo rows go in before light rows. When both name the same sample, the tempo row's film is
    // the one drawn.
    for (const TempoSyncRow& row : TempoSyncSwap::rows()) films.insert(films.end(), row.films.begin(), row.films.end());
    for (const EngineLightRow& row : EngineLight::rows()) films.insert(films.end(), row.films.begin(), row.films.end());
    for (const TagFilm& film : films)
    {
        // insert reports false when the name is already in the set. The check is on the sample's
        // name, not the film's, so a skipped sample takes its film with it.
        if (!drawn.insert(stem(film.sample)).second) continue;
        // The sample shows the knob at mid-travel. The 2-point inset, the same in the film, leaves
        // a 44-point area in the 48-point frame.
        images.push_back(still(stem(film.sample), size, size,
                               [](auto& g, auto area) { paintKnob(g, area.reduced(2.0f), 0.5f, KnobLook::panel); }));
        images.push_back(filmRecipe(stem(film.film), size, size, frames, [](auto& g, auto area, float position)
                                    { paintKnob(g, area.reduced(2.0f), position, KnobLook::panel); }));
    }
}

// A lit lamp under its name and its dark socket under the name with "Off".
void addLamp(std::vector<ImageRecipe>& images, const std::string& name, juce::Colour colour)
{
    images.push_back(still(name, 16, 16, [colour](auto& g, auto area) { paintLamp(g, area, colour, true); }));
    images.push_back(
        still(name + "Off", 16, 16, [colour](auto& g, auto area) { paintLamp(g, area, colour, false); }));
}
} // namespace

std::vector<ImageRecipe> tempoPanelImages()
{
    std::vector<ImageRecipe> images;
    addLamp(images, "CalderPhaserSpeedLightBlue", juce::Colour(0xff3a7bff));
    // Just the lit picture is made under this name, with no "Off" partner, so addLamp is not used.
    images.push_back(still("CalderPhaserSpeedLightRed", 16, 16,
                           [](auto& g, auto area) { paintLamp(g, area, juce::Colour(0xffff2a1a), true); }));
    addLamp(images, "ShapeShifterTempoLed", juce::Colour(0xffffb020));
    addLamp(images, "VarroGateLevelLed", juce::Colour(0xff30e040));
    addLamp(images, "NoiseGateReductionLed", juce::Colour(0xffff2a1a));
    // The sample shows the needle at rest on the left; the film carries the same meter through 51
    // frames.
    images.push_back(still("HoldfastMeterSample", 80, 40, [](auto& g, auto area) { paintMeter(g, area, 0.0f); }));
    images.push_back(filmRecipe("HoldfastMeterFilm", 80, 40, 51,
                                [](auto& g, auto area, float position) { paintMeter(g, area, position); }));
    // Unlike the knobs of addKnobFilms, this one gets the full 48 points with no inset.
    images.push_back(still("XJ30EQVolumeDialFilmFirst", 48, 48,
                           [](auto& g, auto area) { paintKnob(g, area, 0.5f, KnobLook::panel); }));
    images.push_back(filmRecipe("XJ30EQVolumeDialFilm", 48, 48, 101, [](auto& g, auto area, float position)
                                { paintKnob(g, area, position, KnobLook::panel); }));
    addKnobFilms(images);
    // paintScreen already has the signature still expects; the button painter needs a lambda to
    // fix its pressed flag.
    images.push_back(still("TobrinSelkEQ30DisplayBackground", 300, 100, paintScreen));
    images.push_back(
        still("TobrinSelkEQ30Reset", 40, 40, [](auto& g, auto area) { paintResetButton(g, area, false); }));
    images.push_back(
        still("TobrinSelkEQ30ResetPressed", 40, 40, [](auto& g, auto area) { paintResetButton(g, area, true); }));
    return images;
}

} // namespace Resources
