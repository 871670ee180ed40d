#include "menu/messages/AdsViewController.h"

#include "menu/messages/AdsManager.h"
#include "tests/menu/messages/AdsTestServices.h"
#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/kit/LocalHttpServer.h"
#include "ui/kit/UrlDownload.h"

#include <gtest/gtest.h>

namespace
{
std::vector<uint8_t> bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

TEST(AdsPanelDescriptor, TypeHeightAndAddressAreRead)
{
    using T = AdsPanelDescriptor;
    const struct
    {
        const char* json;
        bool panel;
        T::Type type;
        double height;
    } cases[] = {
        {R"({"TYPE":"STANDARD","URL":"http://p/x"})", true, T::standard, 70},
        {R"({"TYPE":"SMARTBANNER","URL":"http://p/x"})", true, T::smartBanner, 70},
        {R"({"TYPE":"SMARTBANNER","HEIGHT":120,"URL":"http://p/x"})", true, T::smartBanner, 120},
        {R"({"TYPE":"SMARTBANNER","HEIGHT":"90","URL":"http://p/x"})", true, T::smartBanner, 90},
        // The height counts for banners only.
        {R"({"TYPE":"INYOURFACE","HEIGHT":120,"URL":"http://p/x"})", true, T::inYourFace, 70},
        {R"({"TYPE":"HIDDEN","URL":"http://p/x"})", true, T::hidden, 70},
        {R"({"TYPE":"POPUP","URL":"http://p/x"})", true, T::other, 70},
        {R"({"URL":"http://p/x"})", true, T::other, 70},
        {R"({"ERROR":"none","TYPE":"STANDARD","URL":"http://p/x"})", false, T::other, 0},
        {R"({"TYPE":"STANDARD"})", false, T::other, 0},
        {R"([{"URL":"http://p/x"}])", false, T::other, 0},
        {R"({"TYPE":"STAND)", false, T::other, 0},
        {"", false, T::other, 0},
    };
    for (const auto& c : cases)
    {
        const auto descriptor = parsePanelDescriptor(bytes(c.json));
        ASSERT_EQ(descriptor.has_value(), c.panel) << c.json;
        if (!descriptor) continue;
        EXPECT_EQ(descriptor->type, c.type) << c.json;
        EXPECT_EQ(descriptor->bannerHeight, c.height) << c.json;
        EXPECT_EQ(descriptor->url, "http://p/x") << c.json;
    }
}

TEST(AdsLinkRouter, TheFirstMatchingRuleDecides)
{
    using A = AdsLinkRouter::Action;
    AdsLinkRouter router;
    router.streamingPrefix = "https://stream.example/";
    router.makerDomains = {"maker.example", ""};
    const struct
    {
        const char* url;
        bool tapped;
        A action;
        const char* address;
    } cases[] = {
        {"https://stream.example/song", false, A::openOutside, "https://stream.example/song"},
        {"appevent://closebrowser", true, A::close, ""},
        {"browser://shop.example/a", true, A::openOutside, "http://shop.example/a"},
        // Only the scheme changes; a later "browser" stays.
        {"browsers://shop.example/browser/a", false, A::openOutside, "https://shop.example/browser/a"},
        // Loads and redirects go in, whatever the site.
        {"https://other.example/page", false, A::load, "https://other.example/page"},
        {"https://www.maker.example/next", true, A::load, "https://www.maker.example/next"},
        // A tapped link to another site opens outside; an empty domain matches nothing.
        {"https://other.example/page", true, A::openOutside, "https://other.example/page"},
    };
    for (const auto& c : cases)
    {
        const auto decision = router.route(c.url, c.tapped);
        EXPECT_EQ(decision.action, c.action) << c.url;
        if (c.action != A::close)
        {
            EXPECT_EQ(decision.address, c.address) << c.url;
        }
    }
}

TEST(AdsPage, TheMessageComesFromThePagesScripts)
{
    const struct
    {
        const char* html;
        const char* id; // "" no message
        juce::var opens;
    } cases[] = {
        {"<script>var CURRENTMSG = \"m7\"; var CURRENTMSGOPENS = 3;</script>", "m7", juce::int64(3)},
        {"<script>CURRENTMSGOPENS=0\nCURRENTMSG='x\\'y'</script>", "x'y", juce::int64(0)},
        {"<script>var CURRENTMSG = 42;</script>", "42", {}},
        {"<script>var CURRENTMSG = 0;</script>", "", {}},
        {"<script>var CURRENTMSG = \"\";</script>", "", {}},
        {"<script>var CURRENTMSG = null;</script>", "", {}},
        {"<script>if (CURRENTMSG == 1) {}</script>", "", {}},
        // A text of the page is not a script.
        {"<p>CURRENTMSG = 'seen'</p>", "", {}},
        {"<html><body>nothing</body></html>", "", {}},
    };
    for (const auto& c : cases)
    {
        const AdsPage page = AdsPage::parse(c.html, "http://p/ads/page.html");
        EXPECT_EQ(messageIdOf(page.currentMessage), c.id) << c.html;
        EXPECT_EQ(page.currentMessageOpens, c.opens) << c.html;
    }
}

TEST(AdsPage, TitleTextAndLinksAreDrawnFromTheMarkup)
{
    const AdsPage page = AdsPage::parse(
        "<html><head><title>Big &amp; New</title><style>p{}</style></head><body><h1>Pedals</h1>\n"
        "<p>Try  them</p><a href=\"more.html\">More</a> <A class=x HREF='/shop?a=1&amp;b=2'>Shop</A>"
        "<a href=\"appevent://closebrowser\">Close</a><a name=\"anchor\">none</a></body></html>",
        "http://p:8080/ads/page.html?x=1");
    EXPECT_EQ(page.title, "Big & New");
    EXPECT_EQ(page.text, "Pedals Try them More Shop Close none");
    ASSERT_EQ(page.links.size(), 3u);
    EXPECT_EQ(page.links[0].address, "http://p:8080/ads/more.html");
    EXPECT_EQ(page.links[1].title, "Shop");
    EXPECT_EQ(page.links[1].address, "http://p:8080/shop?a=1&b=2");
    EXPECT_EQ(page.links[2].address, "appevent://closebrowser");
}

class AdsPanelTest : public ::testing::Test
{
protected:
    AdsPanelTest()
    {
        window.setBounds(0, 0, 1024, 768);
        panel().setHostWindow(&window);
        panel().openOutside = [this](const std::string& address) { opened.push_back(address); };
        panel().linkRouter = []
        {
            AdsLinkRouter router;
            router.makerDomains = {"127.0.0.1"};
            return router;
        };
    }

    // Every download ends before JUCE does.
    ~AdsPanelTest() override { runUntil([] { return runningDownloads() == 0; }, 10.0); }

    AdsViewController& panel() { return manager.adsViewController(); }

    static AdsPage pageWith(const juce::var& message, const juce::var& opens)
    {
        AdsPage page;
        page.currentMessage = message;
        page.currentMessageOpens = opens;
        return page;
    }

    AdsTestServices stores{"ads-panel"};
    AdsManager manager{stores.services()};
    juce::Component window;
    std::vector<std::string> opened;
};

TEST_F(AdsPanelTest, AShowOnceMessageIsRecordedATimedOneCountsAndReturnsToZero)
{
    EXPECT_FALSE(panel().evaluateCurrentMessage(pageWith(juce::int64(0), {})));
    EXPECT_FALSE(panel().evaluateCurrentMessage(pageWith("", juce::int64(2))));
    EXPECT_TRUE(manager.getAdMessageIDs().empty());
    EXPECT_TRUE(manager.getTimedMessageIDs().empty());

    EXPECT_TRUE(panel().evaluateCurrentMessage(pageWith("once", juce::int64(0))));
    EXPECT_EQ(manager.getAdMessageIDs(), std::vector<std::string>{"once"});

    // Every showing is shown; the third of a two-launch message brings the count back to 0.
    std::vector<int64_t> counts;
    for (int showing = 0; showing < 4; ++showing)
    {
        EXPECT_TRUE(panel().evaluateCurrentMessage(pageWith("timed", juce::int64(2))));
        counts.push_back(manager.numberOfCurrentLaunchesForTimedMessage("timed"));
    }
    EXPECT_EQ(counts, (std::vector<int64_t>{1, 2, 0, 1}));
    EXPECT_EQ(manager.getAdMessageIDs(), std::vector<std::string>{"once"});
}

LocalHttpServer::Response answer(const juce::String& text, int status = 200)
{
    LocalHttpServer::Response r;
    r.status = status;
    r.body.append(text.toRawUTF8(), text.getNumBytesAsUTF8());
    return r;
}

const char* const offerPage =
    "<html><head><title>Offer</title><script>var CURRENTMSG = \"m1\";</script></head>"
    "<body><a href=\"http://elsewhere.example/x\">Elsewhere</a>"
    "<a href=\"/next.html\">Next</a><a href=\"appevent://closebrowser\">Close</a></body></html>";

TEST_F(AdsPanelTest, DescriptorsDecideWhereAndWhetherThePanelAppears)
{
    LocalHttpServer pages({{"/offer.html", answer(offerPage)},
                           {"/empty.html", answer("<script>var CURRENTMSG = 0;</script>")},
                           {"/gone.html", answer("gone", 404)}});
    const juce::String offer = pages.url("/offer.html").toString(false);
    const struct
    {
        const char* what;
        juce::String descriptor;
        bool shown;
        juce::Rectangle<int> frame; // where it comes to rest
    } cases[] = {
        {"full size", "{\"TYPE\":\"STANDARD\",\"URL\":\"" + offer + "\"}", true, {0, 0, 1024, 768}},
        {"other type", "{\"TYPE\":\"POPUP\",\"URL\":\"" + offer + "\"}", true, {0, 0, 1024, 768}},
        {"banner", "{\"TYPE\":\"SMARTBANNER\",\"URL\":\"" + offer + "\"}", true, {0, 0, 1024, 70}},
        {"tall banner",
         "{\"TYPE\":\"SMARTBANNER\",\"HEIGHT\":120,\"URL\":\"" + offer + "\"}",
         true,
         {0, 0, 1024, 120}},
        {"hidden", "{\"TYPE\":\"HIDDEN\",\"URL\":\"" + offer + "\"}", false, {}},
        {"no message", "{\"URL\":\"" + pages.url("/empty.html").toString(false) + "\"}", false, {}},
        {"page fails", "{\"URL\":\"" + pages.url("/gone.html").toString(false) + "\"}", false, {}},
        {"error", "{\"ERROR\":1,\"URL\":\"" + offer + "\"}", false, {}},
        {"not JSON", "Bad gateway", false, {}},
    };
    std::map<juce::String, LocalHttpServer::Response> routes;
    for (size_t i = 0; i < std::size(cases); ++i)
        routes["/d" + juce::String(int(i))] = answer(cases[i].descriptor);
    LocalHttpServer router(routes);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        manager.resetMessageIds();
        panel().loadContent(router.url("/d" + juce::String(int(i))).toString(false).toStdString());
        // The descriptor, and the page when there is one, are fetched; then the panel slides in.
        ASSERT_TRUE(runUntil([&] { return !panel().isLoading(); }, 10.0)) << c.what;
        EXPECT_EQ(panel().isShown(), c.shown) << c.what;
        if (c.shown)
        {
            EXPECT_TRUE(runUntil([&] { return panel().view()->getBounds() == c.frame; }, 5.0)) << c.what;
            EXPECT_EQ(manager.getAdMessageIDs(), std::vector<std::string>{"m1"}) << c.what;
        }
        else
            EXPECT_TRUE(manager.getAdMessageIDs().empty()) << c.what;
        if (std::string(c.what) == "hidden")
        {
            // In the window, but of no size: the page runs unseen.
            ASSERT_NE(panel().view(), nullptr);
            EXPECT_EQ(panel().view()->getParentComponent(), &window);
            EXPECT_TRUE(panel().view()->getBounds().isEmpty());
        }
    }
}

TEST_F(AdsPanelTest, LinksOfThePageOpenOutsideFollowInsideOrClose)
{
    LocalHttpServer pages({{"/offer.html", answer(offerPage)},
                           {"/next.html", answer("<html><head><title>Next</title></head></html>")}});
    LocalHttpServer router({{"/d", answer("{\"TYPE\":\"SMARTBANNER\",\"URL\":\"" +
                                          pages.url("/offer.html").toString(false) + "\"}")}});
    panel().loadContent(router.url("/d").toString(false).toStdString());
    ASSERT_TRUE(runUntil([&] { return panel().isShown(); }, 10.0));
    AdsPageView& view = *panel().view();

    // A foreign site opens in the browser and the panel stays.
    view.linkButton(0)->triggerClick();
    runUntil([&] { return !opened.empty(); }, 2.0);
    EXPECT_EQ(opened, std::vector<std::string>{"http://elsewhere.example/x"});
    EXPECT_TRUE(panel().isShown());
    // A page of the maker is followed inside the panel.
    view.linkButton(1)->triggerClick();
    EXPECT_TRUE(runUntil([&] { return view.page().title == "Next"; }, 10.0));
    EXPECT_TRUE(panel().isShown());
    EXPECT_EQ(manager.getAdMessageIDs(), std::vector<std::string>{"m1"});
    // The close link slides the banner up and out.
    panel().canLoadRequest("appevent://closebrowser", true);
    EXPECT_TRUE(runUntil([&] { return !panel().isShown(); }, 5.0));
}

} // namespace
