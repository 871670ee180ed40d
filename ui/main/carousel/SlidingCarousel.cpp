/*
 * Sets up a container and a drag handle that belong to the caller, and paints the shadow of the
 * bar.
 */
#include "ui/main/carousel/SlidingCarousel.h"

#include "ui/kit/ImageStore.h"

namespace SlidingCarousel
{

void setUpContainer(VNCarouselContainer& container)
{
    container.setColour(juce::ResizableWindow::backgroundColourId, juce::Colours::grey);
    container.setDisplaySideShadows(true);
    container.setDisplayBottomShadow(true);
}

// The caller keeps the returned recogniser, which holds the callback. Only the began phase is
// passed on, and dragBegan is called unchecked, so it must not be empty.
std::unique_ptr<PanRecogniser> setUpHandle(juce::ImageComponent& handle,
                                           std::function<void(juce::Point<float> velocity)> dragBegan)
{
    handle.setImage(ImageStore::shared().imageNamed("CarouselHandle").image);
    auto drag = std::make_unique<PanRecogniser>(handle, 2.0f);
    drag->onPan = [began = std::move(dragBegan)](const PanRecogniser::Pan& pan) {
        if (pan.phase == PanRecogniser::Phase::began) began(pan.velocity);
    };
    return drag;
}

void paintBarShadow(juce::Graphics& g, juce::Rectangle<int> bar)
{
    static const juce::DropShadow shadow(juce::Colours::black.withAlpha(0.7f), 8, {0, 5});
    juce::Graphics::ScopedSaveState state(g);
    // The bar is clipped out so that its own shadow does not darken it; the saved state brings the
    // clip back.
    g.excludeClipRegion(bar);
    shadow.drawForRectangle(g, bar);
}

} // namespace SlidingCarousel
