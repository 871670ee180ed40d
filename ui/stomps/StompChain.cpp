/*
 * Draws the row of section thumbnails and turns taps and drags on it into slot changes, removals
 * and swaps. The component's height is its open or closed state, and each resize lays the
 * thumbnails out again through `thumbnailFrame`, which the selection frame and the hit test also
 * use. Slots become engine sections by counting on from the first section, so that and the core
 * are set before `update` fetches the images. Touches are ignored while interaction is off.
 * Selections and requests for the carousel go out as notifications, a removal goes to the
 * delegate, and a swap is made in the core and then announced.
 */
#include "ui/stomps/StompChain.h"

#include "app/core/AppManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/kit/ImageStore.h"

namespace names = Platform::Notifications;

namespace
{
// The thumbnails' proportions, as the carousel draws the covers.
constexpr float thumbnailAspect = 48.0f / 68.0f;
constexpr int thumbnailMargin = 4;
} // namespace

StompChain::StompChain()
{
    drag.onPan = [this](const PanRecogniser::Pan& pan) { dragged(pan); };
    setSize(320, closedHeight);
}

StompChain::~StompChain() = default;

void StompChain::setNumSections(int count)
{
    thumbnails.clear();
    for (int slot = 0; slot < count; ++slot)
    {
        auto view = std::make_unique<juce::ImageComponent>();
        // The images let touches through, so the chain itself gets them and finds the slot from x.
        view->setInterceptsMouseClicks(false, false);
        view->setImagePlacement(juce::RectanglePlacement::centred);
        addAndMakeVisible(*view);
        thumbnails.push_back(std::move(view));
    }
    // The chain's size hasn't changed, so no resize would place the new views.
    updateStompsPositions();
}

void StompChain::open()
{
    // Takes effect at once, thumbnails included, so a caller can read the new height straight
    // after.
    setSize(getWidth(), openHeight);
}

void StompChain::close()
{
    setSize(getWidth(), closedHeight);
}

void StompChain::enableStompsInteraction(bool on)
{
    interaction = on;
}

void StompChain::update()
{
    for (size_t slot = 0; slot < thumbnails.size(); ++slot)
    {
        const Section section = sectionOf(int(slot));
        // Without a core the model is -1, and the source is then not asked for a name.
        const int model = modelParameters ? modelParameters->section(section).model().index : -1;
        const std::string name = source && model >= 0 ? source->thumbnailNameForModel(model, section) : "";
        thumbnails[slot]->setImage(ImageStore::shared().imageNamed(name).image);
    }
    repaint();
}

juce::Rectangle<int> StompChain::thumbnailFrame(int slot) const
{
    // At least 1, so the division holds with no thumbnails. With four in a width of 320, closed
    // gives height 34 - 8 = 26 and width 18, open gives 72 and 51; slot 1 is centred at 80 + 40 =
    // 120.
    const int count = std::max(1, int(thumbnails.size()));
    const int slotWidth = getWidth() / count;
    const int height = std::max(0, getHeight() - 2 * thumbnailMargin);
    const int width = std::min(slotWidth - thumbnailMargin, juce::roundToInt(float(height) * thumbnailAspect));
    return juce::Rectangle<int>(width, height).withCentre({slotWidth * slot + slotWidth / 2, getHeight() / 2});
}

void StompChain::updateStompsPositions()
{
    for (size_t slot = 0; slot < thumbnails.size(); ++slot)
        thumbnails[slot]->setBounds(thumbnailFrame(int(slot)));
}

void StompChain::setSection(int slot)
{
    // Any value is accepted and nothing is posted; paint draws no frame for a slot that doesn't
    // exist.
    selected = slot;
    repaint();
}

void StompChain::paint(juce::Graphics& g)
{
    g.fillAll(findColour(juce::ResizableWindow::backgroundColourId).withAlpha(1.0f).darker(0.6f));
    if (selected < 0 || selected >= int(thumbnails.size())) return;
    g.setColour(juce::Colours::white.withAlpha(0.8f));
    g.drawRoundedRectangle(thumbnailFrame(selected).expanded(2).toFloat(), 3.0f, 1.5f);
}

void StompChain::resized()
{
    updateStompsPositions();
}

int StompChain::slotUnder(int x) const
{
    for (size_t slot = 0; slot < thumbnails.size(); ++slot)
    {
        const auto frame = thumbnailFrame(int(slot));
        // Only x counts, and the gaps belong to no slot: in that closed chain of 320, slot 1 takes
        // 111 to 128, and x 100 gives -1.
        if (x >= frame.getX() && x < frame.getRight()) return int(slot);
    }
    return -1;
}

// A tap on a thumbnail selects its slot; beside them it asks for the carousel. A drag is no tap.
void StompChain::mouseUp(const juce::MouseEvent& event)
{
    if (!interaction || event.mouseWasDraggedSinceMouseDown()) return;
    if (const int slot = slotUnder(event.x); slot >= 0)
    {
        // Selected before posting, so observers already find the new slot in the chain.
        setSection(slot);
        Platform::NotificationCenter::shared().post(names::Stomps::visibleSectionChanged,
                                                    Platform::NotificationInfo().set(names::Stomps::index, int64_t(slot)));
        return;
    }
    // With no source the carousel counts as closed, so the tap asks to open it.
    const bool open = source && source->isCarouselOpen();
    Platform::NotificationCenter::shared().post(open ? names::Stomps::closeCarousel : names::Stomps::openCarousel);
}

// A thumbnail dropped below the chain leaves it; dropped over another slot, the two sections swap.
void StompChain::dragged(const PanRecogniser::Pan& pan)
{
    if (!interaction) return;
    // The slot is the one under the start of the drag; beside the thumbnails it is -1, and the end
    // is then ignored.
    if (pan.phase == PanRecogniser::Phase::began)
        draggedSlot = slotUnder(juce::roundToInt(pan.position.x - pan.translation.x));
    if (pan.phase != PanRecogniser::Phase::ended || draggedSlot < 0) return;
    // Cleared before any return below, so each drag acts once at most.
    const int from = std::exchange(draggedSlot, -1);
    if (pan.position.y > float(getHeight()))
    {
        if (delegate) delegate->stompChainRemovedStompInSection(sectionOf(from));
        return;
    }
    const int to = slotUnder(juce::roundToInt(pan.position.x));
    if (to < 0 || to == from || !modelParameters) return;
    // The selection follows the moved model to its new slot. The swap comes before `update`, which
    // reads the models back from the core, and the notification goes last, when the chain already
    // shows the new order.
    modelParameters->swapModelInSection(sectionOf(from), sectionOf(to));
    setSection(to);
    update();
    Platform::NotificationCenter::shared().post(names::Stomps::reordered);
}
