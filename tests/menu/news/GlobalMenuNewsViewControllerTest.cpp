// The news page: messages from the server join the list once, survive a restart in the cache, and leave it
// only by their "Close" button, the unread badge following the count.
#include "menu/GlobalMenuViewController.h"
#include "menu/news/GlobalMenuNewsViewController.h"
#include "tests/menu/MenuFixture.h"
#include "tests/menu/NotificationLog.h"
#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/kit/LocalHttpServer.h"
#include "ui/kit/GlobalMenuNewsCircle.h"

namespace
{
struct StandInSource final : NewsSource
{
    std::string requestUrlForNews() override { return url; }
    std::vector<std::string> newsMessageIds() override { return ids; }
    void addNewsId(const std::string& id) override { ids.push_back(id); }

    std::string url;
    std::vector<std::string> ids;
};

struct Updates final : GlobalMenuNewsDelegate
{
    void newsUpdated() override { ++count; }
    int count = 0;
};

LocalHttpServer::Response answer(const std::string& body)
{
    return {200, juce::MemoryBlock(body.data(), body.size()), false};
}

const std::string first = R"({"ID": "n1", "URL": "OPENTOOLS", "TITLE": "Strings", "DESCRIPTION": "New strings"})";
const std::string second = R"({"ID": "n2", "URL": "OPENBROWSER://https://example.org/n2", "TITLE": "Site", "DESCRIPTION": "Visit"})";
// The first item with one key more: another item.
const std::string firstAgainLonger = R"({"ID": "n1", "URL": "OPENTOOLS", "TITLE": "Strings", "DESCRIPTION": "New strings", "X": 1})";

class NewsTest : public MenuFixture
{
protected:
    // Fetches the path's answer and waits for it.
    void check(GlobalMenuNewsViewController& page, const LocalHttpServer& server, const std::string& path)
    {
        source.url = server.url(path).toString(false).toStdString();
        page.doCheckNews();
        ASSERT_TRUE(runUntil([&page] { return !page.isChecking(); }, 10.0));
    }

    StandInSource source;
};

TEST_F(NewsTest, AnswersJoinTheListOnceAndOnlyListsCountAsNews)
{
    const LocalHttpServer server({{"/twice", answer("[" + first + "," + first + "]")},
                                  {"/again", answer("[" + first + "," + firstAgainLonger + "," + second + "]")},
                                  {"/error", answer(R"({"ERROR": "busy"})")},
                                  {"/garbage", answer("<html>")}});
    GlobalMenuNewsViewController page(source);
    Updates updates;
    page.setDelegate(&updates);
    const struct
    {
        std::string path;
        int count, updates;
    } steps[] = {{"/twice", 1, 1}, {"/again", 3, 2}, {"/error", 3, 3}, {"/garbage", 3, 4}, {"/missing", 3, 4}};
    for (const auto& step : steps)
    {
        check(page, server, step.path);
        EXPECT_EQ(page.getNumberOfNews(), step.count) << step.path;
        EXPECT_EQ(updates.count, step.updates) << step.path << ": a failed request tells nothing";
    }
    EXPECT_EQ(source.ids, (std::vector<std::string>{"n1", "n1", "n1", "n1", "n2"}));
}

TEST_F(NewsTest, TwoRequestsInFlightAreBothMerged)
{
    const LocalHttpServer server({{"/a", answer("[" + first + "]")}, {"/b", answer("[" + second + "]")}});
    GlobalMenuNewsViewController page(source);
    for (const char* path : {"/a", "/b"})
    {
        source.url = server.url(path).toString(false).toStdString();
        page.doCheckNews();
    }
    ASSERT_TRUE(runUntil([&page] { return !page.isChecking(); }, 10.0));
    EXPECT_EQ(page.getNumberOfNews(), 2);
}

TEST_F(NewsTest, TheCacheCarriesTheListAcrossARestartWhileAnyIdWasSeen)
{
    const LocalHttpServer server({{"/news", answer("[" + first + "," + second + "]")}});
    {
        GlobalMenuNewsViewController page(source);
        check(page, server, "/news");
        ASSERT_EQ(page.getNumberOfNews(), 2);
    }
    EXPECT_EQ(GlobalMenuNewsViewController(source).getNumberOfNews(), 2);
    StandInSource forgotten;
    EXPECT_EQ(GlobalMenuNewsViewController(forgotten).getNumberOfNews(), 0);
    EXPECT_FALSE(std::filesystem::exists(GlobalMenuNewsViewController::newsCachePath()));
}

TEST_F(NewsTest, ViewPerformsTheActionAndKeepsTheMessage)
{
    const LocalHttpServer server({{"/news", answer("[" + first + "," + second + "]")}});
    GlobalMenuNewsViewController page(source);
    check(page, server, "/news");
    NotificationLog log;
    for (size_t row = 0; row < 2; ++row)
        page.cell(row)->viewButton().onClick();
    EXPECT_EQ(log.names(), std::vector<std::string>{"globalMenuDisplaySettingsNotification"});
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/n2"});
    EXPECT_EQ(page.getNumberOfNews(), 2);
}

// The host of the menu in the program: its badge shows the menu's count.
struct BadgeHost final : GlobalMenuDelegate
{
    void menuOpened() override {}
    void menuClosed() override {}
    bool menuShouldRestartFromFirstPage() override { return false; }
    void menuDidUpdateNews(int count) override { badge.setNumNews(count); }
    GlobalMenuNewsCircle badge;
};

TEST_F(NewsTest, ClosingTheLastMessageHidesTheBadge)
{
    const LocalHttpServer server({{"/news", answer("[" + first + "]")}});
    source.url = server.url("/news").toString(false).toStdString();
    juce::Component parent;
    parent.setSize(320, 568);
    GlobalMenuViewController menu(parent, {}, {}, Idiom::phone,
                                  std::make_unique<GlobalMenuUpdater>(*defaults, [] { return std::string(); }), &source);
    BadgeHost host;
    menu.setDelegate(&host);
    ASSERT_TRUE(runUntil([&menu] { return !menu.newsPage().isChecking(); }, 10.0));
    EXPECT_TRUE(host.badge.isVisible());
    EXPECT_EQ(host.badge.numNews(), 1);

    menu.displayNews();
    ASSERT_NE(menu.newsPage().cell(0), nullptr);
    ASSERT_NE(menu.navigation(), nullptr);
    EXPECT_EQ(menu.navigation()->title(), "Messages");
    menu.newsPage().cell(0)->closeButton().onClick();
    EXPECT_EQ(menu.getNumberOfNews(), 0);
    EXPECT_EQ(host.badge.numNews(), 0);
    EXPECT_FALSE(host.badge.isVisible());
    EXPECT_TRUE(runUntil([&menu] { return menu.newsPage().cell(0) == nullptr; }, 2.0)) << "its cell goes";
    EXPECT_EQ(GlobalMenuNewsViewController(source).getNumberOfNews(), 0) << "the closed message stays closed";
}
} // namespace
