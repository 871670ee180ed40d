/*
 * Tests how AppDelegate imports a file handed to it and which addresses it accepts. The fixture
 * replaces the alert presenter with one that answers from a script and records the alerts, and
 * counts the songImported notifications. Each test queues its answers, hands over a path or
 * address, and then compares the outcome, the alerts and the contents of the Documents folder.
 */
#include "app/core/AppDelegate.h"

#include "platform/base/FileUtilities.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "platform/services/AlertPresenter.h"
#include "platform/services/AppFolders.h"
#include "tests/platform/TestFolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace names = Platform::Notifications;

namespace
{
// Answers each alert with the next scripted button (the cancel button when the script has run out) and
// keeps what every alert said.
struct FileOpening : TestFolder
{
    void SetUp() override
    {
        TestFolder::SetUp();
        documents = Platform::currentAppFolders().documents;
        std::filesystem::create_directories(documents + "/Inbox");
        // Gives the Inbox some content, so that inboxCleared can tell whether an import removed
        // the folder.
        ASSERT_TRUE(writeStringToFile("handed over", documents + "/Inbox/left.wav"));
        // Buttons are matched by title, so a test does not depend on their order. The answer is
        // given before the presenter returns, and an alert with no button of that title is
        // recorded but left unanswered.
        Platform::setAlertPresenter(
            [this](const Platform::Alert& alert, const std::function<void(size_t)>& tapped)
            {
                shown.push_back(alert.title + "|" + alert.message);
                const std::string answer = answers.empty() ? "Cancel" : answers.front();
                if (!answers.empty()) answers.pop_front();
                for (size_t b = 0; b < alert.buttons.size(); ++b)
                    if (alert.buttons[b].title == answer) return tapped(b);
            });
        token = Platform::NotificationCenter::shared().addObserver(names::Delegate::songImported,
                                                                   [this](const auto&) { ++imports; });
    }
    void TearDown() override
    {
        // The presenter and the observer both capture this fixture, which is destroyed after each
        // test, so neither may stay registered.
        Platform::setAlertPresenter({});
        Platform::NotificationCenter::shared().removeObserver(token);
        TestFolder::TearDown();
    }
    std::string source(const std::string& name, const std::string& text)
    {
        const std::string file = path(name);
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        // EXPECT rather than ASSERT, because gtest's fatal assertions cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(writeStringToFile(text, file));
        return file;
    }
    std::string inDocuments(const std::string& name) const
    {
        std::string text;
        // The marker tells a missing file from an empty one.
        return readFileToString(documents + "/" + name, text) ? text : "<none>";
    }
    bool inboxCleared() const { return !std::filesystem::exists(documents + "/Inbox"); }

    AppDelegate app;
    std::string documents;
    std::deque<std::string> answers;
    std::vector<std::string> shown;
    int imports = 0;
    int token = 0;
};
} // namespace

TEST_F(FileOpening, AConfirmedFileIsCopiedIntoDocumentsAndAnnounced)
{
    answers = {"Ok"};
    // The file lies in a subfolder and has a space in its name; only the last path component may
    // reach the question and Documents.
    app.confirmOpenFile(source("from/song one.wav", "riff"));
    EXPECT_EQ(app.lastOutcome(), AppDelegate::Outcome::imported);
    EXPECT_EQ(inDocuments("song one.wav"), "riff");
    EXPECT_EQ(shown, (std::vector<std::string>{"Open \"song one.wav\" ?|", "|Import successful."}));
    EXPECT_EQ(imports, 1);
    EXPECT_TRUE(inboxCleared());
}

TEST_F(FileOpening, CancellingImportsNothingAndLeavesTheInbox)
{
    // No answers are queued, so the question gets "Cancel".
    app.confirmOpenFile(source("song.wav", "riff"));
    EXPECT_EQ(app.lastOutcome(), AppDelegate::Outcome::declined);
    EXPECT_EQ(inDocuments("song.wav"), "<none>");
    EXPECT_EQ(imports, 0);
    EXPECT_FALSE(inboxCleared());
}

TEST_F(FileOpening, AFileOfTheSameNameIsReplacedOnlyWhenTheUserSaysSo)
{
    struct Case
    {
        std::deque<std::string> answers;
        const char* kept;
        AppDelegate::Outcome outcome;
    };
    const std::string file = source("song.wav", "new take");
    for (const Case& c : {Case{{"Ok", "Cancel"}, "old take", AppDelegate::Outcome::declined},
                          Case{{"Ok", "Replace"}, "new take", AppDelegate::Outcome::imported}})
    {
        // Written anew for each case, so that the replacing case also starts from an earlier file.
        ASSERT_TRUE(writeStringToFile("old take", documents + "/song.wav"));
        answers = c.answers;
        shown.clear();
        app.confirmOpenFile(file);
        EXPECT_EQ(inDocuments("song.wav"), c.kept);
        EXPECT_EQ(app.lastOutcome(), c.outcome);
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[1], "Replace \"song.wav\" in Documents ?|");
    }
    // Counted over both cases: the declined one adds nothing and the replacing one adds 1.
    EXPECT_EQ(imports, 1);
}

TEST_F(FileOpening, AFailedCopyKeepsTheEarlierFileAndStillAnnouncesAndClears)
{
    std::filesystem::create_directories(path("folder.wav"));
    ASSERT_TRUE(writeStringToFile("old take", documents + "/folder.wav"));
    // A directory and a missing file are two sources that cannot be copied as a file. Only the
    // first has an earlier file of its name in Documents.
    for (const std::string& missing : {path("folder.wav"), path("absent.wav")})
    {
        answers = {"Ok", "Replace"};
        shown.clear();
        app.confirmOpenFile(missing);
        EXPECT_EQ(app.lastOutcome(), AppDelegate::Outcome::failed) << missing;
        ASSERT_FALSE(shown.empty());
        // rfind from position 0 returns 0 only if the text starts with this prefix, so the reason
        // after it may vary.
        EXPECT_EQ(shown.back().rfind("|An error occurred while importing your file. ", 0), 0u)
            << shown.back();
    }
    EXPECT_EQ(inDocuments("folder.wav"), "old take");
    // One announcement for each failed import: songImported is posted even when nothing was
    // copied.
    EXPECT_EQ(imports, 2);
    EXPECT_TRUE(inboxCleared());
}

TEST_F(FileOpening, NamesThatAreNoPlainFileNameNeverMakeAPath)
{
    source("inside/x", "x");
    // The last components are "..", empty and ".", none of which names a file. The folder itself
    // exists, so it is not a missing path that makes these fail.
    for (const std::string& handed : {path("inside/.."), path("inside/"), path("inside/.")})
    {
        answers = {"Ok", "Replace"};
        app.confirmOpenFile(handed);
        EXPECT_EQ(app.lastOutcome(), AppDelegate::Outcome::failed) << handed;
    }
    // Only the Documents folder's own contents remain: nothing was written beside or above it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(documents), {}), 0);
}

TEST_F(FileOpening, AddressesAreTakenByTheirScheme)
{
    int audiobusStarts = 0;
    const int started = Platform::NotificationCenter::shared().addObserver(
        names::Delegate::audiobusStartNetwork, [&](const auto&) { ++audiobusStarts; });
    struct Case
    {
        std::string url;
        bool taken;
        // A running total, as the counter is not reset between cases: 0 for the file addresses,
        // then 1, then 2 to the end.
        int starts; // Audiobus starts so far
        // Null when the address must raise no alert.
        const char* asked;
    };
    const std::string file = source("a b.wav", "riff");
    // "%20" is decoded to a space, while a cut-off or non-hexadecimal escape refuses the address
    // without a question. The first case counts as taken although the question is cancelled. The
    // scheme has to end in ".audiobus" in lower case: the bare word without the dot and the
    // upper-case form are refused.
    const Case cases[] = {
        {"file://" + path("a%20b.wav"), true, 0, "Open \"a b.wav\" ?|"},
        {"file://" + path("a%2"), false, 0, nullptr},
        {"file://" + path("a%zzb"), false, 0, nullptr},
        {"vantor.audiobus://start", true, 1, nullptr},
        {".audiobus:", true, 2, nullptr},
        {"audiobus://start", false, 2, nullptr},
        {"vantor.AUDIOBUS://start", false, 2, nullptr},
        {"https://example.invalid/a.wav", false, 2, nullptr},
        {"no scheme at all", false, 2, nullptr},
    };
    for (const Case& c : cases)
    {
        shown.clear();
        EXPECT_EQ(app.openURL(c.url), c.taken) << c.url;
        EXPECT_EQ(audiobusStarts, c.starts) << c.url;
        EXPECT_EQ(shown, c.asked ? std::vector<std::string>{c.asked} : std::vector<std::string>{}) << c.url;
    }
    // The observer refers to a local counter, so it has to go before the test returns.
    Platform::NotificationCenter::shared().removeObserver(started);
}
