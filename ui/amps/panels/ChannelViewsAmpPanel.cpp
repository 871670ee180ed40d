/*
 * Lays two channel plates on the same spot and shows one of them by the engine's channel value.
 * loadView must come before the first redraw, which goes straight through both view pointers;
 * redraw ignores its argument and sets the whole state anew, so repeated calls are harmless.
 */
#include "ui/amps/panels/ChannelViewsAmpPanel.h"

#include "ui/kit/ImageStore.h"
#include "ui/kit/UXButton.h"

namespace
{
// Each channel's view: its name plate over the left half of the panel's control row.
constexpr float viewX = 0.3f, viewY = 0.12f, viewWidth = 0.3f, viewHeight = 0.05f;

std::unique_ptr<juce::ImageComponent> channelView(const char* image)
{
    auto view = std::make_unique<juce::ImageComponent>();
    view->setImage(ImageStore::shared().imageNamed(image).image, juce::RectanglePlacement::stretchToFit);
    // The plates lie over the controls, so touches have to pass through them.
    view->setInterceptsMouseClicks(false, false);
    return view;
}
} // namespace

void ChannelViewsAmpPanel::loadView()
{
    FilmStripAmpPanel::loadView();
    cleanChannelView = &addView(channelView(cleanImage));
    leadChannelView = &addView(channelView(leadImage));
    for (juce::Component* view : {cleanChannelView, leadChannelView})
        place(*view, viewX, viewY, viewWidth, viewHeight);
}

void ChannelViewsAmpPanel::redraw(int)
{
    const bool clean = engineValue(channel) == 0.0f;
    cleanChannelView->setVisible(clean);
    leadChannelView->setVisible(!clean);
    // A missing switch is skipped; the others are set in both directions, so returning to the
    // clean channel restores them.
    for (UXButton* cleanSwitch : {switches[1], switches[2]})
        if (cleanSwitch)
        {
            cleanSwitch->setInterceptsMouseClicks(clean, clean);
            cleanSwitch->setAlpha(clean ? 1.0f : 0.5f);
        }
}
