// The content updater against a server the test runs on 127.0.0.1: whatever goes wrong, the menu keeps whole
// content (the embedded copy), nothing half-unpacked stays behind and nothing lands outside its folder; a good
// archive replaces the content.
#include "app/storage/HashEncryption.h"
#include "menu/updater/GlobalMenuUpdater.h"
#include "menu/updater/MenuArchive.h"
#include "platform/base/FileUtilities.h"
#include "tests/menu/MenuFixture.h"
#include "tests/menu/NotificationLog.h"
#include "tests/menu/updater/ZipBuilder.h"
#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/kit/LocalHttpServer.h"

namespace
{
namespace fs = std::filesystem;

// The two texts differ, so the content of Home.json alone tells which copy lies in the unpacked
// folder after a run.
const std::string embeddedHome = R"({"name": "Embedded home", "categories": [{"name": "Guide"}]})";
const std::string newHome = R"({"name": "New home"})";

struct Completions final : GlobalMenuUpdaterDelegate
{
    void appMenuUpdateComplete() override { ++count; }
    int count = 0;
};

// The block is filled by pointer and size, so zero bytes inside an archive are kept and do not end
// the body early.
LocalHttpServer::Response answer(const std::string& body)
{
    return {200, juce::MemoryBlock(body.data(), body.size()), false};
}

// Both values are pasted into the JSON text without escaping, so they must hold no quote or
// backslash. For "u" and "m" the result is {"appurl": "u", "appmd5": "m"}.
std::string descriptor(const std::string& url, const std::string& md5)
{
    return R"({"appurl": ")" + url + R"(", "appmd5": ")" + md5 + R"("})";
}

class GlobalMenuUpdaterTest : public MenuFixture
{
protected:
    // Runs one check as the menu does: a finished download is answered by a new check.
    void runUpdate(GlobalMenuUpdater& updater)
    {
        Platform::ScopedObservers owner;
        // The observer is registered before the first check, because a download that finishes
        // early would otherwise get no second check, and it is that second check that leads to the
        // unpacking.
        owner.observe(Platform::Notifications::GlobalMenu::appMenuDownloadFinished,
                      [&updater](const Platform::Notification&) { updater.checkForDefaultMenus(); });
        updater.checkForDefaultMenus();
        // A failed ASSERT_TRUE returns from this helper alone. After a timeout the calling test
        // goes on to its own expectations.
        ASSERT_TRUE(runUntil([&updater] { return !updater.isBusy(); }, 20.0));
    }

    // No fresh folder of an unpacking stays beside the content.
    static bool leftovers(const fs::path& menuFolder)
    {
        // Looks at direct entries, not into subfolders. The folder must exist, since
        // directory_iterator throws on a missing one.
        for (const auto& entry : fs::directory_iterator(menuFolder))
            if (entry.path().filename().string().starts_with(".incoming")) return true;
        return false;
    }
};

TEST_F(GlobalMenuUpdaterTest, EveryFailureLeavesTheEmbeddedContentWhole)
{
    const std::string goodZip = zipOf({{"Home.json", newHome}, {"Images/row.png", "png"}});
    // Starts with the signature of a zip entry, so a look at the first four bytes would accept it.
    // Its row announces its true MD5, so the digest check passes and the failure comes from the
    // unpacking.
    const std::string garbage = "PK\x03\x04 this is not a zip archive";
    // The second "needs update" text comes from the check that runUpdate makes when the download
    // has finished. The failure to unpack is therefore reported after two checks, not one.
    const std::vector<std::string> unpackFailed = {
        "globalMenuAppMenuNeedsUpdateNotification", "globalMenuAppMenuDownloadStartedNotification",
        "globalMenuAppMenuDownloadFinishedNotification", "globalMenuAppMenuNeedsUpdateNotification",
        "globalMenuAppMenuUnzipFailedNotification"};
    // In the two rows with an escaping file name a good Home.json comes first, so finding the
    // embedded text afterwards proves that the valid part of a refused archive is not kept. The
    // link row first turns Images into a link to /etc and then names a file below it, which would
    // be reached through the link.
    const struct
    {
        std::string name;
        bool withRouter;
        bool serverUp;
        std::string descriptorBody; // the archive's address stands for "%ARCHIVE%"
        std::string archive;
        std::string expectedHome;
        std::vector<std::string> posted;
    } cases[] = {
        {"no router address", false, true, "", goodZip, embeddedHome, {}},
        {"server down", true, false, "", goodZip, embeddedHome, {}},
        {"descriptor not JSON", true, true, "<html>", goodZip, embeddedHome, {"globalMenuAppMenuNeedsUpdateNotification"}},
        {"digest mismatch", true, true, descriptor("%ARCHIVE%", std::string(32, '0')), goodZip, embeddedHome,
         {"globalMenuAppMenuNeedsUpdateNotification", "globalMenuAppMenuDownloadStartedNotification",
          "globalMenuAppMenuDownloadFailedNotification"}},
        {"not a zip", true, true, descriptor("%ARCHIVE%", HashEncryption::md5(garbage)), garbage, embeddedHome, unpackFailed},
        {"entry climbing out", true, true, "", zipOf({{"Home.json", newHome}, {"../escaped.txt", "x"}}), embeddedHome, unpackFailed},
        {"absolute entry", true, true, "", zipOf({{"Home.json", newHome}, {"/tmp/vantor-escaped.txt", "x"}}), embeddedHome, unpackFailed},
        {"symbolic link entry", true, true, "", zipOf({{"Images", "/etc", true}, {"Images/passwd", "x"}}), embeddedHome, unpackFailed},
        {"good archive", true, true, "", goodZip, newHome,
         {"globalMenuAppMenuNeedsUpdateNotification", "globalMenuAppMenuDownloadStartedNotification",
          "globalMenuAppMenuDownloadFinishedNotification", "globalMenuAppMenuNeedsUpdateNotification",
          "globalMenuAppMenuUnzipFinishedNotification"}},
    };
    int run = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every row gets its own home (home0, home1 and so on), set before the store and the
        // updater are built, so content and stored digests of one row cannot influence the next.
        const fs::path home = root / ("home" + std::to_string(run++));
        environment.set("VANTOR_HOME", home.c_str());
        Platform::UserDefaults store((home / "defaults.xml").string());
        // The archive server starts first because its address, known once it runs, goes into the
        // descriptor that the second server hands out. Both are declared before the updater and so
        // are destroyed after it.
        const LocalHttpServer archives({{"/menu.zip", answer(c.archive)}});
        const std::string archiveUrl = archives.url("/menu.zip").toString(false).toStdString();
        // An empty descriptorBody stands for a truthful descriptor: the real address and the real
        // MD5 of the row's archive. Rows that need a wrong digest or broken JSON give their own
        // text.
        std::string body = c.descriptorBody.empty() ? descriptor(archiveUrl, HashEncryption::md5(c.archive)) : c.descriptorBody;
        // The 9 is the length of "%ARCHIVE%". One occurrence is replaced, which is enough for the
        // rows above.
        if (const size_t at = body.find("%ARCHIVE%"); at != std::string::npos) body.replace(at, 9, archiveUrl);
        const LocalHttpServer router({{"/descriptor", answer(body)}});
        std::string descriptorUrl = router.url("/descriptor").toString(false).toStdString();
        // Relies on nothing listening on port 1 of this machine, so that the connection fails. The
        // router started above is then simply not asked.
        if (!c.serverUp) descriptorUrl = "http://127.0.0.1:1/descriptor";
        if (!c.withRouter) descriptorUrl.clear();

        // The log exists before the updater so that it also sees what the first check posts. The
        // delegate is declared before the updater too, because the updater is given its bare
        // address.
        NotificationLog log;
        Completions completions;
        GlobalMenuUpdater updater(store, [descriptorUrl] { return descriptorUrl; });
        updater.setDelegate(&completions);
        runUpdate(updater);

        std::vector<std::string> posted;
        // The ready notification is left out of the comparison, so the expected lists hold the
        // steps of the update and nothing else.
        for (const std::string& name : log.names())
            if (name != "globalMenuReadyNotification") posted.push_back(name);
        EXPECT_EQ(posted, c.posted);
        EXPECT_EQ(read(unzipped() / "Home.json"), c.expectedHome);
        // At least one, not exactly one: a row whose download finishes runs a second check, and
        // the number of completions is left open.
        EXPECT_GE(completions.count, 1);
        EXPECT_FALSE(leftovers(unzipped().parent_path()));
        EXPECT_FALSE(fs::exists(unzipped().parent_path() / "escaped.txt"));
        // This path lies outside the test's own folder, so a file left there by anything else
        // makes the check fail as well.
        EXPECT_FALSE(fs::exists("/tmp/vantor-escaped.txt"));
        // fs::exists follows links. Had the Images link alone been created, this path would lead
        // to /etc/passwd and the check would fail.
        EXPECT_FALSE(fs::exists(unzipped() / "Images" / "passwd"));
    }
}

TEST_F(GlobalMenuUpdaterTest, AnArchiveAlreadyInPlaceIsNeitherFetchedNorUnpackedAgain)
{
    const std::string zip = zipOf({{"Home.json", newHome}});
    const LocalHttpServer archives({{"/menu.zip", answer(zip)}});
    const LocalHttpServer router(
        {{"/descriptor", answer(descriptor(archives.url("/menu.zip").toString(false).toStdString(), HashEncryption::md5(zip)))}});
    const std::string url = router.url("/descriptor").toString(false).toStdString();
    GlobalMenuUpdater updater(*defaults, [url] { return url; });
    runUpdate(updater);
    // Stops here if the first run did not install the archive, since an unchanged folder would
    // then prove nothing about the second run.
    ASSERT_EQ(read(unzipped() / "Home.json"), newHome);

    // Created after the first run, so it holds the second run's notifications alone. The list is
    // compared unfiltered: one check that reports no update, with no download and no unpacking
    // after it.
    NotificationLog log;
    runUpdate(updater);
    EXPECT_EQ(log.names(), std::vector<std::string>{"globalMenuAppMenuNeedsUpdateNotification"});
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].update, false);
    EXPECT_EQ(read(unzipped() / "Home.json"), newHome);
}

TEST_F(GlobalMenuUpdaterTest, AnUnpackingCutShortIsRepeatedAndANewVersionFallsBackToTheEmbeddedCopy)
{
    const std::string zip = zipOf({{"Home.json", newHome}});
    const std::string md5 = HashEncryption::md5(zip);
    // With an empty address nothing can be fetched, so the content can come from the embedded copy
    // or from the archive that the test writes itself.
    GlobalMenuUpdater updater(*defaults, [] { return std::string(); });
    runUpdate(updater);
    ASSERT_TRUE(writeStringToFile(zip, GlobalMenuUpdater::archivePath()));
    // The program ended after the unpacking started: the archive's MD5 is current, not fully unpacked.
    defaults->set("currentAppMenuMD5", md5);
    // The stored digest of the last complete unpacking differs from the archive's MD5, which is
    // what marks the unpacking as unfinished. Once it is repeated, both keys hold the same MD5.
    defaults->set("lastFullyUnzippedAppMenu", std::string(32, 'f'));
    runUpdate(updater);
    EXPECT_EQ(read(unzipped() / "Home.json"), newHome);
    EXPECT_EQ(defaults->stringForKey("lastFullyUnzippedAppMenu"), md5);

    // The same updater object has already run under the earlier version, so it has to notice the
    // new one during a check. The downloaded archive must go too, or it could replace the embedded
    // copy again.
    write(root / "resources" / "Bundle.info", std::string("identifier=") + identifier + "\nshortVersion=2.2\n");
    runUpdate(updater);
    EXPECT_EQ(read(unzipped() / "Home.json"), embeddedHome);
    EXPECT_FALSE(fs::exists(GlobalMenuUpdater::archivePath()));
}

TEST_F(GlobalMenuUpdaterTest, AnArchiveThatUnpacksBeyondItsLimitFails)
{
    const std::string zip = zipOf({{"a.txt", std::string(3000, 'a')}, {"b.txt", std::string(3000, 'b')}});
    ASSERT_TRUE(writeStringToFile(zip, (root / "big.zip").string()));
    // The two entries unpack to 3000 + 3000 = 6000 bytes. A limit of 6000 is just enough, 5999 is
    // passed within the second entry although each entry alone would fit, and 100 within the
    // first. Such repetitive text packs far smaller, so the limit has to count unpacked bytes.
    const struct
    {
        uint64_t limit;
        MenuArchive::Extraction result;
    } cases[] = {{6000, MenuArchive::Extraction::done}, {5999, MenuArchive::Extraction::failed}, {100, MenuArchive::Extraction::failed}};
    for (const auto& c : cases)
    {
        const fs::path into = root / ("into" + std::to_string(c.limit));
        fs::create_directories(into);
        EXPECT_EQ(MenuArchive::extractInto((root / "big.zip").string(), into.string(), c.limit), c.result) << c.limit;
    }
    // A file that cannot be opened has its own result, distinct from an archive that opens and
    // then fails.
    EXPECT_EQ(MenuArchive::extractInto((root / "missing.zip").string(), root.string()), MenuArchive::Extraction::cannotOpen);
}

TEST(MenuArchiveTest, EntryNamesThatLeaveTheFolderAreRefused)
{
    // The check goes by the name's form, not by where it would end up: "a/.." is refused although
    // it resolves to the folder itself, while a single dot as in "a/./b.html" is accepted.
    // Backslashes and drive letters count as well, and so does an empty name.
    const struct
    {
        const char* name;
        bool safe;
    } cases[] = {
        {"Home.json", true}, {"Images/row.png", true}, {"Images/", true}, {"a/./b.html", true},
        {"../x", false}, {"a/../../x", false}, {"a/..", false}, {"/etc/passwd", false},
        {"a\\..\\x", false}, {"C:/x", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuArchive::entryNameIsSafe(c.name), c.safe) << c.name;
}
} // namespace
