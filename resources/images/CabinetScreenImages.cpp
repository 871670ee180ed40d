/*
 * Turns the cabinet tables and the stands' film geometry into a list of named recipes, each with a
 * pixel size and a closure that paints the picture when it is asked for. Three steps append to one
 * vector: a picture per cabinet name and idiom, the film frames of stands and microphones, and the
 * fixed parts of the screen. Cabinets are placed by CabinetPictures. Stands and microphones both
 * take their capsule point from StandFilms, so an arm and its microphone meet though they are
 * painted as separate images. The closures keep copies or views of their table rows, so the text
 * behind a view must outlive the recipes.
 */
#include "resources/images/CabinetScreenImages.h"

#include "resources/images/KnobPainter.h"
#include "resources/images/PedalboardImages.h"
#include "ui/amps/cabinet/CabinetPictures.h"
#include "ui/amps/cabinet/CabinetTables.h"
#include "ui/amps/cabinet/StandFilms.h"
#include "ui/kit/WidgetsColour.h"

#include <cstdio>
#include <functional>
#include <set>
#include <string_view>

namespace Resources
{
namespace
{
using StandFilms::Kind;

constexpr Idiom idioms[] = {Idiom::phone, Idiom::tablet};
// The tablet's films are drawn at one pixel per point and stretched by the stands, which keeps the many
// frames small.
constexpr float tabletFilmScale = 0.5f;

// The phone keeps the bare name and the tablet adds its ending, so both sizes of a picture can
// stand in one list without a clash.
std::string suffixed(std::string name, Idiom idiom)
{
    return idiom == Idiom::tablet ? name + "_iPad" : name;
}

std::string frameName(const std::string& film, int frame, Idiom idiom)
{
    // Room for four digits, the terminator and some spare; snprintf cuts a longer number instead
    // of writing past the end. Frame 7 of film "X" becomes "X_0007" on the phone and "X_0007_iPad"
    // on the tablet: the ending comes after the number.
    char number[8];
    std::snprintf(number, sizeof number, "%04d", frame);
    return suffixed(film + "_" + number, idiom);
}

// A colour of its own for each name, from a small palette.
juce::Colour paletteColour(std::string_view name, std::initializer_list<juce::uint32> palette)
{
    // The same name gets the same colour throughout a run, but std::hash may differ between
    // standard libraries, and two names can share a colour. The palette must not be empty, as the
    // remainder would divide by zero.
    const size_t pick = std::hash<std::string_view>{}(name) % palette.size();
    return juce::Colour(*(palette.begin() + pick));
}

// Paints from back to front, each disc covering the middle of the one before: rim, cone, ring,
// cap. With a diameter of 100 the radius is 50, the rim reaches 53, the ring lies at 41 and the
// cap at 13. Both gradients are radial and start up and left of the centre, so the speakers look
// lit from one side.
void paintSpeaker(juce::Graphics& g, const CabinetPictures::Speaker& speaker)
{
    const auto c = speaker.centre;
    const float r = speaker.diameter / 2.0f;
    g.setColour(juce::Colour(0xff101010));
    g.fillEllipse(c.x - r * 1.06f, c.y - r * 1.06f, r * 2.12f, r * 2.12f);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff4a4845), c.x - r * 0.4f, c.y - r * 0.4f,
                                           juce::Colour(0xff1b1a19), c.x + r, c.y + r, true));
    g.fillEllipse(c.x - r, c.y - r, r * 2.0f, r * 2.0f);
    g.setColour(juce::Colour(0xff2c2b29));
    // Below a radius of 25 the four percent would be thinner than one point, so the line is held
    // at 1.
    g.drawEllipse(c.x - r * 0.82f, c.y - r * 0.82f, r * 1.64f, r * 1.64f, std::max(1.0f, r * 0.04f));
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff6b6864), c.x - r * 0.1f, c.y - r * 0.1f,
                                           juce::Colour(0xff262523), c.x + r * 0.25f, c.y + r * 0.25f, true));
    g.fillEllipse(c.x - r * 0.26f, c.y - r * 0.26f, r * 0.52f, r * 0.52f);
}

// Sizes follow the strip: one of 200 by 40 gives a mouth of 100 by 28, an inner face 4.2 smaller
// on each side, and a throat 8.4 across.
void paintHorn(juce::Graphics& g, juce::Rectangle<float> strip)
{
    const auto mouth = strip.withSizeKeepingCentre(strip.getWidth() * 0.5f, strip.getHeight() * 0.7f);
    g.setColour(juce::Colour(0xff0d0d0d));
    g.fillRoundedRectangle(mouth, 4.0f);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff3a3937), mouth.getCentreX(), mouth.getY(),
                                           juce::Colour(0xff121212), mouth.getCentreX(), mouth.getBottom(), false));
    g.fillRoundedRectangle(mouth.reduced(mouth.getHeight() * 0.15f), 3.0f);
    g.setColour(juce::Colour(0xff050505));
    g.fillEllipse(mouth.withSizeKeepingCentre(mouth.getHeight() * 0.3f, mouth.getHeight() * 0.3f));
}

// A cloth over the baffle: a fine diagonal weave that lets the speakers show through.
void paintGrille(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour cloth)
{
    g.setColour(cloth.withAlpha(0.35f));
    g.fillRect(area);
    g.setColour(cloth.brighter(0.3f).withAlpha(0.18f));
    // The weave's lines begin and end outside the area and need the clip. The saved state drops it
    // again on return, so what the caller paints next is not cut.
    juce::Graphics::ScopedSaveState state(g);
    g.reduceClipRegion(area.toNearestInt());
    // Each line runs down the full height and as far to the right, at 45 degrees. Starting one
    // height to the left fills the lower left corner: for an area 60 wide and 100 high, d goes
    // from -100 to 56 in 40 lines.
    for (float d = -area.getHeight(); d < area.getWidth(); d += 4.0f)
        g.drawLine(area.getX() + d, area.getY(), area.getX() + d + area.getHeight(), area.getBottom(), 0.7f);
}

// The order is the depth of the picture: covering, baffle, horn, speakers, then the translucent
// cloth over them. The name plate and outline come after the cloth so that it doesn't tint them.
void paintCabinet(juce::Graphics& g, std::string_view name, Idiom idiom)
{
    const auto box = CabinetPictures::pictureBounds(idiom);
    const auto layout = CabinetPictures::layoutOf(name, idiom);
    const float frame = box.getWidth() * 0.07f;
    // The covering has five colours and the cloth four, both picked by the same hash. As 5 and 4
    // share no factor, all 20 pairs can occur: a hash of 13 takes entry 3 here and entry 1 of the
    // cloth's.
    const juce::Colour tolex = paletteColour(name, {0xff1c1b1a, 0xff2a211b, 0xff1d232b, 0xff2b2b2b, 0xffcfc3a5});
    g.setColour(tolex);
    g.fillRoundedRectangle(box, frame * 0.4f);
    g.setColour(tolex.brighter(0.25f));
    g.drawRoundedRectangle(box.reduced(1.5f), frame * 0.4f, 1.5f);
    auto baffle = box.reduced(frame, box.getHeight() * 0.07f);
    g.setColour(juce::Colour(0xff0c0c0c));
    g.fillRect(baffle);
    // The horn gets the top fifth of the baffle. It is painted before the speakers, so a speaker
    // reaching into that strip covers it.
    if (layout.horn) paintHorn(g, baffle.withHeight(baffle.getHeight() * 0.2f));
    for (const auto& speaker : layout.speakers) paintSpeaker(g, speaker);
    paintGrille(g, baffle, paletteColour(name, {0xff3d3a33, 0xff524a3c, 0xff2f2f33, 0xff6b6150}));
    g.setColour(juce::Colours::white.withAlpha(0.85f));
    const auto plate = juce::Rectangle<float>(baffle.getX() + 6.0f, baffle.getY() + 6.0f, frame * 1.6f, frame * 0.45f);
    g.fillRoundedRectangle(plate, 2.0f);
    g.setColour(juce::Colours::black.withAlpha(0.7f));
    g.drawRoundedRectangle(box.reduced(0.5f), frame * 0.4f, 1.0f);
}

// The stand's picture of frame f, in the stand's full-size points with the microphone's box on the left: a
// tripod on the floor, a pole and an arm to the microphone.
void paintStand(juce::Graphics& g, Kind kind, Idiom idiom, int frame)
{
    const auto size = StandFilms::sizeOf(idiom);
    const auto capsule = StandFilms::capsuleAt(kind, idiom, frame);
    const float mic = float(size.micWidth), w = float(size.standWidth), h = float(size.height);
    // Thicknesses and offsets count in sixtieths of the microphone box's width, as in
    // paintMicrophone. Changing the unit in one of the two would pull the arm and the microphone's
    // mount apart.
    const float unit = mic / 60.0f;
    const float poleX = w * 0.22f, floorY = h * 0.97f;
    // A condenser hangs below its arm, so the arm runs 28 units above the capsule; a dynamic is
    // held at the capsule's own height. paintMicrophone relies on the 28: its bar, 3 units thick,
    // starts 29.5 above the capsule and so is centred on this line.
    const float armY = float(capsule.y) - (kind == Kind::vertical ? 28.0f * unit : 0.0f);
    g.setColour(juce::Colour(0xff2a2a2a));
    juce::Path tripod;
    tripod.startNewSubPath(poleX, floorY - 24.0f * unit);
    tripod.lineTo(poleX - 30.0f * unit, floorY);
    tripod.startNewSubPath(poleX, floorY - 24.0f * unit);
    tripod.lineTo(poleX + 30.0f * unit, floorY);
    tripod.startNewSubPath(poleX, floorY - 24.0f * unit);
    tripod.lineTo(poleX + 6.0f * unit, floorY + 2.0f);
    g.strokePath(tripod, juce::PathStrokeType(3.0f * unit, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff5a5a5a), poleX - 2.0f * unit, 0.0f,
                                           juce::Colour(0xff1e1e1e), poleX + 2.0f * unit, 0.0f, false));
    // The height is chosen so that the pole ends where the tripod's legs begin: armY - 8 plus
    // floorY - armY - 16 is floorY - 24, in units. It starts 8 units above the arm.
    g.fillRect(poleX - 2.0f * unit, armY - 8.0f * unit, 4.0f * unit, floorY - armY - 16.0f * unit);
    // The arm starts at x = 0, the edge shared with the microphone's box, where the bar or shaft
    // painted by paintMicrophone ends.
    g.fillRect(0.0f, armY - 1.5f * unit, poleX, 3.0f * unit);
    g.setColour(juce::Colour(0xff111111));
    g.fillEllipse(poleX - 4.0f * unit, armY - 4.0f * unit, 8.0f * unit, 8.0f * unit);
}

// The microphone of frame f in its box: a condenser hangs head down from the arm, a dynamic points away from
// the stand.
void paintMicrophone(juce::Graphics& g, const CabinetTables::Row& row, Idiom idiom, int frame)
{
    const bool condenser = CabinetTables::isCondenser(row);
    // Must be the kind of the stand shown beside it, as the two kinds follow separate capsule
    // tracks.
    const Kind kind = condenser ? Kind::vertical : Kind::horizontal;
    const auto size = StandFilms::sizeOf(idiom);
    const auto c = StandFilms::capsuleAt(kind, idiom, frame).toFloat();
    const float mic = float(size.micWidth), unit = mic / 60.0f;
    const juce::Colour body = paletteColour(row.name, {0xffb9b4a8, 0xff2b2b2d, 0xff8d8a84, 0xffc9a860, 0xff3f4a55});
    const juce::Colour mesh(0xffd8d8d8);
    if (condenser)
    {
        // The body rises 48 units from the capsule's centre and the mesh head is painted over its
        // lower end.
        const float head = 11.0f * unit, width = 20.0f * unit, length = 48.0f * unit;
        g.setColour(body);
        g.fillRoundedRectangle(c.x - width / 2.0f, c.y - length, width, length, width * 0.3f);
        g.setColour(body.darker(0.5f));
        // The bar runs from the body's left side to the box's right edge: c.x - width / 2 plus
        // this width is mic. There it meets the stand's arm.
        g.fillRect(c.x - width / 2.0f, c.y - 29.5f * unit, mic - c.x + width / 2.0f, 3.0f * unit);
        g.setColour(mesh);
        g.fillEllipse(c.x - head, c.y - head, head * 2.0f, head * 2.2f);
        g.setColour(mesh.darker(0.5f));
        // From 7.7 units above the centre in steps of 3 while below 11, which makes seven wires.
        for (float y = c.y - head * 0.7f; y < c.y + head; y += 3.0f * unit)
            g.drawLine(c.x - head * 0.8f, y, c.x + head * 0.8f, y, 0.6f * unit);
        return;
    }
    const float head = 9.0f * unit, thick = 13.0f * unit;
    juce::Path shaft;
    // The shaft begins inside the head, 0.6 of its radius from the centre, so no gap shows once
    // the mesh is painted over it. Its width takes it exactly to the box's right edge, where the
    // arm begins.
    shaft.addRoundedRectangle(c.x + head * 0.6f, c.y - thick / 2.0f, mic - c.x - head * 0.6f, thick, thick * 0.3f);
    g.setColour(body);
    g.fillPath(shaft);
    g.setColour(mesh);
    g.fillEllipse(c.x - head, c.y - head, head * 2.0f, head * 2.0f);
    g.setColour(mesh.darker(0.5f));
    for (float x = c.x - head * 0.6f; x < c.x + head * 0.8f; x += 3.0f * unit)
        g.drawLine(x, c.y - head * 0.7f, x, c.y + head * 0.7f, 0.6f * unit);
}

// A frame of a film, at the idiom's scale.
ImageRecipe filmFrame(std::string name, double width, double height, Idiom idiom, std::function<void(juce::Graphics&)> paint)
{
    // The size in pixels shrinks with the scale while the painter goes on working in full-size
    // points, as the transform is set before it runs. A tablet frame of 300 by 500 points becomes
    // a picture of 150 by 250.
    const float scale = idiom == Idiom::tablet ? tabletFilmScale : 1.0f;
    return {std::move(name), juce::roundToInt(width * scale), juce::roundToInt(height * scale),
            [scale, paint = std::move(paint)](juce::Graphics& g) {
                g.addTransform(juce::AffineTransform::scale(scale));
                paint(g);
            }};
}

void addCabinets(std::vector<ImageRecipe>& images)
{
    // Several rows may carry one name, and the picture is laid out by name, so only the first row
    // of each adds its two recipes.
    std::set<std::string_view> seen;
    for (const auto& row : CabinetTables::cabinets())
    {
        if (!seen.insert(row.name).second) continue;
        for (const Idiom idiom : idioms)
        {
            // paintCabinet fills these same bounds; the size and the drawing must come from one
            // place or the picture would be cut or leave a margin.
            const auto box = CabinetPictures::pictureBounds(idiom).toNearestInt();
            images.push_back({suffixed(row.name, idiom), box.getWidth(), box.getHeight(),
                              [name = std::string_view(row.name), idiom](juce::Graphics& g) { paintCabinet(g, name, idiom); }});
        }
    }
}

// Each idiom gets frameCount frames of two stands and of every microphone row: 10 frames and 5
// microphones would make 2 x 10 x 7 = 140 recipes. Stands and microphones differ in width but
// share the height, so their pictures line up side by side.
void addFilms(std::vector<ImageRecipe>& images)
{
    for (const Idiom idiom : idioms)
    {
        const auto size = StandFilms::sizeOf(idiom);
        for (int f = 0; f < StandFilms::frameCount; ++f)
        {
            for (const Kind kind : {Kind::vertical, Kind::horizontal})
                images.push_back(filmFrame(frameName(StandFilms::standImageName(kind), f, idiom), size.standWidth,
                                           size.height, idiom,
                                           [kind, idiom, f](juce::Graphics& g) { paintStand(g, kind, idiom, f); }));
            // The row is copied into each closure, unlike the cabinets, which keep only a view of
            // the name.
            for (const auto& row : CabinetTables::microphones())
                images.push_back(filmFrame(frameName(row.name, f, idiom), size.micWidth, size.height, idiom,
                                           [row, idiom, f](juce::Graphics& g) { paintMicrophone(g, row, idiom, f); }));
        }
    }
}

// The cabinet's sign for the way back to the amp: a head over its box.
juce::Path ampSign(juce::Rectangle<float> box)
{
    juce::Path sign;
    // removeFromTop shrinks box itself, so the next line gets what is left. In a box 20 high the
    // head's strip is 8, trimmed to 6, and the lower part takes 12 with a gap of one point between
    // them.
    sign.addRoundedRectangle(box.removeFromTop(box.getHeight() * 0.4f).reduced(0.0f, 1.0f), 1.5f);
    sign.addRoundedRectangle(box, 1.5f);
    return sign;
}

// Two circles: the cabinet's cones matched to the amp.
juce::Path matchSign(juce::Rectangle<float> box)
{
    juce::Path sign;
    // The left half is cut off box, leaving the right half for the second. The shapes are round
    // only when the box is twice as wide as high: 20 by 10 gives two circles of 9.
    sign.addEllipse(box.removeFromLeft(box.getWidth() / 2.0f).reduced(0.5f));
    sign.addEllipse(box.reduced(0.5f));
    return sign;
}

// An eye over a grid: the view from above.
juce::Path previewSign(juce::Rectangle<float> box)
{
    juce::Path sign;
    sign.addRectangle(box.reduced(1.0f));
    // The cross runs to the box's edges while the frame is drawn in by a point, so the lines reach
    // slightly past it.
    sign.startNewSubPath(box.getCentreX(), box.getY());
    sign.lineTo(box.getCentreX(), box.getBottom());
    sign.startNewSubPath(box.getX(), box.getCentreY());
    sign.lineTo(box.getRight(), box.getCentreY());
    return sign;
}

// The two diagonals enclose no area, so filling this path would draw nothing; it shows only as a
// stroke.
juce::Path closeSign(juce::Rectangle<float> box)
{
    juce::Path sign;
    sign.startNewSubPath(box.getTopLeft());
    sign.lineTo(box.getBottomRight());
    sign.startNewSubPath(box.getTopRight());
    sign.lineTo(box.getBottomLeft());
    return sign;
}

ImageRecipe thumb(std::string name, float side)
{
    // The picture has whole pixels while the painter keeps the float side, so a fractional side
    // could differ slightly from its picture. For 24 the disc is 22 across and the dot 7.2.
    const int size = juce::roundToInt(side);
    return {std::move(name), size, size, [side](juce::Graphics& g) {
                const auto area = juce::Rectangle<float>(side, side).reduced(1.0f);
                g.setGradientFill(juce::ColourGradient(juce::Colour(0xffe8e8e8), area.getCentreX(), area.getY(),
                                                       juce::Colour(0xff8a8a8a), area.getCentreX(), area.getBottom(),
                                                       false));
                g.fillEllipse(area);
                g.setColour(widgetsColour);
                g.fillEllipse(area.withSizeKeepingCentre(side * 0.3f, side * 0.3f));
            }};
}

void addScreenParts(std::vector<ImageRecipe>& images)
{
    images.push_back({"CabBlendBackground", 380, 44, [](juce::Graphics& g) {
                          g.setColour(juce::Colour(0xff0e0e0d));
                          // The corner radius is half the height of 42, which makes the ends half
                          // circles. The margin of one point leaves room for the outline, half of
                          // which falls outside the shape.
                          g.fillRoundedRectangle(1.0f, 1.0f, 378.0f, 42.0f, 21.0f);
                          g.setColour(widgetsColour.withAlpha(0.4f));
                          g.drawRoundedRectangle(1.0f, 1.0f, 378.0f, 42.0f, 21.0f, 1.0f);
                      }});
    images.push_back({"CabPreviewCone", 200, 40, [](juce::Graphics& g) {
                          g.setGradientFill(juce::ColourGradient(juce::Colour(0xff55524e), 100.0f, 0.0f,
                                                                 juce::Colour(0xff1a1918), 100.0f, 40.0f, false));
                          juce::Path cone;
                          // A trapezoid 200 wide at the top and 80 at the bottom. The dark strip
                          // painted last covers its upper edge, which lies at 2 within the strip's
                          // 4.
                          cone.startNewSubPath(0.0f, 2.0f);
                          cone.lineTo(200.0f, 2.0f);
                          cone.lineTo(140.0f, 38.0f);
                          cone.lineTo(60.0f, 38.0f);
                          cone.closeSubPath();
                          g.fillPath(cone);
                          g.setColour(juce::Colour(0xff0a0a0a));
                          g.fillRect(0.0f, 0.0f, 200.0f, 4.0f);
                      }});
    images.push_back(thumb("CabsSliderThumb", 24.0f));
    images.push_back(thumb("CabsSliderThumb_iPad", 32.0f));
    images.push_back(filmRecipe("HighLevelControlStrip_iPad", 80, 80, 101, [](juce::Graphics& g, auto area, float at) {
        paintKnob(g, area, at, KnobLook::panel);
    }));
    // The knob at position 0 as a picture of its own. It repeats the film's size and look, so a
    // change to one belongs in the other too.
    images.push_back({"HighLevelControlStripFirst_iPad", 80, 80, [](juce::Graphics& g) {
                          paintKnob(g, {0.0f, 0.0f, 80.0f, 80.0f}, 0.0f, KnobLook::panel);
                      }});
    addSymbolButton(images, "CabBypassButton", powerSign);
    addSymbolButton(images, "CabPlusButton", plusSign);
    addSymbolButton(images, "CabAmpButton", ampSign);
    addSymbolButton(images, "MatchCabButton", matchSign);
    addSymbolButton(images, "CabPreviewButton", previewSign);
    addSymbolButton(images, "CabPreviewCloseButton", closeSign);
}
} // namespace

// The three steps only append and do not read each other's recipes, so their order decides nothing
// but the order of the list.
std::vector<ImageRecipe> cabinetScreenImages()
{
    std::vector<ImageRecipe> images;
    addCabinets(images);
    addFilms(images);
    addScreenParts(images);
    return images;
}

} // namespace Resources
