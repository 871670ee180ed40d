/*
 * Paints the images of the stomp panels. knobFilms() collects sample and film names from the panel
 * tables into a map, and addKnobFilm() makes each pair a still knob and a film through the same
 * painter. addPanel() gives an effect model's face an enclosure for the tablet and one for the
 * phone, and the footswitch and LED follow. The recipes hold lambdas with copies of their colours,
 * sizes and names, so painting needs nothing from the function that built the list.
 */
#include "resources/images/StompPanelImages.h"

#include "app/core/ModelFaces.h"
#include "dsp/engine/ModelFactories.h"
#include "dsp/engine/ModelRow.h"
#include "resources/images/KnobPainter.h"
#include "resources/images/SwitchPainter.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Idiom.h"
#include "ui/stomps/panels/FilmStripStompPanel.h"
#include "ui/stomps/panels/StompEmpty.h"
#include "ui/stomps/panels/StompNoiseFilter.h"

#include <map>
#include <string_view>

namespace Resources
{
namespace
{
// The knobs' films: frames from 7 to 5 o'clock; 61 frames put 2, 3, 4, 5 and 6 positions on whole frames.
constexpr int knobSize = 48;
// 61 frames leave 60 steps between first and last, and 60 divides by 1 to 5: a four-position knob
// lands on frames 0, 20, 40 and 60.
constexpr int knobFrames = 61;
// The panels, in points: a quarter of the tablet's width under its top bar, a phone's page below the chain.
constexpr int tabletWidth = 256, tabletHeight = 688, phoneWidth = 320, phoneHeight = 488;
constexpr int footswitchSize = 60, ledSize = 16;

// The name of the image file a name the store looks up reads ("X.png" and "X" both read "X@2x.png").
std::string fileStem(std::string_view name)
{
    return std::string(name.ends_with(".png") ? name.substr(0, name.size() - 4) : name);
}

// A colour of its own for each name: its hue from the name's hash.
juce::Colour colourOf(std::string_view name, float saturation, float brightness)
{
    // Only 360 hues exist, so two names can come out alike.
    const auto hash = std::hash<std::string_view>{}(name);
    return juce::Colour::fromHSV(float(hash % 360) / 360.0f, saturation, brightness, 1.0f);
}

// A knob with a coloured skirt under the panel cap.
void paintStompKnob(juce::Graphics& g, juce::Rectangle<float> area, float position, juce::Colour skirt)
{
    g.setColour(skirt);
    // On a 48-point knob the skirt is 44.16 across and the cap's area 38.4, which leaves a
    // coloured rim of 2.88 around that area.
    g.fillEllipse(area.reduced(area.getWidth() * 0.04f));
    paintKnob(g, area.reduced(area.getWidth() * 0.1f), position, KnobLook::panel);
}

void addKnobFilm(std::vector<ImageRecipe>& images, const std::string& sample, const std::string& film)
{
    const juce::Colour skirt = colourOf(film, 0.55f, 0.6f);
    images.push_back({sample, knobSize, knobSize, [skirt](juce::Graphics& g)
                      { paintStompKnob(g, {float(knobSize), float(knobSize)}, 0.5f, skirt); }});
    images.push_back(filmRecipe(film, knobSize, knobSize, knobFrames,
                                [skirt](juce::Graphics& g, juce::Rectangle<float> area, float position)
                                { paintStompKnob(g, area, position, skirt); }));
}

// Every pair the panels name, once each, keyed by the image names the store looks up.
std::map<std::string, std::string> knobFilms()
{
    // The map drops a repeated sample, keeping its first film, and hands the pairs out in name
    // order.
    std::map<std::string, std::string> films;
    const auto add = [&films](const char* sample, const char* film)
    { films.emplace(fileStem(sample), fileStem(film)); };
    for (const FilmStripRow& row : FilmStripStompPanel::rows())
    {
        if (!row.hasOwnSetup()) add(row.sample, row.film);
        for (const TagFilm& tagFilm : row.filmsByTag)
            add(tagFilm.sample, tagFilm.film);
    }
    for (const TagFilm& film : StompNoiseFilter::films())
        add(film.sample, film.film);
    const StompEmpty empty;
    // The names need to live only for this call, as fileStem() copies them into new strings.
    add(empty.knobsFilmSampleName().c_str(), empty.knobsFilmImageName().c_str());
    return films;
}

void paintEnclosure(juce::Graphics& g, float width, float height, juce::Colour body, const std::string& name)
{
    // The 4-point margin makes room for the shadow, which is moved down 3 and so ends 1 point
    // above the image's edge.
    const juce::Rectangle<float> box(4.0f, 4.0f, width - 8.0f, height - 8.0f);
    g.setColour(juce::Colours::black.withAlpha(0.6f));
    g.fillRoundedRectangle(box.translated(0.0f, 3.0f), 14.0f);
    g.setGradientFill(juce::ColourGradient(body.brighter(0.35f), 0.0f, 0.0f, body.darker(0.5f), width, height, false));
    g.fillRoundedRectangle(box, 14.0f);
    g.setColour(body.darker(0.8f));
    g.drawRoundedRectangle(box.reduced(1.0f), 14.0f, 2.0f);
    // The label plate between the dials and the switches.
    const juce::Rectangle<float> plate(box.getX() + 14.0f, height * 0.69f, box.getWidth() - 28.0f, height * 0.045f);
    g.setColour(juce::Colours::black.withAlpha(0.55f));
    g.fillRoundedRectangle(plate, 4.0f);
    g.setColour(juce::Colours::white);
    // The text follows the plate's height: 0.045 of the tablet's 688 is 31 points, giving a font
    // of about 21.7.
    g.setFont(appFont(plate.getHeight() * 0.7f, true));
    g.drawFittedText(name, plate.toNearestInt(), juce::Justification::centred, 1);
}

// The index is looked up among the effect models, so pass only faces of the effects catalogue;
// stompPanelImages() filters for that.
void addPanel(std::vector<ImageRecipe>& images, const ModelFace& face)
{
    const std::string name = Models::effectModelEntry(face.model.index).typeName;
    // The colour comes from the image name without its idiom suffix, so the tablet's and the
    // phone's panel match.
    const juce::Colour body = colourOf(face.panel.image, 0.6f, 0.55f);
    for (const auto& [idiom, width, height] :
         {std::tuple{Idiom::tablet, tabletWidth, tabletHeight}, std::tuple{Idiom::phone, phoneWidth, phoneHeight}})
        images.push_back({face.panel.image + std::string(imageSuffix(idiom)), width, height,
                          [=, w = float(width), h = float(height)](juce::Graphics& g)
                          { paintEnclosure(g, w, h, body, name); }});
}

void paintFootswitch(juce::Graphics& g, juce::Rectangle<float> area, bool down)
{
    const auto nut = area.reduced(area.getWidth() * 0.06f);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xffd8d8dc), nut.getX(), nut.getY(), juce::Colour(0xff55555a),
                                           nut.getRight(), nut.getBottom(), false));
    g.fillEllipse(nut);
    // A pressed cap is smaller: in a 60-point image the nut is 52.8 across, and the cap 33.8 when
    // up but 27.5 when down.
    const auto cap = nut.reduced(nut.getWidth() * (down ? 0.24f : 0.18f));
    // This gradient is radial, spreading from the top left corner of the cap's bounds, whereas the
    // nut's is linear.
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xfff4f4f6), cap.getX(), cap.getY(), juce::Colour(0xff7a7a80),
                                           cap.getRight(), cap.getBottom(), true));
    g.fillEllipse(cap);
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    g.drawEllipse(cap, 1.0f);
}
} // namespace

std::vector<ImageRecipe> stompPanelImages()
{
    std::vector<ImageRecipe> images;
    for (const auto& [sample, film] : knobFilms())
        addKnobFilm(images, sample, film);
    for (const ModelFace& face : ModelFaces::all())
        if (face.model.catalogue == Catalogue::effects) addPanel(images, face);
    const auto square = [](float size) { return juce::Rectangle<float>(size, size); };
    images.push_back({"StompFootswitch", footswitchSize, footswitchSize,
                      [=](juce::Graphics& g) { paintFootswitch(g, square(footswitchSize), false); }});
    images.push_back({"StompFootswitchDown", footswitchSize, footswitchSize,
                      [=](juce::Graphics& g) { paintFootswitch(g, square(footswitchSize), true); }});
    images.push_back({"StompLedOn", ledSize, ledSize, [=](juce::Graphics& g) { paintLed(g, square(ledSize), true); }});
    return images;
}

} // namespace Resources
