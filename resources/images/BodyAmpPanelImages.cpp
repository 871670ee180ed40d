/*
 * Builds the recipes for the switches, valves, buttons, lamps, bodies, backs and knob films of the
 * amp panels. Each small builder returns a name, a size and a lambda that paints the picture,
 * while the add functions append families of them to the one vector that bodyAmpPanelImages
 * returns. Names come mostly from constants of the panel classes, with endings such as "On" joined
 * here, so both sides have to agree on them. Repeated names are dropped right after the valves,
 * and addKnobFilms keeps a set of its own.
 */
#include "resources/images/BodyAmpPanelImages.h"

#include "resources/images/DigitPainter.h"
#include "resources/images/KnobPainter.h"
#include "resources/images/SwitchPainter.h"
#include "ui/amps/panels/AmpBritValvePre.h"
#include "ui/amps/panels/AmpCorwinV3M.h"
#include "ui/amps/panels/AmpEndelFerrow.h"
#include "ui/amps/panels/AmpEndelPowerball.h"
#include "ui/amps/panels/AmpHaldenLorvik.h"
#include "ui/amps/panels/AmpHaldenTripleXenode.h"
#include "ui/amps/panels/ChannelBodyAmpRows.h"
#include "ui/amps/panels/HaldenThreeWaySwitch.h"
#include "ui/kit/AppFont.h"

#include <set>
#include <string_view>

namespace Resources
{
namespace
{
using Xenode = AmpHaldenDualXenode;
constexpr int knobSize = 48, knobFrames = 61;
const juce::Colour glass(0xff3a3f44), glow(0xffff9a3c), metal(0xff1c1d20);

// Cuts a trailing ".png", so "Knob.png" and "Knob" both give "Knob", the form in which
// addKnobFilms compares names. A name without that ending comes back whole.
std::string fileStem(std::string_view name)
{
    return std::string(name.ends_with(".png") ? name.substr(0, name.size() - 4) : name);
}

// The name with its "%@" replaced by the suffix.
std::string formatted(std::string name, std::string_view suffix)
{
    // Replaces the first mark only: "Knob%@" with "_ipad" gives "Knob_ipad". A name without the
    // mark comes back unchanged.
    if (const size_t at = name.find("%@"); at != std::string::npos) name.replace(at, 2, suffix);
    return name;
}

// A row of power valves on a dark chassis strip; lit, their filaments glow orange.
ImageRecipe valves(std::string name, int count, bool lit, bool el34, int width, int height)
{
    return {std::move(name), width, height, [=](juce::Graphics& g) {
                const juce::Rectangle<float> area{float(width), float(height)};
                g.setColour(metal);
                g.fillRoundedRectangle(area, 6.0f);
                // One equal slot for each valve: 400 wide with 4 valves gives slots of 100, with
                // centres at 50, 150, 250 and 350. count divides, so it must not be zero.
                const float step = area.getWidth() / float(count);
                for (int v = 0; v < count; ++v)
                {
                    // An EL34 is slimmer and taller than a 6L6.
                    const auto bottle = juce::Rectangle<float>(step * (el34 ? 0.45f : 0.6f), area.getHeight() * 0.8f)
                                            .withCentre({step * (float(v) + 0.5f), area.getCentreY()});
                    if (lit)
                    {
                        g.setColour(glow.withAlpha(0.35f));
                        g.fillEllipse(bottle.expanded(step * 0.1f));
                    }
                    g.setColour(glass.withAlpha(0.9f));
                    g.fillRoundedRectangle(bottle, bottle.getWidth() * 0.45f);
                    g.setColour(lit ? glow : juce::Colour(0xff5a5c60));
                    g.fillRect(bottle.reduced(bottle.getWidth() * 0.35f, bottle.getHeight() * 0.3f));
                }
            }};
}

// Adds six pictures: three sizes, each unlit and lit. count shapes the tablet's strip only, as
// both phone sizes show four valves. Heads with four and with six valves therefore get equal phone
// pictures for the same kind of valve, which lets bodyAmpPanelImages drop repeats by name.
void addValves(std::vector<ImageRecipe>& images, const Xenode::ValvePictures& pictures, int count, bool el34)
{
    for (const bool lit : {false, true})
    {
        const char* state = lit ? "On" : "Off";
        images.push_back(valves(pictures.tablet + std::string(state), count, lit, el34, 400, 96));
        images.push_back(valves(pictures.smallPhone + std::string(state), 4, lit, el34, 256, 72));
        images.push_back(valves(pictures.phone + std::string(state), 4, lit, el34, 256, 80));
    }
}

// A round push button with its word, lit when on.
ImageRecipe pushButton(std::string name, std::string word, bool on)
{
    return {std::move(name), 40, 40, [=](juce::Graphics& g) {
                const juce::Rectangle<float> area(40.0f, 40.0f);
                paintLed(g, area.reduced(12.0f).withY(2.0f), on);
                g.setColour(juce::Colour(0xff2a2b2e));
                g.fillEllipse(area.reduced(4.0f).withTrimmedTop(12.0f));
                g.setColour(juce::Colours::white.withAlpha(0.85f));
                g.setFont(appFont(8.0f, true));
                g.drawText(word, area.withTrimmedTop(16.0f), juce::Justification::centred);
            }};
}

ImageRecipe label(std::string name, std::string text)
{
    return {std::move(name), 120, 24, [=](juce::Graphics& g) {
                g.setColour(juce::Colours::white.withAlpha(0.9f));
                g.setFont(appFont(18.0f, true));
                g.drawText(text, juce::Rectangle<float>(120.0f, 24.0f), juce::Justification::centred);
            }};
}

// The back of a head: a black chassis with vents; lit, the valves glow through them.
ImageRecipe back(std::string name, bool lit = false)
{
    return {std::move(name), 512, 160, [lit](juce::Graphics& g) {
                const juce::Rectangle<float> area(512.0f, 160.0f);
                g.setColour(juce::Colour(0xff121214));
                g.fillRoundedRectangle(area, 10.0f);
                // The light goes on before the bars, which are 6 wide and start 14 apart, so it
                // shows in the 8 wide gaps between them.
                if (lit)
                {
                    g.setColour(glow.withAlpha(0.5f));
                    g.fillRoundedRectangle({20.0f, 6.0f, area.getWidth() - 40.0f, 36.0f}, 6.0f);
                }
                g.setColour(juce::Colour(0xff2c2d31));
                // The bars start at 24, 38 and so on up to 486, the last value below the limit of
                // 488, which makes 34. The last one ends at 492, where the glow strip ends too.
                for (float x = 24.0f; x < area.getRight() - 24.0f; x += 14.0f)
                    g.fillRoundedRectangle({x, 10.0f, 6.0f, 28.0f}, 3.0f);
                g.drawRoundedRectangle(area.reduced(4.0f), 8.0f, 2.0f);
            }};
}

// A rectangular key of a rack front, its lamp lit when on.
ImageRecipe rackKey(std::string name, bool on)
{
    return {std::move(name), 36, 24, [on](juce::Graphics& g) {
                const juce::Rectangle<float> area{36.0f, 24.0f};
                g.setColour(juce::Colour(0xff2b2c30));
                g.fillRoundedRectangle(area.reduced(1.0f), 4.0f);
                paintLed(g, juce::Rectangle<float>(8.0f, 8.0f).withCentre(area.getCentre()), on);
            }};
}

// The valve preamp's keys and its display's red digits.
void addValvePre(std::vector<ImageRecipe>& images)
{
    // The std::string round the ending is needed, since key is a plain pointer and two of those
    // can't be joined with +. The unlit key keeps the bare name.
    for (const bool on : {false, true})
        for (const char* key : {AmpBritValvePre::channelButtonImage, AmpBritValvePre::dataButtonImage})
            images.push_back(rackKey(key + std::string(on ? "On" : ""), on));
    for (int d = 0; d < 10; ++d)
        images.push_back({AmpBritValvePre::digitPrefix + std::to_string(d), 20, 32, [d](juce::Graphics& g) {
                              g.fillAll(juce::Colours::black);
                              paintDigit(g, {20.0f, 32.0f}, std::to_string(d));
                          }});
}

// An amp head's front in its tolex colour, a faceplate across it and a jewel lamp; lit, the lamp glows and
// warm light shows through the plate's edges.
ImageRecipe body(std::string name, juce::Colour tolex, bool lit, juce::Colour light = glow)
{
    return {fileStem(name), 512, 160, [=](juce::Graphics& g) {
                const juce::Rectangle<float> area{512.0f, 160.0f};
                g.setColour(tolex);
                g.fillRoundedRectangle(area, 12.0f);
                // The plate is 480 by 116. The light's rectangle is 5 larger on every side and is
                // painted first, so only a 5 wide rim of it stays visible.
                const auto plate = area.reduced(16.0f, 22.0f);
                if (lit)
                {
                    g.setColour(light.withAlpha(0.45f));
                    g.fillRoundedRectangle(plate.expanded(5.0f), 8.0f);
                }
                g.setColour(juce::Colour(0xff3c3d42));
                g.fillRoundedRectangle(plate, 6.0f);
                // paintLed is told only whether the lamp is lit, not the colour in light, so a red
                // and a purple body differ in their rim alone.
                paintLed(g, juce::Rectangle<float>(14.0f, 14.0f).withCentre({plate.getRight() - 18.0f, plate.getY() + 14.0f}),
                         lit);
            }};
}

ImageRecipe logo(std::string name, std::string text)
{
    return {std::move(name), 200, 36, [=](juce::Graphics& g) {
                g.setColour(juce::Colour(0xffd8d8dc));
                g.setFont(appFont(22.0f, true));
                g.drawFittedText(text, juce::Rectangle<int>(200, 36), juce::Justification::centred, 1);
            }};
}

// Each amp's two bodies share one tolex colour and differ only in the rim and the lamp. No light
// is passed, so both amps glow in the default orange.
void addEndel(std::vector<ImageRecipe>& images)
{
    const juce::Colour powerball(0xff202226), ferrow(0xff5a1c1c);
    for (const bool lit : {false, true})
    {
        images.push_back(body(lit ? AmpEndelPowerball::litBody : AmpEndelPowerball::unlitBody, powerball, lit));
        images.push_back(body(lit ? AmpEndelFerrow::litBody : AmpEndelFerrow::unlitBody, ferrow, lit));
    }
    images.push_back(logo(AmpEndelPowerball::logo, "POWERBALL"));
    images.push_back(logo(AmpEndelFerrow::logo, "E650"));
}

// A round lamp of a colour, glowing when lit.
ImageRecipe lamp(std::string name, juce::Colour colour, bool lit)
{
    return {std::move(name), 16, 16, [=](juce::Graphics& g) {
                const juce::Rectangle<float> area{16.0f, 16.0f};
                if (lit)
                {
                    g.setColour(colour.withAlpha(0.35f));
                    g.fillEllipse(area);
                }
                g.setColour(lit ? colour : colour.darker(0.8f));
                g.fillEllipse(area.reduced(3.0f));
            }};
}

// A slider's handle at the top, middle or bottom of its slot.
ImageRecipe sliderHandle(std::string name, int position)
{
    return {std::move(name), 24, 40, [position](juce::Graphics& g) {
                g.setColour(juce::Colour(0xff101012));
                g.fillRoundedRectangle({9.0f, 2.0f, 6.0f, 36.0f}, 3.0f);
                g.setColour(juce::Colour(0xffd0d0d4));
                // position runs from 0 at the top to 2 at the bottom, which puts the handle's top
                // at 2, 15 or 28. At 28 its foot is at 38, the end of the slot, so a larger value
                // would leave it.
                g.fillRoundedRectangle({2.0f, 2.0f + 13.0f * float(position), 20.0f, 10.0f}, 3.0f);
            }};
}

void addCorwin(std::vector<ImageRecipe>& images)
{
    using Corwin = AmpCorwinV3M;
    const juce::Colour tolex(0xff1a1a1d), red(0xffff3030), purple(0xffb040ff);
    // The front, back and phone sets go through the same body calls, so their pictures are alike
    // and only the names differ.
    for (const Corwin::Bodies* bodies : {&Corwin::frontBodies, &Corwin::backBodies, &Corwin::phoneBodies})
    {
        images.push_back(body(bodies->plain, tolex, false));
        images.push_back(body(bodies->red, tolex, true, red));
        images.push_back(body(bodies->purple, tolex, true, purple));
    }
    // Both kinds of handle count from the top: p of 0, 1 and 2 gives the lever 1, 0 and -1, the
    // same order as the flips in bodyAmpPanelImages.
    for (int p = 0; p < 3; ++p)
    {
        images.push_back(sliderHandle(Corwin::powerHandles[size_t(p)], p));
        images.push_back({Corwin::driveHandles[size_t(p)], 40, 60, [p](juce::Graphics& g) {
                              paintLeverSwitch(g, {40.0f, 60.0f}, 1.0f - float(p));
                          }});
    }
    images.push_back(pushButton(Corwin::channelButtonOff, "CH", false));
    images.push_back(pushButton(Corwin::channelButtonOn, "CH", true));
    const juce::Colour leds[] = {purple, red, juce::Colour(0xffffd030)};
    for (size_t c = 0; c < 3; ++c)
        for (const bool lit : {false, true})
            images.push_back(lamp(Corwin::channelLeds[c] + std::string(lit ? "On" : "Off"), leds[c], lit));
    for (const char* strip : {Corwin::controlStrip, Corwin::channel3ControlStrip})
        images.push_back({strip, 320, 48, [strip](juce::Graphics& g) {
                              g.setColour(juce::Colour(0xff2c2c30));
                              g.fillRect(juce::Rectangle<float>(320.0f, 48.0f));
                              g.setColour(juce::Colours::white.withAlpha(0.6f));
                              g.setFont(appFont(12.0f, true));
                              // This compares addresses, not letters. strip was copied from one of
                              // the two constants in the loop's list, so it equals controlStrip
                              // when it is that one.
                              g.drawText(strip == Corwin::controlStrip ? "CH 1 / 2" : "CH 3",
                                         juce::Rectangle<float>(320.0f, 48.0f), juce::Justification::centred);
                          }});
    for (const bool on : {false, true})
        images.push_back(pushButton(Corwin::channelButtonImage + std::string(on ? "On" : ""), "CH", on));
}

// The knob films of the family's own rows that no shared row names (those the film-strip images draw).
void addKnobFilms(std::vector<ImageRecipe>& images)
{
    // Holds the sample names already dealt with. The shared rows' samples go in first, so a knob
    // that one of them names is not drawn again here. Rows with a null sample are passed over, as
    // no name can be made from it.
    std::set<std::string> drawn;
    for (const FilmStripAmpRow& shared : filmStripAmpRows())
        if (shared.plain.sample) drawn.insert(fileStem(shared.plain.sample));
    const auto paint = [](juce::Graphics& g, juce::Rectangle<float> area, float position) {
        paintKnob(g, area.reduced(area.getWidth() * 0.08f), position, KnobLook::panel);
    };
    // The sample's name alone decides: if it is already in the set, its film is skipped too.
    // Otherwise the still, with the knob at position 0.5, and the film are both added. The recipe
    // copies paint because it outlives this function, while addNamed itself can capture by
    // reference, being used only inside it.
    const auto addNamed = [&](const std::string& sample, const std::string& film) {
        if (!drawn.insert(fileStem(sample)).second) return;
        images.push_back({fileStem(sample), knobSize, knobSize,
                          [paint](juce::Graphics& g) { paint(g, {float(knobSize), float(knobSize)}, 0.5f); }});
        images.push_back(filmRecipe(fileStem(film), knobSize, knobSize, knobFrames, paint));
    };
    // A formatted pair is drawn as both devices read it.
    const auto add = [&](const char* sample, const char* film) {
        // A null sample means there is no such pair. Only sample is tested, so film must be set
        // whenever sample is.
        if (!sample) return;
        // A name without "%@" comes out the same for both suffixes, and addNamed then drops the
        // second.
        for (const char* suffix : {"", "_ipad"})
            addNamed(formatted(sample, suffix), formatted(film, suffix));
    };
    for (const FilmStripAmpRow& row : channelBodyAmpRows())
    {
        add(row.plain.sample, row.plain.film);
        add(row.tabletSample, row.tabletFilm);
        for (const TagFilm& film : row.plain.filmsByTag)
            add(film.sample, film.film);
    }
    for (const LorvikRow* lorvik : {&lorvikIV(), &lorvikIII()})
        add(lorvik->pulledSample, lorvik->pulledFilm);
    add(AmpHaldenLorvik::rearSample, AmpHaldenLorvik::rearFilm);
}
} // namespace

std::vector<ImageRecipe> bodyAmpPanelImages()
{
    std::vector<ImageRecipe> images;
    // Matched by index with flips, so the two arrays must keep the same order. The lambda copies
    // its number, as this array ends with the function.
    const float positions[] = {1.0f, 0.0f, -1.0f};
    const char* flips[] = {HaldenThreeWaySwitch::up, HaldenThreeWaySwitch::centre, HaldenThreeWaySwitch::down};
    for (size_t p = 0; p < 3; ++p)
        images.push_back({flips[p], 40, 60, [position = positions[p]](juce::Graphics& g) {
                              paintLeverSwitch(g, {40.0f, 60.0f}, position);
                          }});
    addValves(images, AmpHaldenDualXenode::l6Valves, 4, false);
    addValves(images, AmpHaldenDualXenode::el34Valves, 4, true);
    addValves(images, AmpHaldenTripleXenode::l6Valves, 6, false);
    addValves(images, AmpHaldenTripleXenode::el34Valves, 6, true);
    // The phones' pictures are the same for both heads: drawn once.
    std::set<std::string> seen;
    // The first recipe of a name stays and later ones go. seen is captured by reference so that
    // copies of the predicate share one set. This has to follow the four addValves calls, and
    // names added further down are not checked against it.
    std::erase_if(images, [&seen](const ImageRecipe& r) { return !seen.insert(r.name).second; });
    for (int c = 1; c <= 3; ++c)
        images.push_back(label(Xenode::channelLabelFormat + std::to_string(c), "CHANNEL " + std::to_string(c)));
    for (const bool on : {false, true})
    {
        const std::string lit = on ? "On" : "";
        images.push_back(pushButton(Xenode::channelButtonImage + lit, "CH", on));
        images.push_back(pushButton(BodyAmpPanel::backButtonImage + lit, "BACK", on));
        images.push_back(pushButton(BodyAmpPanel::frontButtonImage + lit, "FRONT", on));
    }
    images.push_back(back(Xenode::backPicture));
    addValvePre(images);
    addEndel(images);
    addCorwin(images);
    // The tablet and phone names get the same 512 by 160 picture; only lit changes it.
    for (const LorvikRow* lorvik : {&lorvikIV(), &lorvikIII()})
        for (const bool lit : {false, true})
        {
            images.push_back(back(lit ? lorvik->backTabletOn : lorvik->backTabletOff, lit));
            images.push_back(back(lit ? lorvik->backPhoneOn : lorvik->backPhoneOff, lit));
        }
    for (const bool on : {false, true})
        images.push_back(pushButton(AmpHaldenLorvik::channelButtonImage + std::string(on ? "On" : ""), "CH", on));
    addKnobFilms(images);
    return images;
}

} // namespace Resources
