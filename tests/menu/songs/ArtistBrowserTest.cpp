#include "menu/songs/ArtistAlbumsViewController.h"
#include "menu/songs/ArtistHitsParser.h"
#include "menu/songs/ArtistSongsViewController.h"
#include "menu/songs/ArtistTableCells.h"

#include "platform/services/AlertPresenter.h"
#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/kit/LocalHttpServer.h"
#include "tests/ui/kit/SyntheticPointer.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/NavigationStack.h"
#include "ui/kit/UrlDownload.h"

#include <gtest/gtest.h>

namespace
{
std::string song(const std::string& artist, const std::string& album, const std::string& title)
{
    return "<song><artistName>" + artist + "</artistName><collectionCensoredName>" + album +
           "</collectionCensoredName><trackCensoredName>" + title + "</trackCensoredName>" +
           "<affiliateLink>http://store.example/" + title +
           "</affiliateLink><previewUrl>http://media.example/" + title +
           ".mp3</previewUrl><artworkUrl60>http://127.0.0.1:1/" + album + ".jpg</artworkUrl60></song>";
}

// Two albums by Mira Vale; the second album's title is also used by another artist, and one of its
// titles comes twice.
const std::string songList =
    "<results><resultCount>6</resultCount>" + song("Mira Vale", "Night Drive", "Slow Burn") +
    song("Mira Vale", "Harbour", "Tide") + song("Mira Vale", "Night Drive", "Neon") +
    song("Other Band", "Night Drive", "Cover") + song("Mira Vale", "Night Drive", "Neon") +
    song("Mira Vale", "Harbour", "Gulls") + "</results>";

LocalHttpServer::Response answer(const std::string& text, int status = 200)
{
    LocalHttpServer::Response r;
    r.status = status;
    r.body.append(text.data(), text.size());
    return r;
}

struct FakePreview final : PreviewPlayer
{
    explicit FakePreview(std::vector<std::string>& log, std::string address)
        : log(log), address(std::move(address))
    {
    }
    void prepareToPlayAndPlay() override { log.push_back("play " + address); }
    void stop() override { log.push_back("stop " + address); }
    std::vector<std::string>& log;
    std::string address;
};

// The song player's navigation stack with a first screen, and the albums page pushed on it.
class ArtistBrowserTest : public ::testing::Test
{
protected:
    ArtistBrowserTest()
    {
        stack.setBounds(0, 0, 1024, 768);
        stack.setVisible(true);
        stack.push(std::make_unique<juce::Component>(), false);
        Platform::setAlertPresenter(
            [this](const Platform::Alert& alert, const std::function<void(size_t)>& tapped)
            {
                alerts.push_back(alert.title + " / " + alert.message);
                buttons.push_back(alert.buttons);
                tap = tapped;
            });
    }
    ~ArtistBrowserTest() override
    {
        Platform::setAlertPresenter({});
        // The artwork downloads end before JUCE does.
        runUntil([] { return runningDownloads() == 0; }, 10.0);
    }

    ArtistAlbumsViewController::Services services(const std::string& url, int connection = 2)
    {
        ArtistAlbumsViewController::Services s;
        s.songsListUrl = [url] { return url; };
        s.internetConnectionStatus = [connection] { return connection; };
        s.previewPlayer = [this](const juce::URL& preview)
        { return std::make_unique<FakePreview>(previews, preview.toString(false).toStdString()); };
        s.openOutside = [this](const std::string& address) { opened.push_back(address); };
        return s;
    }

    ArtistAlbumsViewController& open(ArtistAlbumsViewController::Services s)
    {
        auto page = std::make_unique<ArtistAlbumsViewController>(stack, std::move(s));
        auto& albums = *page;
        stack.push(std::move(page), false);
        return albums;
    }

    // Taps the button of the last alert by its title.
    void press(const std::string& title)
    {
        for (size_t i = 0; i < buttons.back().size(); ++i)
            if (buttons.back()[i].title == title) return tap(i);
        FAIL() << "no button " << title;
    }

    // Taps the row of the top page's table, below its 44-point bar, or the row's buy button.
    void tapRow(int row) { SyntheticPointer(stack).tap({300.0f, 44.0f + 56.0f * float(row) + 28.0f}); }
    void tapBuy(int row)
    {
        SyntheticPointer(stack).tap({1024.0f - 36.0f, 44.0f + 56.0f * float(row) + 28.0f});
    }

    template <typename Cell> Cell& cell(juce::ListBox& table, int row)
    {
        table.updateContent();
        auto* found = dynamic_cast<Cell*>(table.getComponentForRowNumber(row));
        EXPECT_NE(found, nullptr) << "row " << row;
        return *found;
    }

    NavigationStack stack{Idiom::tablet};
    std::vector<std::string> alerts, previews, opened;
    std::vector<std::vector<Platform::Alert::Button>> buttons;
    std::function<void(size_t)> tap;
};

TEST_F(ArtistBrowserTest, TheAlbumsAndAnAlbumsSongsAreListedFromTheSongList)
{
    LocalHttpServer server({{"/songs.xml", answer(songList)}});
    ArtistAlbumsViewController& albums =
        open(services(server.url("/songs.xml").toString(false).toStdString()));
    EXPECT_TRUE(albums.indicatorShown());
    EXPECT_FALSE(albums.tableView().isVisible());
    ASSERT_TRUE(runUntil([&] { return !albums.isLoading(); }, 10.0));
    EXPECT_TRUE(alerts.empty());
    EXPECT_FALSE(albums.indicatorShown());
    EXPECT_TRUE(albums.tableView().isVisible());
    EXPECT_EQ(albums.header().title(), "Albums");

    // One row per album in the order of its first song, with that song's artist and artwork.
    ASSERT_EQ(albums.tableView().getModel()->getNumRows(), 2);
    auto& first = cell<ArtistAlbumTableViewCell>(albums.tableView(), 0);
    EXPECT_EQ(first.albumTitle.getText(), "Night Drive");
    EXPECT_EQ(first.artistName.getText(), "Mira Vale");
    EXPECT_EQ(first.shownArtwork, "https://127.0.0.1:1/Night Drive.jpg");
    EXPECT_EQ(cell<ArtistAlbumTableViewCell>(albums.tableView(), 1).albumTitle.getText(), "Harbour");
    EXPECT_EQ(first.artwork()->getBounds(), juce::Rectangle<int>(1, 0, 55, 55));

    // Choosing it pushes its songs: the first artist's only, each title once.
    tapRow(0);
    auto* songs = dynamic_cast<ArtistSongsViewController*>(stack.topScreen());
    ASSERT_NE(songs, nullptr);
    EXPECT_EQ(songs->header().title(), "Night Drive");
    juce::ListBox& table = songs->tableView();
    ASSERT_EQ(table.getModel()->getNumRows(), 2);
    auto& neon = cell<ArtistSongTableViewCell>(table, 1);
    EXPECT_EQ(neon.hitTitle.getText(), "Neon");
    EXPECT_EQ(neon.descriptionText.getText(), "Mira Vale");
    EXPECT_EQ(neon.buyTag, 1);
    EXPECT_EQ(neon.artwork()->getBounds(), juce::Rectangle<int>(0, 0, 55, 55));
    EXPECT_TRUE(ImageStore::shared().imageNamed(ArtistSongsViewController::playingImageName).isValid());

    // Back returns to the albums.
    songs->header().backButton().triggerClick();
    runUntil([&] { return !stack.isAnimating(); }, 2.0);
    EXPECT_EQ(stack.topScreen(), &albums);
}

TEST_F(ArtistBrowserTest, FailuresAlertAndRetryOrLeave)
{
    const std::string tooMany = "<r><resultCount>2</resultCount>" + song("A", "X", "1") +
                                song("A", "X", "2") + song("A", "X", "3") + "</r>";
    LocalHttpServer server(
        {{"/bad.xml", answer("<r><song>")}, {"/many.xml", answer(tooMany)}, {"/gone.xml", answer("", 500)}});
    const struct
    {
        const char* what;
        std::string url;
        int connection;
        const char* alert;
        const char* leave; // the button that leaves the page
    } cases[] = {
        {"offline", server.url("/songs.xml").toString(false).toStdString(), 0, "Network Error / No Service",
         "Close"},
        {"no router address", "", 2, "Network Error / No Service", "Close"},
        {"server error", server.url("/gone.xml").toString(false).toStdString(), 2,
         "Connection Error / Error Connecting to Server. Retry?", "Cancel"},
        {"refused", "http://127.0.0.1:1/songs.xml", 2,
         "Connection Error / Error Connecting to Server. Retry?", "Cancel"},
        {"bad XML", server.url("/bad.xml").toString(false).toStdString(), 2,
         "Loading Error / Error Loading Songs List. Retry?", "Cancel"},
    };
    for (const auto& c : cases)
    {
        alerts.clear();
        open(services(c.url, c.connection));
        ASSERT_TRUE(runUntil([&] { return !alerts.empty(); }, 10.0)) << c.what;
        EXPECT_EQ(alerts, std::vector<std::string>{c.alert}) << c.what;
        press(c.leave);
        runUntil([&] { return !stack.isAnimating(); }, 2.0);
        EXPECT_EQ(stack.depth(), 1u) << c.what;
    }

    // More songs than announced: the announced stay, a retry appends to them, and the page stays.
    alerts.clear();
    ArtistAlbumsViewController& page = open(services(server.url("/many.xml").toString(false).toStdString()));
    ASSERT_TRUE(runUntil([&] { return alerts.size() == 1; }, 10.0));
    EXPECT_EQ(page.hitsModel().hitsInfoList.size(), 2u);
    press("Retry");
    ASSERT_TRUE(runUntil([&] { return alerts.size() == 2; }, 10.0));
    EXPECT_EQ(page.hitsModel().hitsInfoList.size(), 4u);
    EXPECT_EQ(stack.topScreen(), &page);
}

class ArtistSongsTest : public ArtistBrowserTest
{
protected:
    ArtistSongsTest()
    {
        ArtistHitsParser parser({songList.begin(), songList.end()}, hits->hitsInfoList);
        parser.parseData();
        auto page = std::make_unique<ArtistSongsViewController>(
            stack, hits, ArtistAlbumsItemModel{"Night Drive", "Mira Vale", {}},
            [this](const juce::URL& preview)
            { return std::make_unique<FakePreview>(previews, preview.toString(false).toStdString()); },
            [this](const std::string& address) { opened.push_back(address); });
        songs = page.get();
        songs->reload();
        stack.push(std::move(page), false);
    }

    std::shared_ptr<ArtistHitsModel> hits = std::make_shared<ArtistHitsModel>();
    ArtistSongsViewController* songs = nullptr;
};

TEST_F(ArtistSongsTest, TappingSongsStartsStopsAndMovesThePreview)
{
    const std::string burn = "https://media.example/Slow Burn.mp3", neon = "https://media.example/Neon.mp3";
    tapRow(0);
    EXPECT_TRUE(songs->isPlaying());
    EXPECT_TRUE(songs->tableView().isRowSelected(0));
    tapRow(0);
    EXPECT_FALSE(songs->isPlaying());
    EXPECT_FALSE(songs->tableView().isRowSelected(0));
    tapRow(0);
    tapRow(1);
    EXPECT_TRUE(songs->isPlaying());
    EXPECT_EQ(songs->lastSelection(), 1);
    EXPECT_EQ(previews, (std::vector<std::string>{"play " + burn, "stop " + burn, "play " + burn,
                                                  "stop " + burn, "play " + neon}));
    // A playing row that comes into view again shows the playing picture once its artwork is in.
    auto& row = cell<ArtistSongTableViewCell>(songs->tableView(), 1);
    row.shownRow = -1;
    songs->tableView().updateContent();
    EXPECT_TRUE(row.artwork()->swapPending());

    // Leaving the page stops the preview.
    songs->setVisible(false);
    EXPECT_FALSE(songs->isPlaying());
    EXPECT_EQ(previews.back(), "stop " + neon);
}

TEST_F(ArtistSongsTest, BuyOpensTheStoreStopsThePreviewAndKeepsTheRowSelectedAMoment)
{
    tapRow(0);
    tapBuy(1);
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/Neon"});
    EXPECT_FALSE(songs->isPlaying());
    EXPECT_EQ(songs->lastSelection(), 1);
    EXPECT_TRUE(songs->tableView().isRowSelected(1));
    EXPECT_FALSE(songs->tableView().isRowSelected(0));
    EXPECT_TRUE(cell<ArtistSongTableViewCell>(songs->tableView(), 1).buyButton.getToggleState());
    EXPECT_TRUE(runUntil([&] { return !songs->tableView().isRowSelected(1); }, 2.0));
}

} // namespace
