/*
 * Makes the switches, pictures and lamps of the pedal panels and computes their frames. Sizes are
 * given in reference points and multiplied by one scale taken from the panel, while centres are
 * given in the panel's own pixels.
 */
#include "ui/stomps/panels/PedalPanelParts.h"

#include "ui/kit/ImageStore.h"
#include "ui/kit/UXSwitch.h"
#include "ui/main/controls/UXKnob.h"

#include <algorithm>

namespace PedalPanelParts
{
std::unique_ptr<UXSwitch> switchWith(int tag, const std::string& off, const std::string& on)
{
    auto made = std::make_unique<UXSwitch>();
    made->setTag(tag);
    made->setImage(UXButton::State::normal, ImageStore::shared().imageNamed(off));
    made->setImage(UXButton::State::highlighted, ImageStore::shared().imageNamed(on));
    return made;
}

std::unique_ptr<UXSwitch> toggle(int tag)
{
    return switchWith(tag, "ToggleOff", "ToggleOn");
}

std::unique_ptr<UXSwitch> footswitch(int tag)
{
    return switchWith(tag, "StompFootswitch", "StompFootswitchDown");
}

std::unique_ptr<juce::ImageComponent> image(const std::string& name)
{
    auto made = std::make_unique<juce::ImageComponent>();
    made->setImage(ImageStore::shared().imageNamed(name).image, juce::RectanglePlacement::stretchToFit);
    // Pictures may lie over controls, so clicks have to pass through to what is beneath.
    made->setInterceptsMouseClicks(false, false);
    return made;
}

std::unique_ptr<juce::ImageComponent> lamp()
{
    return image("StompLedOn");
}

float scaleOf(const juce::Component& panel)
{
    // The smaller ratio wins, so parts keep their shape and fit both ways: a 512 by 688 panel
    // gives min(2, 1) = 1.
    return std::min(float(panel.getWidth()) / referenceWidth, float(panel.getHeight()) / referenceHeight);
}

juce::Rectangle<int> centred(juce::Point<float> centre, float width, float height, float scale)
{
    return juce::Rectangle<float>(width * scale, height * scale).withCentre(centre).toNearestInt();
}

void place(juce::Component& view, juce::Point<float> share, float width, float height)
{
    // The view must already be a child of the panel, since the panel's size comes from its parent.
    const juce::Component& panel = *view.getParentComponent();
    const juce::Point<float> centre{float(panel.getWidth()) * share.x, float(panel.getHeight()) * share.y};
    view.setBounds(centred(centre, width, height, scaleOf(panel)));
}

void layRow(const std::vector<juce::Component*>& views, juce::Rectangle<float> area, float scale)
{
    if (views.empty()) return;
    const float cell = area.getWidth() / float(views.size());
    for (size_t i = 0; i < views.size(); ++i)
    {
        const juce::Point<float> centre{area.getX() + cell * (float(i) + 0.5f), area.getCentreY()};
        // Divided by the scale because centred multiplies by it again. Four views in an area 256
        // wide and 124 high at scale 1 have cells of 64, so the side is min(57.6, 111.6, 60) =
        // 57.6.
        const float side = std::min({cell * 0.9f, area.getHeight() * 0.9f, 60.0f * scale}) / scale;
        const bool knob = dynamic_cast<UXKnob*>(views[i]) != nullptr;
        views[i]->setBounds(knob ? centred(centre, side, side, scale) : centred(centre, side * 2.0f / 3.0f, side, scale));
    }
}

} // namespace PedalPanelParts
