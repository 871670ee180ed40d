// The global menu as a user meets it: it opens over the screen on the home page of its content, follows a
// row to a page and goes back, and carries out the page requests of its notifications.
#include "menu/GlobalMenuViewController.h"
#include "menu/json/GlobalMenuJSONViewController.h"
#include "platform/base/Notifications.h"
#include "menu/web/GlobalMenuWebViewController.h"
#include "tests/menu/MenuFixture.h"
#include "tests/menu/web/FakeWebView.h"
#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/kit/SyntheticPointer.h"

namespace
{
namespace names = Platform::Notifications::GlobalMenu;

// A delegate that counts what the menu reports and answers its questions from two flags, which a
// test may change while the menu exists.
struct Host final : GlobalMenuDelegate
{
    void menuOpened() override { ++opened; }
    void menuClosed() override { ++closed; }
    bool menuShouldRestartFromFirstPage() override { return restart; }
    void menuDidUpdateNews(int) override {}
    bool respondsToMenuPdfSelected() const override { return handlesPdf; }
    void menuPdfSelected() override { ++pdfs; }

    int opened = 0, closed = 0, pdfs = 0;
    bool restart = false, handlesPdf = false;
};

// Builds a menu over a plain parent component, with Home and Instruments pages of its own. A test
// calls makeMenu first, since pages() and settle() act on what it made.
class GlobalMenuTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        // The base goes first: it makes the root folder that embedded() builds on, and it writes a
        // Home.json that the next write replaces.
        MenuFixture::SetUp();
        write(embedded() / "Home.json", R"({"name": "Home", "categories": [
            {"name": "Guide", "categories": [{"name": "Step one"}, {"name": "Step two"}]},
            {"name": "Settings", "action": "appevent://settings"}]})");
        write(embedded() / "Instruments.json", R"({"name": "Instruments"})");
        parent.setVisible(true);
    }

    GlobalMenuViewController& makeMenu(Idiom idiom, std::function<bool()> presents = {})
    {
        parent.setSize(idiom == Idiom::phone ? 320 : 1024, idiom == Idiom::phone ? 568 : 768);
        menu = std::make_unique<GlobalMenuViewController>(parent, std::move(presents), juce::Rectangle<int>{956, 718, 58, 50},
                                                          idiom, std::make_unique<GlobalMenuUpdater>(*defaults, [] { return std::string(); }));
        menu->setSettingsViewController(&settings);
        menu->setAdRequestHandler([this](const std::string& key) { ads.push_back(key); });
        menu->setDelegate(&host);
        return *menu;
    }
    // Dereferences the navigation unchecked, so a menu must exist. Its stack already holds the
    // home page before the first display().
    MenuNavigation& pages() const { return *menu->navigation(); }
    void settle() const
    {
        // The result is dropped, so an animation that outlasts the limit fails nothing here; the
        // expectations after it have to notice.
        runUntil([] { return !juce::Desktop::getInstance().getAnimator().isAnimating(); }, 2.0);
    }
    // Tests check the effect right after this returns, so they rely on the menu handling a
    // notification within the call.
    static void post(Platform::NotificationName name, Platform::NotificationInfo info = {})
    {
        Platform::NotificationCenter::shared().post(name, std::move(info));
    }

    juce::Component parent, settings;
    Host host;
    std::vector<std::string> ads;
    // Declared last and so destroyed first, while the parent, settings, host and ads it was given
    // are still there.
    std::unique_ptr<GlobalMenuViewController> menu;
};

// Runs the whole visit once for each idiom, with a new menu and zeroed counts each time.
TEST_F(GlobalMenuTest, TheMenuOpensOnItsHomePageFollowsARowAndGoesBack)
{
    for (const Idiom idiom : {Idiom::phone, Idiom::tablet})
    {
        auto& m = makeMenu(idiom);
        m.display();
        settle();
        ASSERT_TRUE(m.isShown());
        EXPECT_EQ(host.opened, 1);
        const auto frame = m.view().getBounds();
        // Follows from the anchor {956, 718, 58, 50} given in makeMenu: the right edge is 694 +
        // 320 = 1014 = 956 + 58, and the bottom is 238 + 480 = 718, the anchor's top.
        const juce::Rectangle<int> tabletFrame{694, 238, 320, 480};
        EXPECT_EQ(frame, idiom == Idiom::phone ? parent.getLocalBounds() : tabletFrame);
        ASSERT_NE(m.navigation(), nullptr);
        EXPECT_FALSE(m.showsSpinner());
        EXPECT_EQ(pages().title(), "Home");
        EXPECT_EQ(pages().closeButton().isVisible(), idiom == Idiom::phone) << "phones close from the bar";

        // A tap on the first row, as a user makes it.
        SyntheticPointer finger(parent);
        // The cast to a reference throws if the top page is of another type, which fails the test
        // instead of going on with a null pointer.
        auto& home = dynamic_cast<GlobalMenuJSONViewController&>(*pages().topPage());
        const auto row = parent.getLocalPoint(&home.cell(0), home.cell(0).getLocalBounds().getCentre()).toFloat();
        finger.tap(row);
        settle();
        EXPECT_EQ(pages().title(), "Guide");
        EXPECT_EQ(dynamic_cast<GlobalMenuJSONViewController&>(*pages().topPage()).rowCount(), 2u);

        const auto back = parent.getLocalPoint(&pages().backButton(), pages().backButton().getLocalBounds().getCentre());
        // Proves that a press at the button's centre would reach the button and nothing lying over
        // it, because the click below does not go through the pointer.
        ASSERT_EQ(finger.targetAt(back.toFloat()), &pages().backButton());
        pages().backButton().triggerClick();
        // JUCE delivers triggerClick through the message queue, so the page is still there when
        // the call returns and the depth has to be waited for.
        runUntil([this] { return pages().depth() == 1; }, 2.0);
        settle();
        EXPECT_EQ(pages().title(), "Home");

        m.close();
        EXPECT_FALSE(m.isShown());
        EXPECT_EQ(host.closed, 1);
        // isShown() turns false at once, but the view may stay a child of the parent for a while;
        // an index of -1 means it has been removed.
        EXPECT_TRUE(runUntil([this, &m] { return parent.getIndexOfChildComponent(&m.view()) == -1; }, 2.0))
            << "the menu leaves the screen";
        menu.reset();
        // Zeroes the counts, so that the next idiom's opened and closed can be compared with 1
        // again.
        host = {};
    }
}

// The callback captures the flag by reference, so changing it between two display() calls shows
// that the menu asks anew each time.
TEST_F(GlobalMenuTest, NothingOpensOverAnotherPresentationAndAPressOutsideClosesTheTabletsMenu)
{
    bool presenting = true;
    auto& m = makeMenu(Idiom::tablet, [&presenting] { return presenting; });
    m.display();
    EXPECT_FALSE(m.isShown());
    EXPECT_EQ(host.opened, 0);
    presenting = false;
    m.display();
    ASSERT_TRUE(m.isShown());
    // The tablet's menu begins at x 694, y 238, so this point is well outside it.
    SyntheticPointer(parent).tap({20.0f, 20.0f});
    EXPECT_FALSE(m.isShown());
    EXPECT_EQ(host.closed, 1);
}

// Each round follows row 0 to Guide, closes and reopens: without restart the title is still Guide,
// with it Home.
TEST_F(GlobalMenuTest, ReopeningReturnsToTheFirstPageOnlyWhenTheHostAsks)
{
    auto& m = makeMenu(Idiom::phone);
    for (const bool restart : {false, true})
    {
        host.restart = restart;
        m.display();
        dynamic_cast<GlobalMenuJSONViewController&>(*pages().topPage()).selectRow(0);
        m.close();
        m.display();
        EXPECT_EQ(pages().title(), restart ? "Home" : "Guide");
        m.close();
        // Ends the round on Home, so that row 0 is the Guide row for whatever round follows.
        pages().popToRoot();
    }
}

// The posts build on each other in one menu, so their order matters: Instruments makes the depth
// 2, and replacing it keeps it at 2.
TEST_F(GlobalMenuTest, PageRequestsOpenTheirPages)
{
    auto& m = makeMenu(Idiom::phone);
    m.display();
    post(names::loadInstrumentsPage);
    EXPECT_EQ(pages().title(), "Instruments");
    EXPECT_EQ(pages().depth(), 2u);
    post(names::loadInstrumentsPage, Platform::NotificationInfo().set(names::replaceController, true));
    EXPECT_EQ(pages().depth(), 2u) << "the instruments page took the top page's place";
    post(names::loadSettingsPage);
    EXPECT_EQ(pages().title(), "Settings");
    // Index 0 shows that the very component handed to setSettingsViewController is inside the
    // page; it would be -1 otherwise.
    EXPECT_EQ(pages().topPage()->getIndexOfChildComponent(&settings), 0);
    post(names::loadNewsPage);
    EXPECT_EQ(pages().title(), "Messages");

    post(names::loadPdfPage);
    EXPECT_TRUE(m.isShown()) << "a host without the PDF page leaves the menu open";
    host.handlesPdf = true;
    post(names::loadPdfPage);
    EXPECT_FALSE(m.isShown());
    EXPECT_EQ(host.pdfs, 1);

    m.display();
    for (const Platform::NotificationName silent : {names::ready, names::runTutorial, names::loadMailPage})
        post(silent);
    post(names::closeMenu);
    EXPECT_FALSE(m.isShown());
    // Only Home is left, although host.restart is false and other pages were opened before.
    EXPECT_EQ(pages().depth(), 1u);
}

// The second display() does not ask for the settings page, so the second ad comes from the page
// being on top at the close, not from how it was opened.
TEST_F(GlobalMenuTest, ClosingAfterTheSettingsPageRequestsItsAdEveryTime)
{
    auto& m = makeMenu(Idiom::tablet);
    m.displaySettings();
    EXPECT_EQ(pages().title(), "Settings");
    m.close();
    m.display();
    EXPECT_EQ(pages().title(), "Settings") << "the host keeps the page where the menu closed";
    m.close();
    EXPECT_EQ(ads, (std::vector<std::string>{"SETTINGS", "SETTINGS"}));
}

TEST_F(GlobalMenuTest, AWebPageBorrowsTheOneWebViewAndReopeningLeavesIt)
{
    auto& m = makeMenu(Idiom::phone);
    int made = 0;
    m.setWebViewFactory([&made] {
        ++made;
        auto view = std::make_unique<FakeWebView>();
        view->answers = {{"document.title", "Guide page"}};
        return view;
    });
    m.display();
    const std::string page = GlobalMenuUtils::getUnzippedMenuFolder() + "/Guide.html";
    post(names::loadLocalHtmlPage, Platform::NotificationInfo().set(names::pageUrl, page));
    auto* web = dynamic_cast<GlobalMenuWebViewController*>(pages().topPage());
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->urlToDisplay(), page);
    ASSERT_EQ(web->webView(), m.webView());
    // Comparing the whole list also proves that the page was loaded just once.
    EXPECT_EQ(dynamic_cast<FakeWebView&>(*m.webView()).loaded, std::vector<std::string>{"file://" + page});
    EXPECT_EQ(pages().title(), "Guide page");
    EXPECT_EQ(m.menuColor(), juce::Colours::black);

    m.close();
    // The page is still on the stack here, so the pointer may be used; the next display() goes
    // back to Home, and it must not be used after that.
    EXPECT_EQ(web->webView(), nullptr) << "the web view goes with the menu";
    m.display();
    EXPECT_EQ(pages().title(), "Home") << "a web page on top sends the menu back to its first page";
    post(names::loadLocalHtmlPage, Platform::NotificationInfo().set(names::pageUrl, page));
    // One view for each opening: the first went at the close, so the second request had to call
    // the factory again.
    EXPECT_EQ(made, 2);
}

TEST_F(GlobalMenuTest, NewContentDoesNotRebuildTheHomePage)
{
    auto& m = makeMenu(Idiom::phone);
    // Kept as a pointer, because a rebuilt page could show the same title and only its identity
    // would tell.
    juce::Component* home = pages().topPage();
    write(embedded() / "Home.json", R"({"name": "Other"})");
    m.contentUpdater().checkForDefaultMenus();
    EXPECT_EQ(pages().topPage(), home);
    EXPECT_EQ(pages().title(), "Home");
}
} // namespace
