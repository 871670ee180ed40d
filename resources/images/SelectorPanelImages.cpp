/*
 * Paints the images that the selector panels need beyond those of the film-strip panels.
 * knobFilms() gathers sample and film names from the panel tables and leaves out the samples that
 * filmStripSamples() finds, so that a knob drawn there is not added again here.
 * selectorPanelImages() turns the remaining pairs into knob recipes, then adds the pre-EQ's
 * switches and band plates, the de-esser's letters and the doubler's keys, taking the image names
 * from the panel classes themselves.
 */
#include "resources/images/SelectorPanelImages.h"

#include "resources/images/KnobPainter.h"
#include "resources/images/SwitchPainter.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/WidgetsColour.h"
#include "ui/stomps/panels/SelectorPanelRows.h"
#include "ui/stomps/panels/StompDeEsser.h"
#include "ui/stomps/panels/StompDouble.h"
#include "ui/stomps/panels/StompOCD.h"
#include "ui/stomps/panels/StompPreEQ3.h"

#include <map>
#include <set>
#include <string_view>

namespace Resources
{
namespace
{
// Knob films as the film-strip panels draw theirs: 61 frames put 2 to 6 positions on whole frames.
constexpr int knobSize = 48, knobFrames = 61;
constexpr int letterWidth = 16, letterHeight = 22;

// Cuts a trailing .png so that "X.png" and "X" count as one name when the sets and maps below
// compare them.
std::string fileStem(std::string_view name)
{
    return std::string(name.ends_with(".png") ? name.substr(0, name.size() - 4) : name);
}

juce::Colour colourOf(std::string_view name)
{
    // A hash of 725 leaves 5 after the modulo, a hue of 5/360. The C++ standard does not fix the
    // values of std::hash, so the hues can differ between standard libraries.
    const auto hash = std::hash<std::string_view>{}(name);
    return juce::Colour::fromHSV(float(hash % 360) / 360.0f, 0.5f, 0.65f, 1.0f);
}

// Both images come from one paint lambda, so the still sample is the film's knob at its middle
// position, 0.5.
void addKnobFilm(std::vector<ImageRecipe>& images, const std::string& sample, const std::string& film)
{
    const juce::Colour skirt = colourOf(film);
    const auto paint = [skirt](juce::Graphics& g, juce::Rectangle<float> area, float position) {
        g.setColour(skirt);
        g.fillEllipse(area.reduced(area.getWidth() * 0.04f));
        paintKnob(g, area.reduced(area.getWidth() * 0.1f), position, KnobLook::panel);
    };
    images.push_back({sample, knobSize, knobSize, [paint](juce::Graphics& g) {
                          paint(g, {float(knobSize), float(knobSize)}, 0.5f);
                      }});
    images.push_back(filmRecipe(film, knobSize, knobSize, knobFrames, paint));
}

// The knob films the film-strip images draw already, by sample.
std::set<std::string> filmStripSamples()
{
    std::set<std::string> samples;
    for (const FilmStripRow& row : FilmStripStompPanel::rows())
    {
        // A row with its own setup has its main sample skipped, but its tagged films still count;
        // knobFilms() applies the same test to its rows.
        if (!row.hasOwnSetup()) samples.insert(fileStem(row.sample));
        for (const TagFilm& film : row.filmsByTag)
            samples.insert(fileStem(film.sample));
    }
    return samples;
}

// The films this family names and the film-strip images lack, once each.
std::map<std::string, std::string> knobFilms()
{
    const std::set<std::string> drawn = filmStripSamples();
    std::map<std::string, std::string> films;
    const auto add = [&](const char* sample, const char* film) {
        // emplace keeps the first film given for a sample; a later pair with the same sample is
        // dropped without notice.
        if (!drawn.contains(fileStem(sample))) films.emplace(fileStem(sample), fileStem(film));
    };
    for (const FilmStripRow& row : selectorFilmRows())
    {
        if (!row.hasOwnSetup()) add(row.sample, row.film);
        for (const TagFilm& film : row.filmsByTag)
            add(film.sample, film.film);
    }
    for (const TagFilm& film : StompOCD::runningFilms())
        add(film.sample, film.film);
    return films;
}

// A band's background: a dark plate with the band's name.
ImageRecipe bandBackground(std::string name, std::string band)
{
    return {std::move(name), 230, 128, [band](juce::Graphics& g) {
                const juce::Rectangle<float> area(230.0f, 128.0f);
                g.setColour(juce::Colours::black.withAlpha(0.35f));
                g.fillRoundedRectangle(area.reduced(2.0f), 10.0f);
                g.setColour(widgetsColour.withAlpha(0.8f));
                g.setFont(appFont(14.0f, true));
                g.drawText(band, area.reduced(8.0f).withHeight(18.0f), juce::Justification::centred);
            }};
}

// A letter of the de-esser's display, lit.
ImageRecipe letter(const std::string& prefix, char character)
{
    return {prefix + character, letterWidth, letterHeight, [character](juce::Graphics& g) {
                g.setColour(widgetsColour);
                g.setFont(appFont(float(letterHeight) * 0.9f, true));
                g.drawText(juce::String::charToString(juce::juce_wchar(character)),
                           juce::Rectangle<float>(float(letterWidth), float(letterHeight)),
                           juce::Justification::centred);
            }};
}

// A voice switch: a key with its voice's name, lit when on.
ImageRecipe voiceKey(std::string name, std::string title, bool on)
{
    return {std::move(name), 52, 26, [title, on](juce::Graphics& g) {
                const auto area = juce::Rectangle<float>(52.0f, 26.0f).reduced(1.5f);
                g.setColour(on ? widgetsColour : juce::Colour(0xff2a2a2a));
                g.fillRoundedRectangle(area, 5.0f);
                g.setColour(on ? juce::Colours::black : juce::Colours::white.withAlpha(0.8f));
                g.setFont(appFont(10.0f, true));
                g.drawText(title, area, juce::Justification::centred);
            }};
}

void addLetters(std::vector<ImageRecipe>& images)
{
    // The set removes repeats, so a letter shared by several texts gets one recipe. A character
    // that these five texts lack gets no image, so a new mode or type text must be sampled here
    // too.
    std::set<char> characters;
    for (const std::string_view text : {StompDeEsser::modeText(0.0f), StompDeEsser::modeText(0.7f),
                                        StompDeEsser::modeText(1.0f), StompDeEsser::typeText(0.0f),
                                        StompDeEsser::typeText(1.0f)})
        characters.insert(text.begin(), text.end());
    for (const char c : characters)
        images.push_back(letter(StompDeEsser::digitPrefix, c));
}
} // namespace

std::vector<ImageRecipe> selectorPanelImages()
{
    std::vector<ImageRecipe> images;
    for (const auto& [sample, film] : knobFilms())
        addKnobFilm(images, sample, film);
    // Positions and band names pair by index with the panel's switch images and backgrounds, so
    // the orders must agree.
    const float positions[] = {-1.0f, 0.0f, 1.0f};
    const char* bands[] = {"LOW", "MID", "HIGH"};
    for (size_t b = 0; b < 3; ++b)
    {
        // The position is copied into the lambda, since the array is gone once this function
        // returns.
        images.push_back({StompPreEQ3::switchImages[b], 40, 60, [position = positions[b]](juce::Graphics& g) {
                              paintLeverSwitch(g, {40.0f, 60.0f}, position);
                          }});
        images.push_back(bandBackground(StompPreEQ3::backgrounds[b], bands[b]));
    }
    addLetters(images);
    const char* voices[] = {"GROUP", "LOWER", "UNISON", "HIGHER"};
    // The bound comes from the panel's images alone, so voices must hold a title for each of them,
    // in the same order.
    for (size_t v = 0; v < StompDouble::voiceImages.size(); ++v)
        for (const bool on : {false, true})
            images.push_back(
                voiceKey(std::string(StompDouble::voiceImages[v]) + (on ? "On" : ""), voices[v], on));
    return images;
}

} // namespace Resources
