/*
 * Loads images from a local server into a UXAsyncImageView and checks which of its two pictures,
 * the downloaded one or the transition image, is on show. The server answers with prepared bodies,
 * and a finished download reaches the view only while the message loop runs. Tests wait for the
 * server's count of answers or for a shown view; where no change is expected, they let the loop
 * run on for a fixed time before they look.
 */
#include "ui/kit/UXAsyncImageView.h"

#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/kit/LocalHttpServer.h"

#include <gtest/gtest.h>

namespace
{
juce::Image filled(int width, int height, juce::Colour colour)
{
    juce::Image image(juce::Image::ARGB, width, height, true);
    image.clear(image.getBounds(), colour);
    return image;
}

juce::MemoryBlock png(const juce::Image& image)
{
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream(image, out);
    return out.getMemoryBlock();
}

// The server's paths: a wide red and a wide green image, a held green one, a missing page and an empty body.
class AsyncImageFixture : public ::testing::Test
{
protected:
    AsyncImageFixture()
    {
        view->setSize(UXAsyncImageView::imageSide, UXAsyncImageView::imageSide);
    }

    // Loads the path and runs the message loop until the download is shown.
    void loadShown(const juce::String& path)
    {
        // Read before the request: with a picture already on show, shownView() alone would end the
        // wait before the new answer came.
        const int before = server.served();
        view->loadImageFromURL(server.url(path), transitionImage);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(runUntil([&] { return server.served() > before && view->shownView() != nullptr; }, 10.0));
    }

    // Runs the message loop long enough for a finished download to be handed over.
    static void settle() { runUntil([] { return false; }, 0.5); }

    // The middle of the 55 x 55 view, which both the fitted download and the centred 30 x 30
    // transition image cover.
    juce::Colour centre() { return seenAt(*view, {27, 27}); }

    // 40 x 20, so that aspect-fit leaves bands above and below in the 55 x 55 frame.
    const juce::Image red = filled(40, 20, juce::Colours::red);
    const NamedImage transitionImage{filled(30, 30, juce::Colours::blue), 1.0f};
    // Built from `red`, so it must be declared after it. The third value of a page is true only
    // for the held one, which waits for release().
    LocalHttpServer server{{{"/red.png", {200, png(red), false}},
                            {"/green.png", {200, png(filled(40, 20, juce::Colours::lime)), false}},
                            {"/held.png", {200, png(filled(40, 20, juce::Colours::lime)), true}},
                            {"/missing", {404, juce::MemoryBlock("not here", 8), false}},
                            {"/empty", {200, {}, false}}}};
    // Declared after the server and so destroyed before it: a download still running at the end of
    // a test finds the server alive.
    std::unique_ptr<UXAsyncImageView> view = std::make_unique<UXAsyncImageView>();
};
} // namespace

TEST_F(AsyncImageFixture, TheDownloadedImageIsShownAspectFitInTheCentredFrame)
{
    loadShown("/red.png");
    EXPECT_EQ(view->shownView(), view->downloadedView());
    EXPECT_EQ(view->downloadedView()->getBounds(), view->getLocalBounds());
    // 40 x 20 fits as 55 x 27.5, centred: red across the middle, clear in the bands above and below.
    EXPECT_EQ(centre(), juce::Colours::red);
    EXPECT_EQ(seenAt(*view, {1, 27}), juce::Colours::red);
    // The fitted image runs from y = 13.75 to 41.25, so rows 8 and 46 lie in the clear bands.
    EXPECT_EQ(seenAt(*view, {27, 8}).getAlpha(), 0);
    EXPECT_EQ(seenAt(*view, {27, 46}).getAlpha(), 0);
    // The transition image keeps its own size, centred.
    EXPECT_EQ(view->transitionView()->getBounds(), juce::Rectangle<int>(12, 12, 30, 30));
}

TEST_F(AsyncImageFixture, ASecondLoadAbandonsTheFirstAndItsBytesAreDropped)
{
    view->loadImageFromURL(server.url("/held.png"), transitionImage);
    loadShown("/red.png");
    server.release();
    // Both answers must be out, red's and the held one's, before a late green could replace the
    // red.
    ASSERT_TRUE(runUntil([&] { return server.served() == 2; }, 10.0));
    settle();
    EXPECT_EQ(centre(), juce::Colours::red);
}

TEST_F(AsyncImageFixture, ASwapAskedForDuringTheDownloadShowsTheTransitionImageWhenItEnds)
{
    view->loadImageFromURL(server.url("/red.png"), transitionImage);
    // Asked for while no picture is shown yet: the request is only noted, and the end of the
    // download carries it out and clears it.
    view->willSwapImages();
    EXPECT_TRUE(view->swapPending());
    ASSERT_TRUE(runUntil([&] { return view->shownView() != nullptr; }, 10.0));
    EXPECT_EQ(view->shownView(), view->transitionView());
    EXPECT_FALSE(view->swapPending());
    EXPECT_EQ(centre(), juce::Colours::blue);
}

TEST_F(AsyncImageFixture, SwapImagesShowsTheTransitionImageAtOnce)
{
    loadShown("/red.png");
    view->swapImages();
    EXPECT_EQ(view->shownView(), view->transitionView());
    EXPECT_EQ(centre(), juce::Colours::blue);
}

TEST_F(AsyncImageFixture, EachFlipTurnsToTheOtherImageOverOneSecond)
{
    loadShown("/red.png");
    // The download is on show at first, so three flips give transition, download, transition.
    for (juce::ImageComponent* expected : {view->transitionView(), view->downloadedView(), view->transitionView()})
    {
        const double start = juce::Time::getMillisecondCounterHiRes();
        view->performFlipAnimation();
        ASSERT_EQ(view->shownView(), expected);
        // The other view counts as shown as soon as the flip starts, while its picture is still
        // fading in; full alpha marks the end.
        EXPECT_LT(expected->getAlpha(), 1.0f);
        ASSERT_TRUE(runUntil([&] { return expected->getAlpha() == 1.0f; }, 5.0));
        const double seconds = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
        // Only the lower limit is strict, nine tenths of flipMs; upwards the 5 second wait is the
        // limit.
        EXPECT_GE(seconds, UXAsyncImageView::flipMs / 1000.0 * 0.9);
    }
}

TEST_F(AsyncImageFixture, ABodyThatIsNoImageOrEmptyLeavesTheViewEmpty)
{
    for (const char* path : {"/missing", "/empty"})
    {
        SCOPED_TRACE(path);
        // Red is loaded anew for each path, since the path before left the view empty and an empty
        // view would prove nothing.
        loadShown("/red.png");
        const int before = server.served();
        view->loadImageFromURL(server.url(path), transitionImage);
        ASSERT_TRUE(runUntil([&] { return server.served() > before; }, 10.0));
        // The server counts an answer when it has sent it, which may be before the view has dealt
        // with the body.
        settle();
        EXPECT_EQ(centre().getAlpha(), 0);
    }
}

TEST_F(AsyncImageFixture, AConnectionThatFailsChangesNothing)
{
    loadShown("/red.png");
    juce::StreamingSocket closed;
    closed.createListener(0, "127.0.0.1");
    // Port 0 lets the system choose a free port. It is read before the close, after which the
    // address has no listener and the connection fails.
    const int port = closed.getBoundPort();
    closed.close();
    view->loadImageFromURL(juce::URL("http://127.0.0.1:" + juce::String(port) + "/red.png"), transitionImage);
    // No answer will ever be counted here, so a fixed time has to do. Unlike a bad body, a failed
    // connection leaves the old picture on show.
    settle();
    EXPECT_EQ(view->shownView(), view->downloadedView());
    EXPECT_EQ(centre(), juce::Colours::red);
}

TEST_F(AsyncImageFixture, TheViewMayEndWhileItsDownloadRunsOrItsBytesWaitForTheMessageThread)
{
    // First case: the view ends while the server still holds the answer, and the bytes arrive for
    // a view that is gone.
    view->loadImageFromURL(server.url("/held.png"), transitionImage);
    view.reset();
    server.release();
    ASSERT_TRUE(runUntil([&] { return server.served() == 1; }, 10.0));
    settle();

    view = std::make_unique<UXAsyncImageView>();
    view->loadImageFromURL(server.url("/green.png"), transitionImage);
    // Without the message loop the bytes arrive but cannot be handed over before the view ends.
    const double end = juce::Time::getMillisecondCounterHiRes() + 5000.0;
    while (server.served() < 2 && juce::Time::getMillisecondCounterHiRes() < end) juce::Thread::sleep(5);
    // Time for the sent bytes to reach the download's thread; sleeping keeps the message loop
    // still, so their handover stays queued.
    juce::Thread::sleep(200);
    view.reset();
    // Runs what was queued for the deleted view; the test passes if that does no harm.
    settle();
}
