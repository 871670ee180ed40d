/*
 * Turns small outline functions into button images. Each symbol function gets a box and returns a
 * path laid out mostly by fractions of it, through the shared helpers that place and join points.
 * A table in the public function pairs every symbol with an image name and hands the pairs to
 * addSymbolButton, while the title plate, the blink, the flap and the default project pictures are
 * painted by their own lambdas. Those lambdas capture by value, because the recipes are returned
 * and outlive the call that made them.
 */
#include "resources/images/StudioScreenImages.h"

#include "resources/images/PedalboardImages.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/WidgetsColour.h"

#include <utility>

namespace Resources
{
namespace
{
using Symbol = std::function<juce::Path(juce::Rectangle<float>)>;

// Joins the points in the order given. An open polygon leaves the last point unconnected to the
// first, which is how the single lines and arrowheads below are made. An empty list gives an empty
// path.
juce::Path polygon(std::initializer_list<juce::Point<float>> points, bool closed)
{
    juce::Path path;
    bool first = true;
    for (const auto point : points)
    {
        // std::exchange returns the old value and stores false, so the first point alone starts
        // the sub-path and the later ones extend it.
        if (std::exchange(first, false))
            path.startNewSubPath(point);
        else
            path.lineTo(point);
    }
    if (closed) path.closeSubPath();
    return path;
}

// The points of a box by fractions of its width and height.
juce::Point<float> at(juce::Rectangle<float> b, float x, float y)
{
    // Fractions count from the box's own corner: in a box at x 10 and 20 wide, 0.25 lands on 15.
    // Nothing clamps them, and some symbols use values below 0 for points above the box.
    return {b.getX() + b.getWidth() * x, b.getY() + b.getHeight() * y};
}

juce::Path record(juce::Rectangle<float> b)
{
    juce::Path path;
    // The insets are fixed points, not fractions, so the band between the two circles is 3.5
    // points wide in a larger box too. A 20-point box gives circles of 18 and 11 points; at 9
    // points or less the inner one has no size left.
    path.addEllipse(b.reduced(1.0f));
    path.addEllipse(b.reduced(4.5f));
    return path;
}

juce::Path play(juce::Rectangle<float> b)
{
    // Starting at 0.2 instead of the left edge puts the triangle's centroid at (0.2 + 1.0 + 0.2) /
    // 3, about 0.47, so it looks centred in the box.
    return polygon({at(b, 0.2f, 0.0f), at(b, 1.0f, 0.5f), at(b, 0.2f, 1.0f)}, true);
}

juce::Path rewind(juce::Rectangle<float> b)
{
    juce::Path path = polygon({at(b, 0.1f, 0.0f), at(b, 0.1f, 1.0f)}, false);
    // The triangle's point stops at 0.25, short of the bar at 0.1, so the two stay apart.
    path.addPath(polygon({at(b, 0.9f, 0.0f), at(b, 0.25f, 0.5f), at(b, 0.9f, 1.0f)}, true));
    return path;
}

// A curved arrow turning back to the left (undo) or to the right (redo).
juce::Path turn(juce::Rectangle<float> b, bool right)
{
    // One set of coordinates serves both directions: for the right turn 0.15 becomes 0.85. Only x
    // is flipped, so both arrows keep the same heights.
    auto mirror = [&](float x) { return right ? 1.0f - x : x; };
    juce::Path path;
    path.startNewSubPath(at(b, mirror(0.15f), 0.35f));
    path.quadraticTo(at(b, mirror(0.95f), 0.0f), at(b, mirror(0.8f), 1.0f));
    // The arrowhead's middle point is the curve's starting point, so the two have to be moved
    // together or the head comes off the arc.
    path.addPath(polygon({at(b, mirror(0.0f), 0.1f), at(b, mirror(0.15f), 0.35f), at(b, mirror(0.45f), 0.45f)}, false));
    return path;
}

juce::Path grid(juce::Rectangle<float> b)
{
    juce::Path path;
    // Each fraction places one upright and one level line, so three values give the outer frame
    // and a cross, that is two by two cells.
    for (const float f : {0.0f, 0.5f, 1.0f})
    {
        path.addPath(polygon({at(b, f, 0.0f), at(b, f, 1.0f)}, false));
        path.addPath(polygon({at(b, 0.0f, f), at(b, 1.0f, f)}, false));
    }
    return path;
}

juce::Path metronome(juce::Rectangle<float> b)
{
    juce::Path path = polygon({at(b, 0.3f, 0.0f), at(b, 0.7f, 0.0f), at(b, 0.95f, 1.0f), at(b, 0.05f, 1.0f)}, true);
    path.addPath(polygon({at(b, 0.5f, 0.8f), at(b, 0.85f, 0.1f)}, false));
    return path;
}

juce::Path loop(juce::Rectangle<float> b)
{
    juce::Path path;
    path.addRoundedRectangle(b.reduced(0.0f, 2.0f), 4.0f);
    // The arrowhead's tip is at 0.14 of the height while the rounded outline starts a fixed 2
    // points down. They meet when the box is about 14 points high (0.14 x 14 = 1.96); at 28 points
    // the tip is at 3.9.
    path.addPath(polygon({at(b, 0.45f, -0.05f), at(b, 0.6f, 0.14f), at(b, 0.45f, 0.33f)}, false));
    return path;
}

// A bracket opening to the right (loop in) or the left (loop out), with the point where it sets.
juce::Path bracket(juce::Rectangle<float> b, bool opensRight)
{
    // The coordinates describe the bracket that opens right. For the other one x is flipped, so
    // the spine moves from 0.25 to 0.75 and the dot from 0.75 to 0.25.
    auto mirror = [&](float x) { return opensRight ? x : 1.0f - x; };
    juce::Path path =
        polygon({at(b, mirror(0.55f), 0.0f), at(b, mirror(0.25f), 0.0f), at(b, mirror(0.25f), 1.0f),
                 at(b, mirror(0.55f), 1.0f)},
                false);
    path.addEllipse(juce::Rectangle<float>(3.0f, 3.0f).withCentre(at(b, mirror(0.75f), 0.5f)));
    return path;
}

juce::Path pad(juce::Rectangle<float> b)
{
    juce::Path path;
    path.addRoundedRectangle(b, 2.0f);
    path.addPath(polygon({at(b, 0.2f, 0.4f), at(b, 0.5f, 0.7f), at(b, 0.8f, 0.4f)}, false));
    return path;
}

juce::Path sheets(juce::Rectangle<float> b)
{
    juce::Path path;
    path.addRectangle(juce::Rectangle<float>(at(b, 0.0f, 0.0f), at(b, 0.65f, 0.75f)));
    // Both outlines are kept whole, so they cross where the sheets overlap, from 0.35 to 0.65
    // across and 0.25 to 0.75 down.
    path.addRectangle(juce::Rectangle<float>(at(b, 0.35f, 0.25f), at(b, 1.0f, 1.0f)));
    return path;
}

juce::Path clipboard(juce::Rectangle<float> b)
{
    juce::Path path;
    path.addRectangle(juce::Rectangle<float>(at(b, 0.1f, 0.1f), at(b, 0.9f, 1.0f)));
    // The clip runs from 0 to 0.2 of the height, so the board's top edge at 0.1 passes through its
    // middle.
    path.addRectangle(juce::Rectangle<float>(at(b, 0.35f, 0.0f), at(b, 0.65f, 0.2f)));
    return path;
}

// Lanes running together into one: the bounce.
juce::Path merge(juce::Rectangle<float> b)
{
    juce::Path path;
    // The middle lane is already level, so with the line added after the loop it makes one stroke
    // across the whole box, which the outer two join at the centre.
    for (const float y : {0.0f, 0.5f, 1.0f})
        path.addPath(polygon({at(b, 0.0f, y), at(b, 0.5f, 0.5f)}, false));
    path.addPath(polygon({at(b, 0.5f, 0.5f), at(b, 1.0f, 0.5f)}, false));
    return path;
}

juce::Path question(juce::Rectangle<float> b)
{
    juce::Path path;
    path.startNewSubPath(at(b, 0.25f, 0.25f));
    // The control point lies above the box, but the curve only goes part of the way to it: halfway
    // along, y is 0.25 x 0.25 - 0.5 x 0.15 + 0.25 x 0.25 = 0.05, still inside.
    path.quadraticTo(at(b, 0.5f, -0.15f), at(b, 0.75f, 0.25f));
    path.quadraticTo(at(b, 0.8f, 0.45f), at(b, 0.5f, 0.6f));
    path.lineTo(at(b, 0.5f, 0.75f));
    path.addEllipse(juce::Rectangle<float>(2.0f, 2.0f).withCentre(at(b, 0.5f, 0.95f)));
    return path;
}

// Faders: two (mixer), with a side arrow (sends), one wide (master).
juce::Path faders(juce::Rectangle<float> b, int count)
{
    juce::Path path;
    for (int i = 0; i < count; ++i)
    {
        // Centres each fader in its equal share of the width: three faders stand at about 0.17,
        // 0.5 and 0.83, a single one at 0.5. A count of 0 skips the loop and gives an empty path.
        const float x = (float(i) + 0.5f) / float(count);
        path.addPath(polygon({at(b, x, 0.0f), at(b, x, 1.0f)}, false));
        // The caps alternate, low on even faders and high on odd ones, and keep their 6 by 3
        // points whatever the box's size.
        path.addRectangle(juce::Rectangle<float>(6.0f, 3.0f).withCentre(at(b, x, i % 2 ? 0.3f : 0.7f)));
    }
    return path;
}

juce::Path sends(juce::Rectangle<float> b)
{
    // The fader gets the left half of the box, so its line stands at 0.25 of the full width and
    // leaves the rest to the arrow.
    juce::Path path = faders(b.withWidth(b.getWidth() * 0.5f), 1);
    path.addPath(polygon({at(b, 0.45f, 0.5f), at(b, 1.0f, 0.5f)}, false));
    path.addPath(polygon({at(b, 0.8f, 0.3f), at(b, 1.0f, 0.5f), at(b, 0.8f, 0.7f)}, false));
    return path;
}

juce::Path lanes(juce::Rectangle<float> b)
{
    juce::Path path;
    path.addRoundedRectangle(juce::Rectangle<float>(at(b, 0.0f, 0.05f), at(b, 0.6f, 0.4f)), 1.5f);
    path.addRoundedRectangle(juce::Rectangle<float>(at(b, 0.3f, 0.6f), at(b, 1.0f, 0.95f)), 1.5f);
    return path;
}

juce::Path cross(juce::Rectangle<float> b)
{
    juce::Path path = polygon({at(b, 0.1f, 0.1f), at(b, 0.9f, 0.9f)}, false);
    path.addPath(polygon({at(b, 0.9f, 0.1f), at(b, 0.1f, 0.9f)}, false));
    return path;
}

juce::Path pencil(juce::Rectangle<float> b)
{
    return polygon({at(b, 0.0f, 1.0f), at(b, 0.1f, 0.7f), at(b, 0.75f, 0.05f), at(b, 0.95f, 0.25f),
                    at(b, 0.3f, 0.9f)},
                   true);
}

juce::Path shareArrow(juce::Rectangle<float> b)
{
    // The tray stays open between 0.2 and 0.8 at its top, which leaves room for the arrow rising
    // through it.
    juce::Path path = polygon({at(b, 0.2f, 0.45f), at(b, 0.0f, 0.45f), at(b, 0.0f, 1.0f), at(b, 1.0f, 1.0f),
                               at(b, 1.0f, 0.45f), at(b, 0.8f, 0.45f)},
                              false);
    path.addPath(polygon({at(b, 0.5f, 0.7f), at(b, 0.5f, 0.0f)}, false));
    path.addPath(polygon({at(b, 0.3f, 0.2f), at(b, 0.5f, 0.0f), at(b, 0.7f, 0.2f)}, false));
    return path;
}

// A project's picture before it has a snapshot: a dark arrangement with a few clips on its lanes.
ImageRecipe defaultScreenshot(const std::string& name, int width, int height)
{
    return {name, width, height, [width, height](juce::Graphics& g) {
                const juce::Rectangle<float> area{float(width), float(height)};
                g.setColour(juce::Colour(0xff16191c));
                g.fillRoundedRectangle(area, 4.0f);
                // Five lanes share six lane heights, leaving space above and below. At a height of
                // 72 a lane is 12: the clips start at 7.2, 19.2 and so on to 55.2, each 8 high.
                const float lane = area.getHeight() / 6.0f;
                // Each pair is a clip's start and end as fractions of the width, not its start and
                // length. At 108 wide the first clip runs from 5.4 to 54.
                const float clips[][2] = {{0.05f, 0.5f}, {0.2f, 0.8f}, {0.1f, 0.35f}, {0.4f, 0.95f}, {0.55f, 0.75f}};
                for (int i = 0; i < 5; ++i)
                {
                    const float y = lane * (float(i) + 0.6f);
                    g.setColour(juce::Colour(0xff2a2e33));
                    g.drawHorizontalLine(int(y + lane - 2.0f), 0.0f, area.getWidth());
                    // The hue steps from 0.08 to 0.56, giving each lane its own colour at the same
                    // saturation and brightness.
                    g.setColour(juce::Colour::fromHSV(0.08f + 0.12f * float(i), 0.55f, 0.75f, 1.0f));
                    g.fillRoundedRectangle(area.getWidth() * clips[i][0], y, area.getWidth() * (clips[i][1] - clips[i][0]),
                                           lane - 4.0f, 2.0f);
                }
                // The upright line comes after the loop so that it lies over the clips it crosses.
                g.setColour(widgetsColour);
                g.drawVerticalLine(int(area.getWidth() * 0.45f), 0.0f, area.getHeight());
            }};
}
} // namespace

std::vector<ImageRecipe> studioScreenImages()
{
    std::vector<ImageRecipe> images;
    // The turns, brackets and faders are wrapped in lambdas because they take a second argument,
    // which Symbol has no place for. Some outlines serve two names, such as pencil for editing and
    // renaming, so changing one alters both buttons.
    const std::vector<std::pair<const char*, Symbol>> buttons = {
        {"StudioRecButton", record},
        {"StudioPlayButton", play},
        {"StudioRewindButton", rewind},
        {"StudioUndoButton", [](auto b) { return turn(b, false); }},
        {"StudioRedoButton", [](auto b) { return turn(b, true); }},
        {"StudioGridButton", grid},
        {"StudioMetronomeButton", metronome},
        {"StudioLoopButton", loop},
        {"StudioLoopInButton", [](auto b) { return bracket(b, true); }},
        {"StudioLoopOutButton", [](auto b) { return bracket(b, false); }},
        {"StudioLoopOpenButton", loop},
        {"StudioEditOpenButton", pad},
        {"StudioHelpButton", question},
        {"StudioMixerButton", [](auto b) { return faders(b, 3); }},
        {"StudioSendsButton", sends},
        {"StudioMasterButton", [](auto b) { return faders(b, 1); }},
        {"StudioStudioButton", lanes},
        {"StudioEditCopyButton", sheets},
        {"StudioEditPasteButton", clipboard},
        {"StudioEditBounceButton", merge},
        {"Projects_AddButton", plusSign},
        {"Projects_EditButton", pencil},
        {"Projects_CloneButton", sheets},
        {"Projects_ShareButton", shareArrow},
        {"Projects_DeleteButton", cross},
        {"Projects_RenameButton", pencil},
    };
    for (const auto& [name, symbol] : buttons)
        addSymbolButton(images, name, symbol);
    // The plate of the buttons that show a title (the tempo, the project's name).
    for (const bool selected : {false, true})
        images.push_back({std::string("StudioTitleButton") + (selected ? "_selected" : ""), 96, 26,
                          [selected](juce::Graphics& g) {
                              // The plate keeps 1.5 points clear on each side of the 96 by 26
                              // image. The corner radius used below is half its height of 23,
                              // which makes the ends full half circles.
                              const juce::Rectangle<float> plate(1.5f, 1.5f, 93.0f, 23.0f);
                              g.setColour(selected ? widgetsColour : juce::Colour(0xff262626));
                              g.fillRoundedRectangle(plate, 11.5f);
                          }});
    // The metronome's blink over its button, dark and lit.
    for (const bool lit : {false, true})
        images.push_back({std::string("MixerMetro") + (lit ? "_highlighted" : ""), 12, 12, [lit](juce::Graphics& g) {
                              g.setColour(lit ? widgetsColour : juce::Colour(0xff4a3218));
                              g.fillEllipse(1.5f, 1.5f, 9.0f, 9.0f);
                          }});
    // The channel-strip panel's handle: a tab with grip lines.
    images.push_back({"StudioFlap", 16, 64, [](juce::Graphics& g) {
                          g.setColour(juce::Colour(0xff3a2616));
                          g.fillRoundedRectangle(0.0f, 0.0f, 16.0f, 64.0f, 4.0f);
                          g.setColour(juce::Colour(0xffb08050));
                          for (const float y : {24.0f, 32.0f, 40.0f})
                              g.drawHorizontalLine(int(y), 4.0f, 12.0f);
                      }});
    // Both names get the same 108 by 72 picture; only the name differs.
    images.push_back(defaultScreenshot("Projects_DefaultProjectScreenshot_iPad", 108, 72));
    images.push_back(defaultScreenshot("Projects_DefaultProjectScreenshot", 108, 72));
    return images;
}

} // namespace Resources
