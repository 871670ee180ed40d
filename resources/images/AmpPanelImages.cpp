/*
 * Builds the list of image recipes for the amp panels: knob stills and films, amp fronts, logos,
 * lamps, cables and name plates. A recipe pairs a name and size with a painting function, and
 * nothing is painted while the list is built. Those functions run after the code that made them
 * has returned, so they hold copies of what they need. Most names come from the panel classes and
 * their rows, so the files match what the panels look up. The knob pairs are gathered in a map
 * first, which drops repeats, and fronts are added only for faces of the amp catalogue.
 */
#include "resources/images/AmpPanelImages.h"

#include "app/core/ModelFaces.h"
#include "dsp/engine/ModelFactories.h"
#include "dsp/engine/ModelRow.h"
#include "resources/images/KnobPainter.h"
#include "resources/images/SwitchPainter.h"
#include "ui/amps/AmpControllerBase.h"
#include "ui/amps/panels/ChannelViewsAmpPanel.h"
#include "ui/amps/panels/FilmStripAmpPanel.h"
#include "ui/amps/panels/FourChannelAmpPanel.h"
#include "ui/amps/panels/HarnessAmpPanel.h"
#include "ui/amps/panels/InstrumentCableAmpPanel.h"
#include "ui/amps/panels/LogoAmpPanel.h"
#include "ui/amps/panels/PatchCableAmpPanel.h"
#include "ui/amps/panels/PulledKnobAmpPanel.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Idiom.h"

#include <map>
#include <span>
#include <string_view>

namespace Resources
{
namespace
{
// The knobs' films: frames from 7 to 5 o'clock; 61 frames put 2, 3, 4, 5 and 6 positions on whole frames.
constexpr int knobSize = 48;
// Sixty steps divide evenly by 1 to 5: a switch with 5 positions lands on frames 0, 15, 30, 45 and
// 60, one with 6 positions on every twelfth frame. Another count would put some positions between
// frames.
constexpr int knobFrames = 61;
// The fronts, in points: the tablet's amp area and the phone's.
constexpr int tabletWidth = 1024, tabletHeight = 320, phoneWidth = 320, phoneHeight = 200;

// The name of the image file a name the store looks up reads ("X.png" and "X" both read "X@2x.png").
std::string fileStem(std::string_view name)
{
    // Only a trailing ".png" is cut, four characters. Because both spellings end up equal,
    // `knobFilms` sees them as one key.
    return std::string(name.ends_with(".png") ? name.substr(0, name.size() - 4) : name);
}

// A maker's colours: its covering, its control plate and its lettering.
struct Livery
{
    const char* maker;
    juce::uint32 covering, plate, lettering;
};
// Searched from the top, and the first maker that begins the row name wins. No maker here is the
// beginning of another, so the order does not matter now; a longer name that extends a shorter one
// would have to stand before it. Colours are written as alpha, red, green, blue, all opaque.
constexpr Livery liveries[] = {
    {"Calder", 0xff1c1c1e, 0xffc9c9cc, 0xff202022}, {"Marlow", 0xff161616, 0xffc8a04a, 0xff141414},
    {"Brit", 0xff181818, 0xffc8a04a, 0xff141414},   {"Halden", 0xff202024, 0xff2c2c30, 0xffe8e8ec},
    {"Ambler", 0xff222226, 0xff9ea4ac, 0xff101012}, {"Tamber", 0xff1a1a1a, 0xffb8b8bc, 0xff8a1a1a},
    {"Radley", 0xff2a2a2e, 0xff1a1a1c, 0xffd8c898}, {"SkyHarbor", 0xff121212, 0xff303034, 0xffe0e0e0},
    {"XJ", 0xff3a2418, 0xff8a6a4a, 0xfff0e0c0},     {"KVL", 0xff101010, 0xff58585c, 0xfff0f0f0},
    {"Corda", 0xff2a1c14, 0xffb07038, 0xfff0e8d8},  {"Garrow", 0xff0e2a14, 0xff3a7a44, 0xfff0f0e8},
    {"Trellis", 0xff0e2a14, 0xff3a7a44, 0xfff0f0e8}, {"Silver", 0xff1c1c1e, 0xffd0d0d4, 0xff1a1a1c},
};
constexpr Livery otherLivery{"", 0xff1e1e20, 0xff6a6a70, 0xfff0f0f0};

// The comparison is case-sensitive and from the first character. The reference points into the
// constant tables above, so it stays valid for the whole run.
const Livery& liveryOf(std::string_view rowName)
{
    for (const Livery& livery : liveries)
        if (rowName.starts_with(livery.maker)) return livery;
    return otherLivery;
}

// A colour of its own for each name: its hue from the name's hash.
juce::Colour colourOf(std::string_view name, float saturation, float brightness)
{
    // A hash of 725 leaves 5, a hue of 5/360 of the colour circle. The language does not fix the
    // values of `std::hash`, so another standard library may give the same name another hue.
    const auto hash = std::hash<std::string_view>{}(name);
    return juce::Colour::fromHSV(float(hash % 360) / 360.0f, saturation, brightness, 1.0f);
}

// An amp head's front: the covering round a control plate, piping, and the model's name on the plate.
void paintFront(juce::Graphics& g, float width, float height, const Livery& livery, const std::string& name)
{
    // All measures but the piping's width and inset are fractions of the size, so one routine
    // serves both devices. On the phone's 320 by 200 front the plate is inset 6.4 at the sides and
    // 20 above and below, which leaves it 160 high.
    const juce::Rectangle<float> box(0.0f, 0.0f, width, height);
    g.setGradientFill(juce::ColourGradient(juce::Colour(livery.covering).brighter(0.25f), 0.0f, 0.0f,
                                           juce::Colour(livery.covering).darker(0.4f), 0.0f, height, false));
    g.fillRoundedRectangle(box, height * 0.04f);
    const juce::Rectangle<float> plate = box.reduced(width * 0.02f, height * 0.1f);
    g.setGradientFill(juce::ColourGradient(juce::Colour(livery.plate).brighter(0.2f), 0.0f, plate.getY(),
                                           juce::Colour(livery.plate).darker(0.3f), 0.0f, plate.getBottom(), false));
    g.fillRoundedRectangle(plate, height * 0.02f);
    // The piping colour is derived from the plate, so it stands out on light and dark plates alike
    // without an entry of its own in the table.
    g.setColour(juce::Colour(livery.plate).contrasting(0.4f).withAlpha(0.7f));
    g.drawRoundedRectangle(plate.reduced(1.5f), height * 0.02f, 1.5f);
    g.setColour(juce::Colour(livery.lettering));
    g.setFont(appFont(plate.getHeight() * 0.09f, true));
    // Trimming 86 percent off the top leaves a strip at the foot of the plate: 22.4 points on the
    // phone, for lettering 14.4 high. The name is kept to one line and squeezed if it is too long.
    g.drawFittedText(name, plate.withTrimmedTop(plate.getHeight() * 0.86f).toNearestInt(),
                     juce::Justification::centred, 1);
}

// Adds two recipes for the face, one per device, that differ in size and in the suffix on the
// image name.
void addFront(std::vector<ImageRecipe>& images, const ModelFace& face)
{
    const std::string name = Models::ampModelEntry(face.model.index).typeName;
    // The livery is chosen by the panel's name, while the text on the plate is the model's type
    // name, so models that share a panel name share its colours.
    const Livery& livery = liveryOf(AmpControllerBase::ampXibNameForIndex(face.model.index));
    for (const auto& [idiom, width, height] :
         {std::tuple{Idiom::tablet, tabletWidth, tabletHeight}, std::tuple{Idiom::phone, phoneWidth, phoneHeight}})
        images.push_back({face.panel.image + std::string(imageSuffix(idiom)), width, height,
                          [=, w = float(width), h = float(height)](juce::Graphics& g)
                          { paintFront(g, w, h, livery, name); }});
}

// An amp knob: a coloured skirt under the cap, or a chicken head for the films that name one.
void paintAmpKnob(juce::Graphics& g, juce::Rectangle<float> area, float position, juce::Colour skirt, KnobLook look)
{
    // Painted from the outside in, each disc covering the middle of the one before. At 48 points
    // the dark rim starts 0.96 in, the skirt 2.88 and the cap 5.76, so a skirt ring of about 2.9
    // points stays visible. Only the cap depends on the position.
    g.setColour(skirt.darker(0.3f));
    g.fillEllipse(area.reduced(area.getWidth() * 0.02f));
    g.setColour(skirt);
    g.fillEllipse(area.reduced(area.getWidth() * 0.06f));
    paintKnob(g, area.reduced(area.getWidth() * 0.12f), position, look);
}

void addKnobFilm(std::vector<ImageRecipe>& images, const std::string& sample, const std::string& film)
{
    // The hue comes from the film's name for both images, so the still sample and the moving film
    // show the same knob.
    const juce::Colour skirt = colourOf(film, 0.5f, 0.65f);
    const KnobLook look = film.find("Chickenhead") != std::string::npos ? KnobLook::chickenHead : KnobLook::panel;
    // The sample is a single still, drawn at the middle of the knob's travel.
    images.push_back({sample, knobSize, knobSize, [=](juce::Graphics& g)
                      { paintAmpKnob(g, {float(knobSize), float(knobSize)}, 0.5f, skirt, look); }});
    images.push_back(filmRecipe(film, knobSize, knobSize, knobFrames,
                                [=](juce::Graphics& g, juce::Rectangle<float> area, float position)
                                { paintAmpKnob(g, area, position, skirt, look); }));
}

// Every pair the rows name on either device, once each, keyed by the image names the store looks up.
std::map<std::string, std::string> knobFilms()
{
    std::map<std::string, std::string> films;
    // `emplace` keeps the first film stored under a sample, so a later pair with the same sample
    // name changes nothing. The map is also sorted, which makes the order of the recipes
    // independent of the order of the rows.
    const auto add = [&films](const std::string& sample, const std::string& film)
    { films.emplace(fileStem(sample), fileStem(film)); };
    for (const FilmStripAmpRow& row : filmStripAmpRows())
        for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
        {
            // A row with its own setup adds no general pair; its films come from the tag lists
            // below.
            if (!row.plain.hasOwnSetup()) add(row.sample(idiom), row.film(idiom));
            for (const TagFilm& tagFilm : row.plain.filmsByTag)
                add(row.named(tagFilm.sample, idiom), row.named(tagFilm.film, idiom));
            // These films belong to the tablet alone, so they are resolved with the tablet's names
            // and skipped on the phone's pass.
            if (idiom == Idiom::tablet)
                for (const TagFilm& tagFilm : row.tabletFilmsByTag)
                    add(row.named(tagFilm.sample, idiom), row.named(tagFilm.film, idiom));
        }
    // These pairs are constants of the panel and are added directly, with no device to resolve
    // them for.
    for (const TagFilm& film : {PulledKnobAmpPanel::blackFilm, PulledKnobAmpPanel::beigeFilm, PulledKnobAmpPanel::pulledFilm})
        add(film.sample, film.film);
    return films;
}

// A logo: the maker's name in script on a dark badge.
void paintLogo(juce::Graphics& g, float width, float height, const std::string& text, juce::Colour colour)
{
    // Also draws the name plates of the four-channel head and the channel views, so a change here
    // shows on all of them. The lettering is half the height: 31 points on a 62-point logo, 13 on
    // a 26-point plate.
    const juce::Rectangle<float> badge(width, height);
    g.setColour(juce::Colours::black.withAlpha(0.75f));
    g.fillRoundedRectangle(badge.reduced(1.0f), height * 0.25f);
    g.setColour(colour);
    g.drawRoundedRectangle(badge.reduced(2.0f), height * 0.25f, 1.5f);
    g.setFont(appFont(height * 0.5f, true).italicised());
    g.drawFittedText(text, badge.reduced(height * 0.2f).toNearestInt(), juce::Justification::centred, 1);
}

// A cable: a thick rubber lead with a jack plug at each end.
void paintCable(juce::Graphics& g, float width, float height, juce::Colour rubber)
{
    // The lead starts and ends inside the plugs, which are painted later and hide its ends. On a
    // 300 by 70 cable it runs from x 21 to 279, while the plugs cover 0 to 42 and 258 to 300. One
    // control point is low and the other high, which bends it into a flat S.
    juce::Path lead;
    lead.startNewSubPath(height * 0.3f, height * 0.5f);
    lead.cubicTo(width * 0.35f, height * 0.95f, width * 0.65f, height * 0.05f, width - height * 0.3f, height * 0.5f);
    g.setColour(rubber);
    g.strokePath(lead, juce::PathStrokeType(height * 0.16f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour(juce::Colour(0xffb8b8bc));
    for (const float x : {0.0f, width - height * 0.6f})
        g.fillRoundedRectangle(x, height * 0.38f, height * 0.6f, height * 0.24f, height * 0.06f);
}

// A lamp: a pilot bulb or LED in its bezel, lit or dark.
void paintLamp(juce::Graphics& g, float size, juce::Colour light, bool lit)
{
    const juce::Rectangle<float> bezel(size, size);
    g.setColour(juce::Colour(0xff8a8a90));
    g.fillEllipse(bezel.reduced(size * 0.04f));
    const auto jewel = bezel.reduced(size * 0.18f);
    // The dark glass is the lit colour darkened, so the two images of a lamp read as the same
    // lamp. The gradient below is radial and brightest at the centre.
    const juce::Colour glass = lit ? light : light.darker(2.5f);
    g.setGradientFill(juce::ColourGradient(glass.brighter(lit ? 0.8f : 0.2f), jewel.getCentreX(), jewel.getCentreY(),
                                           glass, jewel.getRight(), jewel.getBottom(), true));
    g.fillEllipse(jewel);
}

// Both images get the same size and colour and differ only in the lit flag, so swapping one for
// the other does not move the lamp.
void addLamp(std::vector<ImageRecipe>& images, const char* dark, const char* lit, juce::Colour light)
{
    constexpr int size = 32;
    images.push_back({dark, size, size, [=](juce::Graphics& g) { paintLamp(g, float(size), light, false); }});
    images.push_back({lit, size, size, [=](juce::Graphics& g) { paintLamp(g, float(size), light, true); }});
}

// The bridging harness between the two channels' inputs: one lead per channel in use, a jumper between them
// when bridged (the combined value's bit 1), the lead to the first channel when its switch is on (bit 0 off).
void paintHarness(juce::Graphics& g, float width, float height, int value)
{
    // Value 0 is the first channel alone, 1 the second alone, 2 the first with the jumper and 3
    // the second with the jumper.
    const bool bridged = value >= 2, first = value % 2 == 0;
    const float jackY = height * 0.25f;
    const juce::Point<float> jacks[] = {{width * 0.2f, jackY}, {width * 0.8f, jackY}};
    const juce::Point<float> amp{width * 0.5f, height * 0.9f};
    const auto lead = [&](juce::Point<float> from, juce::Point<float> to, juce::Colour colour)
    {
        juce::Path path;
        path.startNewSubPath(from);
        // The control point lies on the bottom edge, so a lead sags between its ends. At height 80
        // the jacks sit at y 20, and the jumper between them hangs down to y 50 at its middle.
        path.quadraticTo({(from.x + to.x) * 0.5f, height}, to);
        g.setColour(colour);
        g.strokePath(path, juce::PathStrokeType(height * 0.08f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    };
    lead(amp, jacks[first ? 0 : 1], juce::Colour(0xff101012));
    if (bridged) lead(jacks[0], jacks[1], juce::Colour(0xff8a1a1a));
    // The jacks are painted last so that they cover the ends of the leads.
    g.setColour(juce::Colour(0xffb8b8bc));
    for (const auto& jack : jacks)
        g.fillEllipse(juce::Rectangle<float>(height * 0.2f, height * 0.2f).withCentre(jack));
}

// The four-channel head's channel buttons (dark, and lit in each mode's colour) and its name plates.
void addFourChannelParts(std::vector<ImageRecipe>& images)
{
    constexpr int size = 40;
    // Indexed in step with `modeButtonImages`: a further mode there needs a colour here at the
    // same place.
    const juce::uint32 modeColours[] = {0xff30d040, 0xffff9020, 0xffff2020};
    images.push_back({FourChannelAmpPanel::buttonOffImage, size, size,
                      [](juce::Graphics& g) { paintLamp(g, float(size), juce::Colour(0xff909090), false); }});
    for (size_t mode = 0; mode < FourChannelAmpPanel::modeButtonImages.size(); ++mode)
        images.push_back({FourChannelAmpPanel::modeButtonImages[mode], size, size, [colour = modeColours[mode]](juce::Graphics& g)
                          { paintLamp(g, float(size), juce::Colour(colour), true); }});
    // Pairs names with texts by index and is bounded by the names, so each text list must be at
    // least as long as its image list. The text is copied into the recipe.
    const auto plates = [&](std::span<const char* const> names, std::span<const char* const> texts)
    {
        for (size_t i = 0; i < names.size(); ++i)
            images.push_back({names[i], 160, 26, [text = std::string(texts[i])](juce::Graphics& g)
                              { paintLogo(g, 160.0f, 26.0f, text, juce::Colour(0xffc8a04a)); }});
    };
    constexpr const char* channels[] = {"CHANNEL 1", "CHANNEL 2", "CHANNEL 3", "CHANNEL 4"};
    constexpr const char* modes[] = {"GREEN", "ORANGE", "RED"};
    constexpr const char* masters[] = {"MASTER 1", "MASTER 2"};
    constexpr const char* pairs[] = {"CHANNELS 1 - 2", "CHANNELS 3 - 4"};
    plates(FourChannelAmpPanel::channelImages, channels);
    plates(FourChannelAmpPanel::modeImages, modes);
    plates(FourChannelAmpPanel::masterImages, masters);
    plates(FourChannelAmpPanel::backgroundImages, pairs);
}

void addParts(std::vector<ImageRecipe>& images)
{
    for (const FilmStripAmpRow& row : filmStripAmpRows())
    {
        // The image name is derived from the row's class name by the logo panel itself, which
        // keeps the drawn file and the looked-up file in step.
        const std::string logo = LogoAmpPanel::logoImageOf(row.plain.className);
        // The maker's name, or the whole row name of a maker without a livery of its own.
        const std::string rowName = std::string(row.plain.className).substr(3);
        // `liveryOf` compares from the first character, so the three leading characters of the
        // class name have to be gone before this call.
        const Livery& livery = liveryOf(rowName);
        // The first character tells whether the maker text is empty. The logo is lettered in the
        // livery's plate colour, since the badge behind it is dark.
        const std::string maker = *livery.maker ? livery.maker : rowName;
        const juce::Colour colour(livery.plate);
        images.push_back({logo, 144, 62, [=](juce::Graphics& g) { paintLogo(g, 144.0f, 62.0f, maker, colour); }});
    }
    addLamp(images, "DrKZWreckBulbOff", "DrKZWreckBulbOn", juce::Colour(0xffffb040));
    addLamp(images, "SkyHarborBulbOff", "SkyHarborBulbOn", juce::Colour(0xffff3020));
    addLamp(images, "QW500RedLedOff", "QW500RedLedOn", juce::Colour(0xffff2010));
    addLamp(images, PulledKnobAmpPanel::ledOffImage, PulledKnobAmpPanel::ledOnImage, juce::Colour(0xff30ff40));
    images.push_back({HarnessAmpPanel::darkLampImage, 32, 32,
                      [](juce::Graphics& g) { paintLamp(g, 32.0f, juce::Colour(0xffff3020), false); }});
    // The position in `harnessImages` is the combined value that `paintHarness` splits into its
    // two switches, so the order of that array decides which picture each state shows.
    for (size_t value = 0; value < std::size(HarnessAmpPanel::harnessImages); ++value)
        images.push_back({HarnessAmpPanel::harnessImages[value], 180, 80, [value](juce::Graphics& g)
                          { paintHarness(g, 180.0f, 80.0f, int(value)); }});
    addFourChannelParts(images);
    // Length and height are set per cable, and the thickness follows the height: 11.2 points for a
    // lead 70 high, 6.4 for one 40 high.
    for (const auto& [name, width, height, rubber] :
         {std::tuple{PatchCableAmpPanel::mainCableImage, 300, 70, 0xff101012u},
          std::tuple{PatchCableAmpPanel::patchCable1Image, 110, 40, 0xff8a1a1au},
          std::tuple{PatchCableAmpPanel::patchCable2Image, 110, 40, 0xff1a3a8au},
          std::tuple{PatchCableAmpPanel::spareCableImage, 110, 40, 0xff2a2a2au},
          std::tuple{InstrumentCableAmpPanel::cableImage, 360, 70, 0xff101012u}})
        images.push_back({name, width, height,
                          [w = float(width), h = float(height), colour = juce::Colour(rubber)](
                              juce::Graphics& g) { paintCable(g, w, h, colour); }});
    // The lambda keeps only a pointer to the text, which is enough because string literals last
    // for the whole run.
    for (const auto& [name, text] :
         {std::pair{ChannelViewsAmpPanel::cleanImage, "CLEAN"}, std::pair{ChannelViewsAmpPanel::leadImage, "LEAD"}})
        images.push_back({name, 300, 50, [logo = text](juce::Graphics& g) {
                              paintLogo(g, 300.0f, 50.0f, logo, juce::Colour(0xffe8e0c8));
                          }});
}
} // namespace

std::vector<ImageRecipe> ampPanelImages()
{
    std::vector<ImageRecipe> images;
    for (const auto& [sample, film] : knobFilms())
        addKnobFilm(images, sample, film);
    // The faces cover more than one catalogue; those that are not amps are passed over here.
    for (const ModelFace& face : ModelFaces::all())
        if (face.model.catalogue == Catalogue::amps) addFront(images, face);
    addParts(images);
    return images;
}

} // namespace Resources
