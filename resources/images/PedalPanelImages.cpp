/*
 * Makes the recipes for the moving and lit parts of the pedal panels, all drawn by code. Tables of
 * rockers, sliders and dials feed addFilm, which turns a painter taking a position into a
 * one-frame sample and a film, while the keys, pad, meter and characters become single images
 * through still. pedalPanelImages gathers everything in one vector. The add functions only append,
 * so none depends on what another has put there. Each recipe keeps its own copies of the values it
 * draws with.
 */
#include "resources/images/PedalPanelImages.h"

#include "resources/images/KnobPainter.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/WidgetsColour.h"

#include <string>

namespace Resources
{
namespace
{
using Paint = std::function<void(juce::Graphics&, juce::Rectangle<float>)>;

// The size is stored twice, in the recipe and in the lambda, so that the painter gets an area that
// matches the image exactly.
ImageRecipe still(std::string name, int width, int height, Paint paint)
{
    return {std::move(name), width, height,
            [=](juce::Graphics& g) { paint(g, {0.0f, 0.0f, float(width), float(height)}); }};
}

// A film and its one-frame sample (frame 0).
void addFilm(std::vector<ImageRecipe>& images, const std::string& sample, const std::string& film, int width,
             int height, int frames, const std::function<void(juce::Graphics&, juce::Rectangle<float>, float)>& paint)
{
    // The painter is copied into the sample's lambda, so the recipe does not depend on the
    // reference passed in. Position 0 makes the sample show a closed rocker, a slider at its left
    // end or a dial at its start.
    images.push_back(still(sample, width, height, [paint](auto& g, auto area) { paint(g, area, 0.0f); }));
    images.push_back(filmRecipe(film, width, height, frames, paint));
}

// The rocker pedal seen from above: the treadle's toe rises towards the viewer as the pedal opens
// (position 1, toe down), so the tread's ribs spread and the toe's edge catches the light.
void paintRocker(juce::Graphics& g, juce::Rectangle<float> area, float position, juce::Colour body)
{
    // In a 110 by 170 frame the base is 96.8 by 159.8. The margin of 5.1 below it leaves room for
    // the shadow, which is shifted down by 3.
    const auto base = area.reduced(area.getWidth() * 0.06f, area.getHeight() * 0.03f);
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    g.fillRoundedRectangle(base.translated(0.0f, 3.0f), 8.0f);
    g.setGradientFill(juce::ColourGradient(body.brighter(0.3f), base.getX(), base.getY(), body.darker(0.6f),
                                           base.getRight(), base.getBottom(), false));
    g.fillRoundedRectangle(base, 8.0f);
    // The rise is the gap that opens above the tread when the pedal is closed: 19.2 points at
    // position 0 and nothing at position 1. As only the top is trimmed by it, the tread grows from
    // about 115 to 134 points while its lower end stays put.
    const float rise = base.getHeight() * 0.12f * (1.0f - position);
    auto tread = base.reduced(base.getWidth() * 0.1f, 0.0f).withTrimmedTop(base.getHeight() * 0.06f + rise);
    tread = tread.withTrimmedBottom(base.getHeight() * 0.1f);
    g.setColour(juce::Colour(0xff141414));
    g.fillRoundedRectangle(tread, 5.0f);
    constexpr int ribs = 14;
    for (int k = 0; k < ribs; ++k)
    {
        // Dividing by one less than the number of ribs puts the first at t 0 and the last at t 1,
        // which fall at 4 and 96 percent of the tread, inside its rounded ends.
        const float t = float(k) / float(ribs - 1);
        // The exponent falls from 1.6 when closed to 1 when open. At t 0.5 the power is about 0.33
        // when closed, so the ribs crowd towards the toe, and 0.5 when open, where they are evenly
        // spaced.
        const float y = tread.getY() + tread.getHeight() * (0.04f + 0.92f * std::pow(t, 1.0f + 0.6f * (1.0f - position)));
        g.setColour(juce::Colour(0xff3a3a3a));
        g.drawLine(tread.getX() + 4.0f, y, tread.getRight() - 4.0f, y, 1.6f);
    }
    // The edge's opacity goes from 0.35 to 0.85, so it stays visible at both ends of the travel.
    g.setColour(widgetsColour.withAlpha(0.35f + 0.5f * position));
    g.drawLine(tread.getX() + 2.0f, tread.getY() + 1.0f, tread.getRight() - 2.0f, tread.getY() + 1.0f, 2.0f);
}

// A slot with the handle at its frame's position: one frame per position of a mode slider.
void paintModeSlider(juce::Graphics& g, juce::Rectangle<float> area, float position)
{
    // The side inset, 0.4 of the height, is half the handle's width of 0.8. At either end the
    // handle thus touches the frame's edge without being cut: in a 96 by 26 frame its centre runs
    // from 10.4 to 85.6. Change the two factors together.
    const auto slot = area.reduced(area.getHeight() * 0.4f, area.getHeight() * 0.38f);
    g.setColour(juce::Colour(0xff0a0a0a));
    g.fillRoundedRectangle(slot, slot.getHeight() * 0.5f);
    const float handle = area.getHeight() * 0.8f;
    const float x = slot.getX() + slot.getWidth() * position;
    const juce::Rectangle<float> cap(x - handle * 0.5f, area.getCentreY() - handle * 0.5f, handle, handle);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xffd8d8d8), cap.getX(), cap.getY(),
                                           juce::Colour(0xff606060), cap.getRight(), cap.getBottom(), false));
    g.fillRoundedRectangle(cap, 3.0f);
    g.setColour(widgetsColour);
    g.fillRect(cap.withSizeKeepingCentre(2.0f, handle * 0.6f));
}

// A rounded key with its text, amber when lit.
void paintKey(juce::Graphics& g, juce::Rectangle<float> area, const juce::String& text, bool lit)
{
    // The inset leaves room for the outline, half of whose 1.2 stroke falls outside the face. The
    // text's size follows the face, about 10.9 for a key 30 high, and an empty text gives a blank
    // key.
    const auto face = area.reduced(2.0f);
    g.setColour(lit ? widgetsColour : juce::Colour(0xff2c2c2e));
    g.fillRoundedRectangle(face, 5.0f);
    g.setColour(lit ? widgetsColour.brighter(0.4f) : juce::Colour(0xff5a5a5e));
    g.drawRoundedRectangle(face, 5.0f, 1.2f);
    g.setColour(lit ? juce::Colours::black : juce::Colours::white);
    g.setFont(appFont(face.getHeight() * 0.42f, true));
    g.drawText(text, face, juce::Justification::centred);
}

void paintArrow(juce::Graphics& g, juce::Rectangle<float> area, bool up, juce::Colour colour)
{
    // The arrow keeps to the middle of its area, 18 by 15 points in a 30 point square. The flag
    // swaps the side of the base and of the tip.
    const auto box = area.reduced(area.getWidth() * 0.2f, area.getHeight() * 0.25f);
    juce::Path arrow;
    arrow.addTriangle(box.getX(), up ? box.getBottom() : box.getY(), box.getRight(),
                      up ? box.getBottom() : box.getY(), box.getCentreX(), up ? box.getY() : box.getBottom());
    g.setColour(colour);
    g.fillPath(arrow);
}

// The correction meter's steps: green in the middle (no correction), shading to red at both ends.
void paintMeterSteps(juce::Graphics& g, juce::Rectangle<float> area, int steps, bool lit)
{
    const float width = area.getWidth() / float(steps);
    for (int k = 0; k < steps; ++k)
    {
        // The distance from the middle step, scaled to 0 in the middle and 1 at the ends: with 13
        // steps the middle is step 6, so step 9 gives 0.5, halfway from green to red. A single
        // step would divide by zero, so it counts as the middle and is green.
        const float away = steps > 1 ? std::abs(float(k) - float(steps - 1) * 0.5f) / (float(steps - 1) * 0.5f) : 0.0f;
        const juce::Colour colour = juce::Colour(0xff30e040).interpolatedWith(juce::Colour(0xffff3020), away);
        // An unlit step keeps its hue and only loses opacity, so it shows as a faint version of
        // the lit one.
        g.setColour(lit ? colour : colour.withAlpha(0.18f));
        g.fillRoundedRectangle(juce::Rectangle<float>(area.getX() + width * float(k), area.getY(), width, area.getHeight())
                                   .reduced(1.0f, 2.0f),
                               1.5f);
    }
}

void paintPad(juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff20242a), area.getX(), area.getY(),
                                           juce::Colour(0xff0a0c10), area.getRight(), area.getBottom(), false));
    g.fillRoundedRectangle(area, 6.0f);
    g.setColour(juce::Colour(0xff3a4048));
    // Seven lines each way cut the pad into eighths, 25 points apart on a 200 point pad. The
    // fourth is thicker and marks the centre at 100; the edges are left to the outline.
    for (int k = 1; k < 8; ++k)
    {
        const float t = float(k) / 8.0f;
        g.drawLine(area.getX() + area.getWidth() * t, area.getY(), area.getX() + area.getWidth() * t, area.getBottom(),
                   k == 4 ? 1.4f : 0.6f);
        g.drawLine(area.getX(), area.getY() + area.getHeight() * t, area.getRight(), area.getY() + area.getHeight() * t,
                   k == 4 ? 1.4f : 0.6f);
    }
    g.setColour(widgetsColour.withAlpha(0.6f));
    g.drawRoundedRectangle(area.reduced(0.5f), 6.0f, 1.0f);
}

void paintFingerMark(juce::Graphics& g, juce::Rectangle<float> area)
{
    // Three layers from the outside in: a faint disc over the whole area, a ring inset by 18
    // percent and a dot a fifth of the size. The disc is translucent, so what lies under the mark
    // still shows through.
    g.setColour(widgetsColour.withAlpha(0.3f));
    g.fillEllipse(area);
    g.setColour(widgetsColour);
    g.drawEllipse(area.reduced(area.getWidth() * 0.18f), 2.5f);
    g.fillEllipse(area.withSizeKeepingCentre(area.getWidth() * 0.2f, area.getHeight() * 0.2f));
}

// A digit label's character (or arrow) at the height of its font.
void addDigits(std::vector<ImageRecipe>& images, const std::string& prefix, float size, juce::Colour colour)
{
    // The fraction is cut off, and the font takes 0.8 of the size, which leaves room above and
    // below: size 22 gives images 22 high with a 17.6 font.
    const int height = int(size);
    const juce::Font font = appFont(size * 0.8f, true);
    juce::String characters;
    for (char c = '0'; c <= '9'; ++c)
        characters += juce::String::charToString(c);
    // Adds each capital followed by its small letter, which with the ten digits makes 62
    // characters. The image names therefore differ by case alone for a letter's two forms.
    for (char c = 'A'; c <= 'Z'; ++c)
        characters += juce::String::charToString(c) + juce::String::charToString(char(c - 'A' + 'a'));
    for (const juce::juce_wchar c : characters)
    {
        const juce::String text = juce::String::charToString(c);
        // The measured width is rounded up and widened by one so that the glyph's edges are not
        // cut, and a very thin character still gets 4 points. Widths differ from character to
        // character while the height is the same.
        const int width = std::max(4, int(std::ceil(font.getStringWidthFloat(text))) + 1);
        images.push_back(still(prefix + text.toStdString(), width, height,
                               [=](auto& g, auto area)
                               {
                                   g.setColour(colour);
                                   g.setFont(font);
                                   g.drawText(text, area, juce::Justification::centred, false);
                               }));
    }
    // The arrows are two thirds as wide as they are high, in whole numbers: 14 for a height of 22
    // and 11 for 17.
    for (const bool up : {true, false})
        images.push_back(still(prefix + (up ? "up" : "down"), height * 2 / 3, height,
                               [=](auto& g, auto area) { paintArrow(g, area, up, colour); }));
}

// Both names are spelled out since the film's cannot be derived from the sample's: some end in
// Filmstrip, some in Strip and some in _hv.
struct RockerFilm
{
    const char* sample;
    const char* film;
    juce::uint32 body;
};
constexpr RockerFilm rockers[] = {
    {"WharmonatorPedalFilmstripFirst", "WharmonatorPedalFilmstrip", 0xffb01818},
    {"WahPedalsFilmFirst", "WahPedalsFilmFirstFilm_hv", 0xff303034},
    {"HaldenWahPedalFilmFirst", "HaldenWahPedalFilm", 0xff1c4a8c},
    {"QuillomWahPedalsFilmFirst", "QuillomWahPedalsFilmstrip_hv", 0xff2a2a2a},
    {"VarroDistWahPedalFirst", "VarroDistWahPedalStrip", 0xff6c7078},
    {"MorlandWahPedalsFilmFirst", "MorlandWahPedalsFilm", 0xff8c1c6c},
    {"SelkWahFilmFirst", "SelkWahFilm", 0xff1c7040},
    {"KrastOlWahPedalFilmFirst", "KrastOlWahPedalFilm", 0xffc8a020},
    {"WendoWahPedalFilmFirst", "WendoWahPedalFilm", 0xff505a30},
};
// Every rocker film has this many frames, whereas sliders and dials give their own number in their
// tables.
constexpr int rockerFrames = 32;

struct SliderFilm
{
    const char* sample;
    const char* film;
    // Also the film's number of frames, so the table must agree with the number of settings the
    // slider has.
    int positions;
};
constexpr SliderFilm sliders[] = {
    {"WahSliderFilmFirst", "WahSliderFilm", 4},
    {"HaldenWahSliderFilmFirst", "HaldenWahSliderFilm", 4},
    {"WharmonatorTopSliderFilmFirst", "WharmonatorTopSliderFilm", 3},
    {"MorlandWahSliderFilmFirst", "MorlandWahSliderFilm", 3},
    {"SelkWahSliderHandleFilmFirst", "SelkWahSliderHandleFilm", 3},
};

struct DialFilm
{
    const char* sample;
    const char* film;
    // The panel dials turn smoothly over 101 frames; the chicken-head ones have 5 or 11, the
    // number that stands in their names.
    int frames;
    KnobLook look;
};
constexpr DialFilm dials[] = {
    {"VarroDistWahDialFirst", "VarroDistWahDialStrip", 101, KnobLook::panel},
    {"MorlandWahDialFilmFirst", "MorlandWahDialFilm", 101, KnobLook::panel},
    {"WendoWahDialFilmFirst", "WendoWahDialFilm", 101, KnobLook::panel},
    {"BigPig5DialsFilmFirst", "BigPig5DialsFilmstrip", 5, KnobLook::chickenHead},
    {"BigPig11DialsFilmFirst", "BigPig11DialsFilmstrip", 11, KnobLook::chickenHead},
};

void addPedalParts(std::vector<ImageRecipe>& images)
{
    // The colour is taken out of the table and copied into the painter, so the lambda holds no
    // reference to the loop's entry. The sliders below need no capture, as they all look alike.
    for (const RockerFilm& r : rockers)
        addFilm(images, r.sample, r.film, 110, 170, rockerFrames,
                [body = juce::Colour(r.body)](auto& g, auto area, float p) { paintRocker(g, area, p, body); });
    for (const SliderFilm& s : sliders)
        addFilm(images, s.sample, s.film, 96, 26, s.positions,
                [](auto& g, auto area, float p) { paintModeSlider(g, area, p); });
    for (const DialFilm& d : dials)
        addFilm(images, d.sample, d.film, 44, 44, d.frames,
                [look = d.look](auto& g, auto area, float p) { paintKnob(g, area, p, look); });
    // A translucent black disc of the same 44 points as the dials' frames, which darkens a dial
    // when laid over it.
    images.push_back(still("WharmonatorKnobDisable", 44, 44,
                           [](auto& g, auto area)
                           {
                               g.setColour(juce::Colours::black.withAlpha(0.62f));
                               g.fillEllipse(area.reduced(1.0f));
                           }));
}

void addVoiceParts(std::vector<ImageRecipe>& images)
{
    // Names count from 0 but the keys show numbers from 1: ChoirVoiceSelect0 reads 1.
    for (int voice = 0; voice < 3; ++voice)
        for (const bool lit : {false, true})
            images.push_back(still("ChoirVoiceSelect" + std::to_string(voice) + (lit ? "On" : ""), 44, 30,
                                   [=](auto& g, auto area) { paintKey(g, area, juce::String(voice + 1), lit); }));
    for (const bool lit : {false, true})
        images.push_back(still(lit ? "ChoirVoiceEnableOn" : "ChoirVoiceEnable", 60, 30,
                               [lit](auto& g, auto area) { paintKey(g, area, {}, lit); }));
    // The blank key goes first and the arrow on top; in the other order the key's opaque face
    // would hide the arrow.
    for (const bool up : {true, false})
        images.push_back(still(up ? "ChoirArrowUp" : "ChoirArrowDown", 30, 30,
                               [up](auto& g, auto area)
                               {
                                   paintKey(g, area, {}, false);
                                   paintArrow(g, area, up, widgetsColour);
                               }));
    images.push_back(still("ChoirScaleButton", 60, 30, [](auto& g, auto area) { paintKey(g, area, "SCALE", false); }));
    images.push_back(still("MorphPad", 200, 200, [](auto& g, auto area) { paintPad(g, area); }));
    images.push_back(still("MorphFingerMark", 36, 36, [](auto& g, auto area) { paintFingerMark(g, area); }));
    for (const char* axis : {"X", "Y"})
        for (const bool lit : {false, true})
            images.push_back(still(std::string("MorphAxis") + axis + (lit ? "On" : ""), 60, 28,
                                   [=](auto& g, auto area) { paintKey(g, area, axis, lit); }));
    constexpr const char* notes[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // The key's number is the semitone above C and indexes the notes, so PitchFixKey1 is C# and
    // PitchFixKey11 is B. The number also avoids a # in the image's name.
    for (int key = 0; key < 12; ++key)
        for (const bool lit : {false, true})
            images.push_back(still("PitchFixKey" + std::to_string(key) + (lit ? "On" : ""), 34, 34,
                                   [=](auto& g, auto area) { paintKey(g, area, notes[key], lit); }));
    // The single step is one cell of the strip: 156 points over 13 steps is 12 each, the width
    // given here. It is painted unlit and, being alone, green.
    images.push_back(still("PitchFixMeterStep", 12, 16, [](auto& g, auto area) { paintMeterSteps(g, area, 1, false); }));
    images.push_back(still("PitchFixMeterStrip", 156, 16, [](auto& g, auto area) { paintMeterSteps(g, area, 13, true); }));
}
} // namespace

std::vector<ImageRecipe> pedalPanelImages()
{
    std::vector<ImageRecipe> images;
    addPedalParts(images);
    addVoiceParts(images);
    // The prefix and the size are passed separately, so a change to one must be made to the other
    // by hand.
    addDigits(images, "fontsize22_digit_", 22.0f, widgetsColour);
    addDigits(images, "white_fontsize17_digit_", 17.0f, juce::Colours::white);
    return images;
}

} // namespace Resources
