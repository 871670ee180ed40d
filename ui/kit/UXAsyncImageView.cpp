/*
 * `loadImageFromURL` prepares the transition view and starts a download, whose bytes reach
 * `finish`; that shows the new image and carries out a swap asked for meanwhile. Being a child of
 * this view is what marks an image as shown, and `turn` exchanges the children. Each load has its
 * own shared flag, through which `cancel` disowns it.
 */
#include "ui/kit/UXAsyncImageView.h"

#include "ui/kit/UrlDownload.h"
#include "ui/kit/ViewAnimation.h"

namespace
{
std::unique_ptr<juce::ImageComponent> imageView(const juce::Image& image, juce::Rectangle<int> frame)
{
    auto view = std::make_unique<juce::ImageComponent>();
    view->setImage(image, juce::RectanglePlacement::centred);
    view->setBounds(frame);
    return view;
}
} // namespace

UXAsyncImageView::~UXAsyncImageView()
{
    cancel();
}

void UXAsyncImageView::cancel()
{
    if (running != nullptr) *running = false;
    running.reset();
}

void UXAsyncImageView::loadImageFromURL(const juce::URL& url, const NamedImage& transitionImage)
{
    cancel();
    const juce::Rectangle<int> frame = transitionImage.pointBounds().getSmallestIntegerContainer();
    // Replacing the old transition view deletes it, which also takes it off screen if it was
    // shown.
    transition = imageView(transitionImage.image, frame.withCentre(getLocalBounds().getCentre()));
    running = std::make_shared<std::atomic<bool>>(true);
    // A new load or the view's end clears the flag; a failed connection changes nothing.
    downloadOnThread(url, timeoutMs, running,
                     [this](bool ok, int, const juce::MemoryBlock& body)
                     {
                         // A failed download also leaves a requested swap pending, for the next
                         // load that succeeds.
                         if (ok) finish(body);
                     });
}

void UXAsyncImageView::finish(const juce::MemoryBlock& bytes)
{
    running.reset();
    if (juce::ImageComponent* shown = shownView()) removeChildComponent(shown);
    // With no bytes, an earlier downloaded view is kept but stays off screen, so a pending swap is
    // used up and `turn` does nothing.
    if (!bytes.isEmpty()) showDownloaded(bytes);
    if (!willSwap) return;
    willSwap = false;
    swapImages();
}

void UXAsyncImageView::showDownloaded(const juce::MemoryBlock& bytes)
{
    // Bytes that are not a readable image give an invalid image, and the view added shows nothing.
    const juce::Image image = juce::ImageFileFormat::loadFrom(bytes.getData(), bytes.getSize());
    const auto frame = juce::Rectangle<int>(imageSide, imageSide).withCentre(getLocalBounds().getCentre());
    downloaded = imageView(image, frame);
    addAndMakeVisible(*downloaded);
}

juce::ImageComponent* UXAsyncImageView::shownView() const
{
    for (juce::ImageComponent* view : {downloaded.get(), transition.get()})
        if (view != nullptr && view->getParentComponent() == this) return view;
    return nullptr;
}

void UXAsyncImageView::swapImages()
{
    turn(downloaded.get(), transition.get(), 0);
}

void UXAsyncImageView::performFlipAnimation()
{
    // Before any download has finished both sides are null, and `turn` returns at once.
    if (shownView() == downloaded.get())
        turn(downloaded.get(), transition.get(), flipMs);
    else
        turn(transition.get(), downloaded.get(), flipMs);
}

void UXAsyncImageView::turn(juce::ImageComponent* from, juce::ImageComponent* to, int ms)
{
    if (from == nullptr || to == nullptr || from->getParentComponent() != this) return;
    // The fade-out draws a snapshot of the old image over the view while it runs; on screen only.
    if (ms > 0) juce::Desktop::getInstance().getAnimator().fadeOut(from, ms);
    // Comes after the fade has started, because the animator needs the view still in its parent to
    // take the snapshot.
    removeChildComponent(from);
    // `fadeOut` hides the view it fades; this makes it ready to be shown again.
    from->setVisible(true);
    // An immediate turn sets full opacity, as an earlier fade may have left the view partly
    // transparent.
    to->setAlpha(ms > 0 ? 0.0f : 1.0f);
    addAndMakeVisible(*to);
    if (ms > 0) animateAlpha(*to, 1.0f, ms);
}
