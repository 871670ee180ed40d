/*
 * Drives one upload connection by hand, without a server, and checks its answers, its
 * notifications and the files it leaves in webroot/songs. A request goes through beginRequest,
 * beginBody and takeBodyChunk for each piece, and then httpResponseForMethod gives the answer.
 * Notifications travel through the main queue, so the fixture drains it after each accepted piece
 * and once more after the answer. The upload page and the removal of half-written files are
 * covered as well.
 */
#include "app/storage/transfer/MyHTTPConnection.h"

#include "platform/base/FileUtilities.h"
#include "platform/base/MainQueue.h"
#include "platform/base/Notifications.h"
#include "tests/app/storage/transfer/UploadForm.h"
#include "tests/platform/PostedNames.h"
#include "tests/platform/TestFolder.h"

#include <filesystem>

namespace
{
namespace Names = Platform::Notifications::WebImport;

// A connection fed by hand as the server feeds it: the head of a POST, then the body in the given pieces.
class UploadConnection : public TestFolder
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the folders below are made under its root.
        TestFolder::SetUp();
        std::filesystem::create_directories(root / "webroot" / "songs");
        std::filesystem::create_directories(root / "resources");
        ASSERT_TRUE(writeStringToFile("<html><body>\n", path("resources/indexHead.html")));
        ASSERT_TRUE(writeStringToFile("</body></html>\n", path("resources/indexBottom.html")));
        // The main queue is shared by the whole process, so work left on it is run before this
        // test's connection exists.
        Platform::MainQueue::main().drain();
        // The rules hold the code an upload must carry, the folder of the page texts and the delay
        // for a wrong code.
        connection = std::make_unique<MyHTTPConnection>(
            path("webroot"), UploadRules{"424242", path("resources"), std::chrono::milliseconds(1500)});
    }

    // Sends the body in pieces of at most `piece` bytes and returns the answer. The "|" added to
    // the posted names marks the end of an accepted piece, so a test can see which piece caused
    // which notification. `piece` must not be zero, or the loop would not advance.
    Platform::HttpResponse post(const std::string& body, size_t piece)
    {
        connection->beginRequest({"POST", "/", "/", {}});
        connection->beginBody(body.size());
        for (size_t at = 0; at < body.size(); at += piece)
        {
            // A refused piece ends the sending, but the answer is still asked for below: that is
            // where the error status comes from.
            if (!connection->takeBodyChunk(body.data() + at, std::min(piece, body.size() - at))) break;
            Platform::MainQueue::main().drain();
            posted.names.push_back("|");
        }
        auto answer = connection->httpResponseForMethod("POST", "/");
        // Asking for the answer can post too: NewFileUploaded shows up only after the last "|".
        Platform::MainQueue::main().drain();
        return answer;
    }
    std::vector<std::string> songs() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root / "webroot" / "songs"))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::unique_ptr<MyHTTPConnection> connection;
    // Declared after the connection and so destroyed before it: nothing posted while the
    // connection goes away is recorded.
    PostedNames posted{Names::uploadStarted, Names::uploadPercentage, Names::uploadEnded,
                       Names::uploadSuccessful, Names::newFileUploaded};
};
} // namespace

TEST_F(UploadConnection, ABodyInOnePieceStartsEndsAndSucceedsInOrder)
{
    const std::string bytes = waveBytes(5000);
    // The piece size of 1 MiB exceeds the body, so everything arrives at once and no percentage is
    // posted.
    const auto answer = post(UploadForm{"424242", "take.wav", bytes}.body(), 1 << 20);
    EXPECT_EQ(answer.status, 200);
    EXPECT_NE(answer.body.find("Sent: take.wav"), std::string::npos);
    EXPECT_EQ(posted.names, (std::vector<std::string>{"UploadStarted", "UploadEnded", "UploadSuccessful", "|",
                                                      "NewFileUploaded"}));
    std::string stored;
    ASSERT_TRUE(readFileToString(path("webroot/songs/take.wav"), stored));
    EXPECT_EQ(stored, bytes);
}

TEST_F(UploadConnection, PercentagesAreWholeNumbersOfTheWholeBody)
{
    UploadForm form{"424242", "take.wav", ""};
    // The form is measured with no file bytes, then filled up to exactly 900, so that three pieces
    // of 300 make round thirds.
    form.bytes = waveBytes(900 - form.body().size());
    const std::string body = form.body();
    ASSERT_EQ(body.size(), 900u);
    ASSERT_LT(body.find("\r\n\r\nRIFF"), 300u); // the part headers come in the first piece
    // The start value -1 would mean that no percentage was posted, and -2 that one came without
    // its value.
    double percent = -1;
    Platform::ScopedObservers percentages;
    percentages.observe(Names::uploadPercentage, [&](const Platform::Notification& n)
                        { percent = n.userInfo.get(Names::percentage, -2.0); });
    post(body, 300);
    EXPECT_EQ(posted.names,
              (std::vector<std::string>{"UploadStarted", "|", "UploadPercentage", "|", "UploadEnded",
                                        "UploadSuccessful", "|", "NewFileUploaded"}));
    // After the second piece 600 of 900 bytes are in, 66.67 percent, which is cut to 66 and not
    // rounded to 67. The first piece only starts the upload and the last one ends it.
    EXPECT_EQ(percent, 66.0);
}

TEST_F(UploadConnection, WhatStoresNothing)
{
    const std::string bytes = waveBytes(2000);
    // The last case cuts 40 bytes off this: the closing line of 33, the line break before it and
    // five bytes of the file.
    const std::string whole = UploadForm{"424242", "take.wav", bytes}.body();
    UploadForm codeLast{"424242", "take.wav", bytes};
    // The code has to be known before file bytes arrive, so a right code in the wrong place is
    // refused like a wrong one.
    codeLast.codeFirst = false;
    const struct
    {
        const char* what;
        std::string body;
        int status;
        // Whether a file was begun. A bad name is refused before that, but bad contents show only
        // once bytes arrive, so page.mp3 starts and then ends.
        bool started;
    } cases[] = {
        {"no file chosen", UploadForm{"424242", "", ""}.body(), 200, false},
        {"a wrong code", UploadForm{"424243", "take.wav", bytes}.body(), 403, false},
        {"no code before the file", codeLast.body(), 403, false},
        {"a name that is no audio file's", UploadForm{"424242", "run.sh", "#!/bin/sh\n"}.body(), 415, false},
        {"an audio name on other bytes", UploadForm{"424242", "page.mp3", "<html><body>hello</body>"}.body(),
         415, true},
        {"a body that is no form", "just some text, no parts\r\n", 404, false},
        {"a form without its closing line", whole.substr(0, whole.size() - 40), 500, true},
    };
    for (const auto& c : cases)
    {
        // All cases run on the same connection, so each one also checks that beginRequest clears
        // what the case before left.
        posted.names.clear();
        const auto answer = post(c.body, 700);
        EXPECT_EQ(answer.status, c.status) << c.what;
        EXPECT_TRUE(songs().empty()) << c.what;
        const std::vector<std::string> expected =
            c.started ? std::vector<std::string>{"UploadStarted", "UploadEnded"} : std::vector<std::string>{};
        // Piece marks and percentages depend on the body's length; only the order of the other
        // notifications matters here. A failed upload still ends, but without UploadSuccessful.
        std::erase(posted.names, "|");
        std::erase(posted.names, "UploadPercentage");
        EXPECT_EQ(posted.names, expected) << c.what;
    }
}

TEST_F(UploadConnection, AWrongCodeIsAnsweredLate)
{
    const auto answer = post(UploadForm{"000000", "take.wav", waveBytes(100)}.body(), 4096);
    EXPECT_EQ(answer.status, 403);
    // The wait is handed back as part of the answer, so the test can check it without waiting.
    EXPECT_EQ(answer.delay, std::chrono::milliseconds(1500));
    EXPECT_NE(answer.body.find("Wrong code"), std::string::npos);
}

TEST_F(UploadConnection, ThePageIsTheHeadTheFormAndTheBottom)
{
    const std::string page = connection->buildIndexPage();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(page.rfind("<html><body>\n<form name=\"form1\" id=\"form1\" method=\"post\" action=\"/\" "
                         "enctype=\"multipart/form-data\">",
                         0),
              0u);
    // Browsers send fields in the order of the form, and an upload whose code comes after the file
    // is refused.
    EXPECT_LT(page.find("name=\"code\""), page.find("type=\"file\" name=\"song\" id=\"song\""));
    EXPECT_NE(page.find("onchange=\"javascript: checkExt();\""), std::string::npos);
    EXPECT_NE(page.find("value=\"START TRANSFER\" onclick=\"javascript:showDiv('alertmessage2',false);\""),
              std::string::npos);
    // The tail is 5 + 8 + 15 = 28 characters: the paragraph's end, the form's end and the bottom
    // text.
    EXPECT_EQ(page.substr(page.size() - 28), "</p>\n</form>\n</body></html>\n");

    // LANGUAGE may list several languages; the first one counts.
    environment.set("LANGUAGE", "de:en");
    EXPECT_EQ(MyHTTPConnection::currentAppleLanguage(), "de");
    // With no German file yet, the lookup falls back to the plain name.
    EXPECT_EQ(connection->pathHtmlInResLocalized("indexHead"), path("resources/indexHead.html"));
    ASSERT_TRUE(writeStringToFile("<html lang=\"de\"><body>\n", path("resources/de_indexHead.html")));
    // The same connection picks up the new file, so the page texts are read anew for each page.
    // The bottom still has no German version and stays plain.
    EXPECT_EQ(connection->buildIndexPage().rfind("<html lang=\"de\"><body>\n<form", 0), 0u);
}

TEST_F(UploadConnection, AnUploadEndedByTheClientLeavesNoFile)
{
    const std::string body = UploadForm{"424242", "take.wav", waveBytes(100000)}.body();
    {
        // A connection of its own, so that the end of the block destroys it in the middle of the
        // body, as when a client goes away.
        MyHTTPConnection cut(path("webroot"), {"424242", path("resources"), {}});
        cut.beginRequest({"POST", "/", "/", {}});
        cut.beginBody(body.size());
        ASSERT_TRUE(cut.takeBodyChunk(body.data(), body.size() / 2));
        EXPECT_EQ(songs().size(), 2u); // the hidden file being written, the empty one that holds its name
    }
    // The destructor has removed both the partial file and the one holding its name.
    EXPECT_TRUE(songs().empty());
}
