#pragma once

#include "ui/kit/NamedImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

// A view that downloads one image from a URL without blocking the message thread and can turn between it
// and a second, local "transition" image. The user makes the view 55 x 55; the downloaded image is shown
// aspect-fit in a 55 x 55 frame centred in it, the transition image at its own size, centred. At most one of
// the two is shown at a time, as the view's child.
//
// The download runs on a thread of its own and hands its bytes to the view on the message thread. A
// connection that fails or times out changes nothing on screen; a download that ends with no bytes removes
// the image shown so far and shows nothing. A new load, or the view's end, abandons a running download: its
// thread ends by itself and its bytes are dropped. Main thread only.
class UXAsyncImageView : public juce::Component
{
public:
    // How long a download may wait for the server before it counts as failed.
    static constexpr int timeoutMs = 60'000;
    // The side of the downloaded image's frame, and how long a flip takes.
    static constexpr int imageSide = 55;
    static constexpr int flipMs = 1'000;

    UXAsyncImageView() = default;
    ~UXAsyncImageView() override;

    // Abandons any running download, prepares the transition image's view and starts downloading `url`.
    void loadImageFromURL(const juce::URL& url, const NamedImage& transitionImage);
    // Shows the transition image instead of the downloaded one as soon as the running download ends.
    void willSwapImages() { willSwap = true; }
    // Replaces the downloaded image by the transition image at once.
    void swapImages();
    // Turns to whichever of the two images is not shown, cross-fading over `flipMs`.
    void performFlipAnimation();

    bool swapPending() const { return willSwap; }
    juce::ImageComponent* downloadedView() const { return downloaded.get(); }
    juce::ImageComponent* transitionView() const { return transition.get(); }
    // The image view shown now, or null.
    juce::ImageComponent* shownView() const;

private:
    void cancel();
    void finish(const juce::MemoryBlock& bytes);
    void showDownloaded(const juce::MemoryBlock& bytes);
    // Replaces `from`, when it is shown, by `to`; over `ms` as a cross-fade, or at once.
    void turn(juce::ImageComponent* from, juce::ImageComponent* to, int ms);

    // Set by the message thread when the download it belongs to is abandoned.
    std::shared_ptr<std::atomic<bool>> running;
    bool willSwap = false;
    std::unique_ptr<juce::ImageComponent> downloaded;
    std::unique_ptr<juce::ImageComponent> transition;
};
