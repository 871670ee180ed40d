/*
 * Builds the bottom bar's pictures: buttons in a normal and a selected state, the metronome's
 * light, and the slider's two thumbs and track. A pictogram function draws a button's sign into a
 * box it is given, with the colour already set. The button function paints the plate, picks the
 * ink, calls the pictogram and writes the caption. addButton makes both states, and
 * bottomBarImages ties names to pictograms and returns 31 recipes, 26 of them for 13 buttons.
 */
#include "resources/images/BottomBarImages.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/WidgetsColour.h"

#include <array>
#include <numbers>

namespace Resources
{
namespace
{
// The plate follows this side, but the captioned icon's box and the caption's height in button are
// fixed numbers that fit 44, so they need moving if it changes.
constexpr int buttonSide = 44;
const juce::Colour idle(205, 200, 190);

using Pictogram = std::function<void(juce::Graphics&, juce::Rectangle<float>, juce::Colour)>;

void strokeLines(juce::Graphics& g, std::initializer_list<juce::Line<float>> lines, float width)
{
    for (const auto& line : lines)
        g.drawLine(line, width);
}

juce::Path triangle(juce::Rectangle<float> box, bool pointsRight)
{
    juce::Path path;
    if (pointsRight)
        path.addTriangle(box.getTopLeft(), {box.getRight(), box.getCentreY()}, box.getBottomLeft());
    else
        path.addTriangle(box.getTopRight(), {box.getX(), box.getCentreY()}, box.getBottomRight());
    return path;
}

void presets(juce::Graphics& g, juce::Rectangle<float> r, juce::Colour)
{
    for (int row = 0; row < 3; ++row)
    {
        // In the 18 high box that button passes, the rows lie at 3.6, 9 and 14.4. The dot starts 2
        // higher, half its height, to centre it on its line.
        const float y = r.getY() + r.getHeight() * (0.2f + 0.3f * float(row));
        g.fillEllipse(r.getX(), y - 2.0f, 4.0f, 4.0f);
        g.drawLine(r.getX() + 7.0f, y, r.getRight(), y, 2.0f);
    }
}

void song(juce::Graphics& g, juce::Rectangle<float> r, juce::Colour)
{
    g.fillEllipse(r.getX() + r.getWidth() * 0.15f, r.getBottom() - 7.0f, 8.0f, 6.0f);
    // The stem stands 7.5 from the left of the 8 wide head, half a unit inside its right edge, so
    // the two join without a gap.
    const float stem = r.getX() + r.getWidth() * 0.15f + 7.5f;
    strokeLines(g,
                {{stem, r.getBottom() - 4.0f, stem, r.getY()},
                 {stem, r.getY(), r.getRight() - 2.0f, r.getY() + 5.0f}},
                2.0f);
}

void looper(juce::Graphics& g, juce::Rectangle<float> r, juce::Colour)
{
    juce::Path ring;
    const auto c = r.reduced(2.0f);
    // Angles run clockwise from the top, so the arc from 0.5 to about 5.88 leaves a gap of 0.9
    // radians round twelve o'clock. The arrowhead sits in that gap and points right, along the
    // clockwise turn.
    ring.addCentredArc(c.getCentreX(), c.getCentreY(), c.getWidth() * 0.5f, c.getHeight() * 0.5f, 0.0f, 0.5f,
                       2.0f * std::numbers::pi_v<float> - 0.4f, true);
    g.strokePath(ring, juce::PathStrokeType(2.0f));
    g.fillPath(
        triangle(juce::Rectangle<float>(6.0f, 7.0f).withCentre({c.getCentreX() - 1.0f, c.getY()}), true));
}

void drums(juce::Graphics& g, juce::Rectangle<float> r, juce::Colour)
{
    // The body keeps the middle 60% of the height, which leaves room above for the stick. Its
    // sides start 3 down, halfway down the 6 high rim, where the ellipse is widest, so they meet
    // its ends.
    const auto body = r.reduced(0.0f, r.getHeight() * 0.2f);
    g.drawEllipse(body.withHeight(6.0f), 1.8f);
    strokeLines(g,
                {{body.getX(), body.getY() + 3.0f, body.getX(), body.getBottom()},
                 {body.getRight(), body.getY() + 3.0f, body.getRight(), body.getBottom()},
                 {body.getX(), body.getBottom(), body.getRight(), body.getBottom()},
                 {r.getX() + 3.0f, r.getY(), r.getCentreX(), body.getY() + 2.0f}},
                1.8f);
}

void studio(juce::Graphics& g, juce::Rectangle<float> r, juce::Colour)
{
    // Each circle is half the box's height across, so in a square box the two touch in the middle.
    // The case's top edge lies a quarter of the way down, through their centres.
    const float d = r.getHeight() * 0.5f;
    g.drawEllipse(r.getX(), r.getY(), d, d, 1.8f);
    g.drawEllipse(r.getRight() - d, r.getY(), d, d, 1.8f);
    g.drawRoundedRectangle(r.withTrimmedTop(d * 0.5f), 2.0f, 1.8f);
}

void tools(juce::Graphics& g, juce::Rectangle<float> r, juce::Colour)
{
    const float half = r.getWidth() * 0.5f;
    // i % 2 is the column and i / 2, a whole-number division, is the row, so 3 gives column 1 and
    // row 1. In an 18 square box the tiles are 6 by 6 with gaps of 3.
    for (int i = 0; i < 4; ++i)
        g.fillRoundedRectangle(r.getX() + half * float(i % 2), r.getY() + r.getHeight() * 0.5f * float(i / 2),
                               half - 3.0f, r.getHeight() * 0.5f - 3.0f, 1.5f);
}

void menu(juce::Graphics& g, juce::Rectangle<float> r, juce::Colour)
{
    for (int row = 0; row < 3; ++row)
        g.fillRoundedRectangle(r.getX(), r.getY() + r.getHeight() * (0.1f + 0.33f * float(row)), r.getWidth(),
                               3.0f, 1.5f);
}

void gauge(juce::Graphics& g, juce::Rectangle<float> r, juce::Colour)
{
    juce::Path arc;
    // The arc is centred on the bottom edge and runs from a quarter turn left of the top to a
    // quarter turn right, which draws the upper half of an ellipse. The needle starts from the
    // same centre.
    arc.addCentredArc(r.getCentreX(), r.getBottom(), r.getWidth() * 0.5f, r.getHeight() * 0.9f, 0.0f,
                      -std::numbers::pi_v<float> * 0.5f, std::numbers::pi_v<float> * 0.5f, true);
    g.strokePath(arc, juce::PathStrokeType(2.0f));
    g.drawLine(r.getCentreX(), r.getBottom(), r.getRight() - 3.0f, r.getY() + 4.0f, 2.0f);
}

void fork(juce::Graphics& g, juce::Rectangle<float> r, juce::Colour)
{
    const float left = r.getCentreX() - 4.0f, right = r.getCentreX() + 4.0f,
                joint = r.getY() + r.getHeight() * 0.6f;
    strokeLines(g,
                {{left, r.getY(), left, joint},
                 {right, r.getY(), right, joint},
                 {left, joint, right, joint},
                 {r.getCentreX(), joint, r.getCentreX(), r.getBottom()}},
                2.2f);
}

void rewind(juce::Graphics& g, juce::Rectangle<float> r, juce::Colour)
{
    // In an 18 wide box the bar covers 0 to 2.5, the first arrow 3 to 11.1, and the second takes
    // what is left, 11.1 to 18, so it is a little narrower.
    const auto box = r.withSizeKeepingCentre(r.getWidth(), r.getHeight() * 0.7f);
    g.fillRect(box.withWidth(2.5f));
    g.fillPath(triangle(box.withTrimmedLeft(3.0f).withWidth(box.getWidth() * 0.45f), false));
    g.fillPath(triangle(box.withTrimmedLeft(3.0f + box.getWidth() * 0.45f), false));
}

void play(juce::Graphics& g, juce::Rectangle<float> r, juce::Colour)
{
    g.fillPath(triangle(r.reduced(r.getWidth() * 0.15f, 0.0f), true));
}

void record(juce::Graphics& g, juce::Rectangle<float> r, juce::Colour ink)
{
    // A red of its own replaces the ink, brighter when selected. The state is read by comparing
    // ink with widgetsColour, so button has to pass exactly that colour for a selected button.
    g.setColour(ink == widgetsColour ? juce::Colour(250, 45, 35) : juce::Colour(170, 40, 35));
    g.fillEllipse(r.reduced(2.0f));
}

void metronome(juce::Graphics& g, juce::Rectangle<float> r, juce::Colour)
{
    juce::Path body;
    body.addQuadrilateral(r.getX() + r.getWidth() * 0.3f, r.getY(), r.getRight() - r.getWidth() * 0.3f,
                          r.getY(), r.getRight(), r.getBottom(), r.getX(), r.getBottom());
    g.strokePath(body, juce::PathStrokeType(1.8f));
    g.drawLine(r.getCentreX(), r.getBottom() - 3.0f, r.getRight() - 2.0f, r.getY() + 2.0f, 1.8f);
}

// A button: its pictogram on a dark plate with its caption under it; the selected one lit widgetsColour.
ImageRecipe button(const std::string& name, const std::string& caption, Pictogram pictogram, bool selected)
{
    return {name + (selected ? "_selected" : ""), buttonSide, buttonSide,
            [=](juce::Graphics& g)
            {
                const juce::Rectangle<float> plate(1.0f, 1.0f, buttonSide - 2.0f, buttonSide - 2.0f);
                g.setGradientFill(juce::ColourGradient(juce::Colour(58, 54, 52), plate.getTopLeft(),
                                                       juce::Colour(30, 28, 27), plate.getBottomLeft(),
                                                       false));
                g.fillRoundedRectangle(plate, 6.0f);
                g.setColour(selected ? widgetsColour : juce::Colour(80, 75, 72));
                g.drawRoundedRectangle(plate.reduced(0.5f), 6.0f, selected ? 1.5f : 1.0f);
                const juce::Colour ink = selected ? widgetsColour : idle;
                // Both boxes are 18 square, so pictograms are drawn at one scale. Without a
                // caption the box starts at y 13, centred on the plate; with one it moves up to y
                // 7, clear of the text between 29 and 39.
                const auto icon = caption.empty() ? plate.reduced(12.0f)
                                                  : juce::Rectangle<float>(13.0f, 7.0f, 18.0f, 18.0f);
                g.setColour(ink);
                pictogram(g, icon, ink);
                if (caption.empty()) return;
                // Set again because a pictogram may change the colour, as record does, and the
                // caption would then take that colour.
                g.setColour(ink);
                g.setFont(appFont(7.5f, true));
                g.drawText(caption, juce::Rectangle<float>(2.0f, 29.0f, buttonSide - 4.0f, 10.0f),
                           juce::Justification::centred, false);
            }};
}

void addButton(std::vector<ImageRecipe>& images, const std::string& name, const std::string& caption,
               Pictogram pictogram)
{
    images.push_back(button(name, caption, pictogram, false));
    images.push_back(button(name, caption, pictogram, true));
}

// The thumb: a round cap with a pointer towards the meter it sets (above for the output, below for the
// input).
ImageRecipe thumb(const std::string& name, bool pointsDown)
{
    return {name, 22, 22,
            [=](juce::Graphics& g)
            {
                const juce::Rectangle<float> cap(3.0f, 3.0f, 16.0f, 16.0f);
                g.setGradientFill(juce::ColourGradient(juce::Colour(235, 232, 226), cap.getTopLeft(),
                                                       juce::Colour(140, 136, 130), cap.getBottomRight(),
                                                       false));
                g.fillEllipse(cap);
                g.setColour(juce::Colour(40, 36, 34));
                g.drawEllipse(cap, 1.0f);
                juce::Path pointer;
                // The cap spans 3 to 19, so the base lies 2 inside it and the pointer joins it
                // without a gap. The two directions mirror each other in the 22 high picture: 22 -
                // 17 = 5 and 22 - 21.5 = 0.5.
                const float tip = pointsDown ? 21.5f : 0.5f, base = pointsDown ? 17.0f : 5.0f;
                pointer.addTriangle(8.0f, base, 14.0f, base, 11.0f, tip);
                g.setColour(widgetsColour);
                g.fillPath(pointer);
            }};
}
} // namespace

std::vector<ImageRecipe> bottomBarImages()
{
    std::vector<ImageRecipe> images;
    const std::array<std::tuple<const char*, const char*, Pictogram>, 8> sections = {{
        {"BottomSectionPresets", "PRESETS", presets},
        {"BottomSectionSong", "SONG", song},
        {"BottomSectionLooper", "LOOPER", looper},
        {"BottomSectionDrums", "DRUMS", drums},
        {"BottomSectionStudio", "STUDIO", studio},
        {"BottomSectionTools", "TOOLS", tools},
        {"BottomSectionMenu", "MENU", menu},
        {"BottomSectionCalibration", "ADJUST", gauge},
    }};
    for (const auto& [name, caption, pictogram] : sections)
        addButton(images, name, caption, pictogram);
    addButton(images, "BottomSectionTuner", "TUNER", fork);
    // The empty caption here and in the next three calls makes button centre the icon and write no
    // text.
    addButton(images, "BottomSectionRewind", "", rewind);
    addButton(images, "BottomSectionPlay", "", play);
    addButton(images, "BottomSectionRecord", "", record);
    addButton(images, "BottomSectionMetronome", "", metronome);
    // The lit light's name ends in "_highlighted", not in "_selected" as the buttons' do. Its halo
    // is 1.5 larger than the lamp on every side, which just fills the 12 square.
    for (const bool lit : {false, true})
        images.push_back({std::string("BottomSectionMetronomeLight") + (lit ? "_highlighted" : ""), 12, 12,
                          [lit](juce::Graphics& g)
                          {
                              const juce::Rectangle<float> lamp(1.5f, 1.5f, 9.0f, 9.0f);
                              if (lit)
                              {
                                  g.setColour(widgetsColour.withAlpha(0.35f));
                                  g.fillEllipse(lamp.expanded(1.5f));
                              }
                              g.setColour(lit ? juce::Colour(255, 210, 90) : juce::Colour(70, 45, 20));
                              g.fillEllipse(lamp);
                          }});
    images.push_back(thumb("BottomSectionSliderThumbDown", true));
    images.push_back(thumb("BottomSectionSliderThumbUp", false));
    images.push_back({"BottomSectionSliderTrack", 100, 4,
                      [](juce::Graphics& g)
                      {
                          g.setColour(juce::Colour(15, 14, 13));
                          g.fillRoundedRectangle(0.0f, 0.0f, 100.0f, 4.0f, 2.0f);
                          g.setColour(juce::Colour(95, 90, 85));
                          g.drawLine(1.0f, 3.6f, 99.0f, 3.6f, 0.6f);
                      }});
    return images;
}

} // namespace Resources
