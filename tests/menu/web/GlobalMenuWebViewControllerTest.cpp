// The menu's web pages: the link router's decisions, and the script bridge that sets up a local page and
// builds its footer from what the page describes.
#include "menu/web/GlobalMenuWebViewController.h"
#include "tests/menu/MenuFixture.h"
#include "tests/menu/NotificationLog.h"
#include "tests/menu/web/FakeWebView.h"
#include "tests/ui/kit/GuiTest.h"

namespace
{
using GlobalMenuWebPageTest = MenuFixture;

// Each row is judged by four effects: whether the view may load the address, which notifications
// are posted, which links are opened outside, and which path is handed to the callback for the
// page itself. An address that is handled in one of the other ways must not load too.
TEST_F(GlobalMenuWebPageTest, TheLinkRouterKeepsTheProgramsSchemesAndOutsideLinksOutOfThePage)
{
    const std::string folder = GlobalMenuUtils::getUnzippedMenuFolder();
    // The page on screen is Home.html, so the rows that link to Home.html ask for the page already
    // shown and must have no effect at all.
    const std::string shown = folder + "/Home.html";
    const MenuLinkPrefixes prefixes{"https://store.one/", "https://store.two/", "url://aff.one/", "url://aff.two/"};
    const struct
    {
        std::string address;
        bool loads;
        std::vector<std::string> posted;
        std::string pageUrl;
        std::vector<std::string> opened;
        std::string inPage;
    } cases[] = {
        {"http://closetoolbar/x", false, {}, "", {}, ""},
        {"http://closebrowser", false, {}, "", {}, ""},
        {"https://store.one/app/1", false, {}, "", {"https://store.one/app/1"}, ""},
        {"https://store.two/x", false, {}, "", {"https://store.two/x"}, ""},
        {"browser://example.org/a?b=browser://c", false, {"globalMenuCloseMenuNotification"}, "", {"http://example.org/a?b=http://c"}, ""},
        {"appevent://settingsplus", false, {"globalMenuLoadSettingsPageNotification"}, "", {}, ""},
        {"appevent://help", false, {"globalMenuLoadQSGPageNotification"}, "", {}, ""},
        {"appevent://usermanual", false, {"globalMenuLoadManualPageNotification"}, "", {}, ""},
        {"appevent://tellafriend", false, {"globalMenuLoadMailPageNotification"}, "", {}, ""},
        {"appevent://closebrowser", false, {"globalMenuCloseMenuNotification"}, "", {}, ""},
        {"appevent://other", true, {}, "", {}, ""},
        {"appurl://instruments.html", false, {"globalMenuLoadInstrumentsPageNotification"}, "", {}, ""},
        {"appurl://Manual.html", false, {"globalMenuLoadLocalHtmlPageNotification"}, folder + "/Manual.html", {}, ""},
        {"appurl://Home.html", false, {}, "", {}, ""},
        {"url://aff.one/?x=1&URL=https://shop.example/p", false, {}, "", {"https://shop.example/p"}, ""},
        {"url://aff.two/?PARM1=https://shop.example/q", false, {}, "", {"https://shop.example/q"}, ""},
        {"url://aff.one/no-marker", false, {}, "", {}, ""},
        {"url://other", true, {}, "", {}, ""},
        {"file:///appfooterurl://Manual.html", false, {}, "", {}, folder + "/Manual.html"},
        {"file:///appfooterurl://Home.html", false, {}, "", {}, ""},
        {"https://example.org", true, {}, "", {}, ""},
        {"file://" + shown, true, {}, "", {}, ""},
    };
    for (const auto& c : cases)
    {
        NotificationLog log;
        // The list of opened links belongs to the fixture and outlives a row, so it is emptied
        // here. The log and the in-page path are new for each row.
        opened.clear();
        std::string inPage;
        EXPECT_EQ(canLoadRequest(c.address, shown, prefixes, [&inPage](const std::string& path) { inPage = path; }), c.loads)
            << c.address;
        EXPECT_EQ(log.names(), c.posted) << c.address;
        EXPECT_EQ(opened, c.opened) << c.address;
        EXPECT_EQ(inPage, c.inPage) << c.address;
        // The first entry may be read only if there is one. A wrong number of notifications has
        // already been reported by the comparison of names.
        if (log.entries.size() == 1)
        {
            EXPECT_EQ(log.entries[0].pageUrl, c.pageUrl) << c.address;
        }
    }
}

TEST_F(GlobalMenuWebPageTest, ALocalPageIsSetUpAndItsFooterBuiltInOrder)
{
    const std::string folder = GlobalMenuUtils::getUnzippedMenuFolder();
    // Declared before the page, which is given its address, so that the view is destroyed after
    // the page.
    FakeWebView web;
    // The keys are the exact script texts the page must evaluate; a differently written script
    // gets no answer. The length is the text "3" because answers are strings.
    web.answers = {{"document.title", "Manual"},
                   {"footer_data.footer.length", "3"},
                   {"footer_data.footer[0].name", "Home"}, {"footer_data.footer[0].action", "appurl://Home.html"},
                   {"footer_data.footer[1].name", "Manual"}, {"footer_data.footer[1].action", "appurl://Manual.html"},
                   {"footer_data.footer[2].name", "Help"}, {"footer_data.footer[2].action", "appurl://Help.html"}};
    GlobalMenuWebViewController page(folder + "/Manual.html", true);
    page.setSize(320, 436);
    page.setWebView(&web);
    // The view must be set before this call. The fake view runs the whole navigation and answers
    // scripts inside it, so the results can be checked straight away without waiting.
    page.load();

    EXPECT_EQ(page.getName(), "Manual");
    ASSERT_TRUE(page.showsFooter());
    const auto& items = page.footerBar().items();
    ASSERT_EQ(items.size(), 3u);
    const std::pair<std::string, bool> expected[] = {{"Home", false}, {"Manual", true}, {"Help", false}};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(items[i].name, expected[i].first);
        EXPECT_EQ(items[i].enabled, expected[i].second) << "only the page on screen is drawn in the normal colour";
        EXPECT_TRUE(items[i].action.starts_with("appfooterurl://"));
    }
    // The page's variables come before its init(), each after the one before.
    const auto at = [&web](const std::string& script) {
        // Gives the position of the script's first evaluation, or the size of the list if it was
        // not evaluated. A missing script thus counts as later than all others.
        return std::find(web.evaluated.begin(), web.evaluated.end(), script) - web.evaluated.begin();
    };
    EXPECT_LT(at("debug_mode = false"), at("app_country = '" + juce::SystemStats::getUserRegion().toStdString() + "'"));
    EXPECT_LT(at("app_country = '" + juce::SystemStats::getUserRegion().toStdString() + "'"), at("init();"));
    // The comparison before this one would also hold if init() had not run, since a missing script
    // has the highest position. Being below the size proves that it ran.
    EXPECT_LT(at("init();"), static_cast<std::ptrdiff_t>(web.evaluated.size()));
    // Checks that the version was passed to the page, and leaves open when.
    EXPECT_LT(at("set_app_version(\"Ver 2.1 (build 2.1.0)\")"), static_cast<std::ptrdiff_t>(web.evaluated.size()));

    // A footer button changes this page's content; the page on screen loads nothing.
    web.loaded.clear();
    page.footerBar().button(2)->onClick();
    EXPECT_EQ(page.urlToDisplay(), folder + "/Help.html");
    // Comparing the whole list also proves that the click caused one load and not two.
    EXPECT_EQ(web.loaded, std::vector<std::string>{"file://" + folder + "/Help.html"});
}

TEST_F(GlobalMenuWebPageTest, APageWithoutFooterOrThatFailsShowsNoBar)
{
    // The table of answers stays empty, so every script fails, as on a page that defines no footer
    // data.
    FakeWebView web;
    GlobalMenuWebViewController page(GlobalMenuUtils::getUnzippedMenuFolder() + "/Plain.html", true);
    page.setSize(320, 436);
    page.setWebView(&web);
    page.load();
    EXPECT_FALSE(page.showsFooter());
    EXPECT_TRUE(page.footerBar().items().empty());
    EXPECT_FALSE(page.showsDisconnected());

    // Set after the first page has loaded, so it affects the navigation of the second page alone.
    web.fails = true;
    GlobalMenuWebViewController online("https://example.org/offline", false);
    online.setWebView(&web);
    online.load();
    EXPECT_TRUE(online.showsDisconnected());
    // The view is hidden as well, so that no empty page covers the message.
    EXPECT_FALSE(web.view().isVisible());

    GlobalMenuWebViewController withoutView("https://example.org", false);
    withoutView.load();
    EXPECT_TRUE(withoutView.showsDisconnected()) << "without a web view the page says it cannot show";
}
} // namespace
