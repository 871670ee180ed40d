/*
 * Collects the main screen's recipes in one list. Launch images and backgrounds are added one at a
 * time, while `addButton` adds a pair, so a button's normal and selected images share size, title
 * and layout and differ in colour. The drawing happens later, when a recipe's closure is called,
 * so the closures carry copies of what they need.
 */
#include "resources/images/MainScreenImages.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/WidgetsColour.h"

#include <algorithm>
#include <array>

namespace Resources
{
namespace
{

// A launch image: the name on a dark ground lit from one side, the side turning with `variant`.
ImageRecipe launchImage(std::string name, int variant)
{
    return {std::move(name), 512, 384, [variant](juce::Graphics& g) {
                const juce::Rectangle<float> area(512.0f, 384.0f);
                // Variants 0, 1 and 2 put the light at x 0, 256 and 512 on the top edge. The
                // gradient is radial and ends at the mirrored point on the bottom edge, so its
                // radius is 640 for the outer two and 384 for the middle one, whose bottom corners
                // are therefore fully dark.
                const float x = area.getWidth() * float(variant) / 2.0f;
                g.setGradientFill(juce::ColourGradient(juce::Colour(0xff3a2a1a), x, 0.0f, juce::Colour(0xff0a0a0a),
                                                       area.getWidth() - x, area.getHeight(), true));
                g.fillRect(area);
                g.setColour(widgetsColour);
                g.setFont(appFont(64.0f, true));
                g.drawText("VANTOR", area.reduced(20.0f), juce::Justification::centred);
                g.setColour(widgetsColour.withAlpha(0.5f));
                // A rule under the name; starting at 0.3 of the width and taking 0.4 of it centres
                // it.
                g.fillRect(area.getWidth() * 0.3f, area.getCentreY() + 44.0f, area.getWidth() * 0.4f, 3.0f);
            }};
}

// A background: brushed dark metal, rows of faint lines.
ImageRecipe background(std::string name, int width, int height, juce::Colour tone)
{
    return {std::move(name), width, height, [=](juce::Graphics& g) {
                const juce::Rectangle<float> area{float(width), float(height)};
                g.setGradientFill(juce::ColourGradient(tone.brighter(0.2f), 0.0f, 0.0f, tone.darker(0.6f), 0.0f,
                                                       area.getHeight(), false));
                g.fillRect(area);
                g.setColour(juce::Colours::white.withAlpha(0.03f));
                // Whole-numbered steps make the conversion to int exact, so the spacing stays
                // even: a height of 390 gets 97 lines, the last at 386.
                for (float y = 2.0f; y < area.getHeight(); y += 4.0f)
                    g.drawHorizontalLine(int(y), 0.0f, area.getWidth());
            }};
}

// A button with its title, lit in the widgets' colour when selected. The title is as large as the height
// allows while `sizing` (the longest title of a row of buttons, so that the row's titles match) fits the width.
void addButton(std::vector<ImageRecipe>& images, const std::string& name, const std::string& title, int width,
               int height, const std::string& sizing = {})
{
    // This counts characters in the string and measures no widths. The minimum of 3 also keeps an
    // empty title from causing a division by zero below.
    const size_t longest = std::max({size_t(3), title.size(), sizing.size()});
    // The closure needs its own copy of the title, as the strings passed in are temporaries of the
    // calls below.
    for (const bool selected : {false, true})
        images.push_back({name + (selected ? "_selected" : ""), width, height, [=](juce::Graphics& g) {
                              const auto area = juce::Rectangle<float>(float(width), float(height)).reduced(1.5f);
                              g.setColour(selected ? widgetsColour : juce::Colour(0xff2c2c2c));
                              g.fillRoundedRectangle(area, 5.0f);
                              g.setColour(selected ? juce::Colours::black : widgetsColour.withAlpha(0.8f));
                              g.drawRoundedRectangle(area, 5.0f, 1.5f);
                              // For LIVE on 40 by 32 the height allows 13.44 and the width 40 *
                              // 1.2 / 4 = 12, so the size is 12. FBK could have 16 by its width
                              // and gets 13.44.
                              const float size =
                                  std::min(float(height) * 0.42f, float(width) * 1.2f / float(longest));
                              g.setFont(appFont(size, true));
                              g.drawText(title, area, juce::Justification::centred);
                          }});
}
} // namespace

std::vector<ImageRecipe> mainScreenImages()
{
    std::vector<ImageRecipe> images;
    images.push_back(launchImage("LaunchImageIntro", 0));
    images.push_back(launchImage("LaunchImageIntro2", 1));
    images.push_back(launchImage("LaunchImageIntro3", 2));
    images.push_back(background("mainBackground", 1024, 390, juce::Colour(0xff30302c)));
    images.push_back(background("ampBackground", 1024, 320, juce::Colour(0xff3a2c22)));
    addButton(images, "HelpButton", "?", 40, 32);
    addButton(images, "LiveButton", "LIVE", 40, 32);
    addButton(images, "MenuButton", "MENU", 40, 32);
    addButton(images, "FeedKillButton", "FBK", 40, 32);
    addButton(images, "CabSelectorButton", "CABINET", 200, 32);
    addButton(images, "ProjectSelectorButton", "PROJECT", 200, 32);
    const std::array<std::pair<const char*, const char*>, 6> top = {{{"TopCalibration", "CALIB"},
                                                                     {"TopTools", "TOOLS"},
                                                                     {"TopStomps", "STOMPS"},
                                                                     {"TopAmp", "AMP"},
                                                                     {"TopCab", "CAB"},
                                                                     {"TopPostFx", "POST FX"}}};
    // Sizing the row by POST FX gives each title 64 * 1.2 / 7, about 11; by itself AMP would get
    // 20.16.
    for (const auto& [name, title] : top)
        addButton(images, name, title, 64, 48, "POST FX");
    return images;
}

} // namespace Resources
