/*
 * Runs the whole song transfer over real sockets: a WebImportTask serves on this machine while a
 * test client sends raw requests. An upload is first written to webroot/songs by the server's
 * threads, and its notifications then wait in the main queue. Tests therefore call settle() before
 * they look at the documents folder, where finished songs end up. Port and access code come from
 * the running server and can be asked for only between a successful run() and abort().
 */
#include "app/storage/transfer/WebImportTask.h"

#include "platform/base/FileUtilities.h"
#include "platform/base/MainQueue.h"
#include "platform/services/AlertPresenter.h"
#include "platform/services/AppFolders.h"
#include "tests/app/storage/transfer/UploadForm.h"
#include "tests/platform/HttpTestClient.h"
#include "tests/platform/TestFolder.h"

#include <algorithm>
#include <filesystem>
#include <thread>

namespace
{
namespace fs = std::filesystem;

// The song transfer as a user runs it: a task serving on a free port of this machine, our page resources
// in the resource folder, uploads sent from a client on 127.0.0.1.
class SongTransfer : public TestFolder
{
protected:
    void SetUp() override
    {
        TestFolder::SetUp();
        fs::create_directories(root / "resources");
        for (const auto& [name, text] : resourceTexts)
            ASSERT_TRUE(writeStringToFile(text, path("resources/" + name)));
        // The task takes its page files from this folder, so the variable has to be set before a
        // test calls run().
        environment.set("VANTOR_RESOURCES", path("resources").c_str());
        Platform::MainQueue::main().drain();
    }

    // Whether the condition comes true within ten seconds, while the server's threads work.
    template <typename Condition> static bool eventually(Condition condition)
    {
        // The steady clock keeps the limit right when the system time is changed. The condition is
        // tried once more after the loop, so one that turns true during the last sleep still
        // counts.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return condition();
    }
    // Drains the main queue, where the uploads' notifications wait.
    static void settle() { Platform::MainQueue::main().drain(); }
    // Needs a running server: webImport() is null after abort() and after a failed run().
    uint16_t port(const WebImportTask& task) const { return task.webImport()->port(); }
    std::string code(const WebImportTask& task) const { return task.webImport()->accessCode(); }
    // Lists the names in sorted order, because a directory is read in no fixed order. The error
    // code overloads make a folder that does not exist an empty list and not an exception, which
    // the tests for "nothing stored" rely on.
    static std::vector<std::string> listing(const std::string& folder)
    {
        std::vector<std::string> names;
        std::error_code error;
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
            names.push_back(entry->path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> documents() const { return listing(Platform::currentAppFolders().documents); }
    std::vector<std::string> songs() const
    {
        return listing(Platform::currentAppFolders().applicationSupport + "/webroot/songs");
    }
    // Ignores whether the read succeeded, so callers compare the text with what they expect.
    static std::string fileText(const std::string& file)
    {
        std::string text;
        readFileToString(file, text);
        return text;
    }

    // Name and contents of each page file; SetUp writes them to the resource folder, and the last
    // test compares the copies in webroot with them.
    const std::vector<std::pair<std::string, std::string>> resourceTexts = {
        {"indexHead.html", "<html><body>\n"},
        {"indexBottom.html", "</body></html>\n"},
        {"header.gif", "GIF89a header"},
        {"loader.gif", "GIF89a loader"},
        {"favicon.ico", "icon bytes"}};
    // Port 0 lets the system choose a free port, so tests do not clash. The limit for a body is 1
    // MiB, and the zero delay keeps refused uploads from slowing the tests.
    const WebImport::Options options{0, 1 << 20, std::chrono::milliseconds(0)};
};
} // namespace

TEST_F(SongTransfer, UploadsFromAClientOnThisMachine)
{
    WebImportTask task(options);
    ASSERT_TRUE(task.run());
    // Large enough to need many reads from the socket, yet below the limit of 1048576 bytes.
    const std::string good = waveBytes(300000);
    // The code is known only after run(), so the table of requests is built here and not earlier.
    const std::string theCode = code(task);
    const struct
    {
        const char* what;
        std::string request;
        int status;
        // What the documents folder must hold afterwards. Names with paths or leading dots are not
        // refused but reduced, so those cases still end with 200 and one file.
        std::vector<std::string> documents;
    } cases[] = {
        {"a good file", UploadForm{theCode, "Take One.wav", good}.request(), 200, {"Take One.wav"}},
        {"a wrong code",
         UploadForm{theCode == "000000" ? "000001" : "000000", "take.wav", good}.request(),
         403,
         {}},
        {"a path in the name",
         UploadForm{theCode, "../../../../tmp/evil.wav", good}.request(),
         200,
         {"evil.wav"}},
        {"a Windows path",
         UploadForm{theCode, "C:\\Music\\set\\riff.wav", good}.request(),
         200,
         {"riff.wav"}},
        {"a hidden name", UploadForm{theCode, ".sneaky.wav", good}.request(), 200, {"sneaky.wav"}},
        {"a page named as a song",
         UploadForm{theCode, "x.mp3", "<script>alert(1)</script>"}.request(),
         415,
         {}},
        {"a huge body",
         "POST / HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=b\r\nContent-Length: "
         "1048577\r\n\r\n--b\r\n",
         413,
         {}},
        {"a body of unknown length",
         "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n--b\r\n\r\n",
         411,
         {}},
    };
    for (const auto& c : cases)
    {
        // Without this a song from an earlier case would show up in the next listing. The folder
        // itself goes too, so the next arrival has to create it again.
        fs::remove_all(Platform::currentAppFolders().documents);
        // The huge body announces 1048577 bytes, one over the limit, but sends only a few, so the
        // 413 has to come from the announced length alone.
        const std::string answer = HttpTestClient::exchange(port(task), c.request);
        // The answer can reach the client before the queued notifications have been handled, so
        // the queue is drained before the folders are compared.
        settle();
        EXPECT_EQ(HttpTestClient::status(answer), c.status) << c.what;
        EXPECT_EQ(documents(), c.documents) << c.what;
        // Holds for accepted songs too: they are moved out to documents, and refused ones are
        // removed.
        EXPECT_EQ(songs(), std::vector<std::string>{}) << c.what;
        if (!c.documents.empty())
        {
            EXPECT_EQ(fileText(Platform::currentAppFolders().documents + "/" + c.documents[0]), good)
                << c.what;
        }
    }
    // A file of this name may lie there for other reasons, so the check fails only if it holds the
    // bytes sent.
    EXPECT_FALSE(fs::exists("/tmp/evil.wav") && fileText("/tmp/evil.wav") == good);
    // The last three cases are refused, and the progress still reads full.
    EXPECT_EQ(task.progress(), 1.0f);
}

TEST_F(SongTransfer, ACutOffUploadLeavesNothing)
{
    WebImportTask task(options);
    ASSERT_TRUE(task.run());
    const std::string request = UploadForm{code(task), "take.wav", waveBytes(200000)}.request();
    {
        HttpTestClient client(port(task));
        // Half of the request includes all headers and part of the file, so the server has begun
        // to write and waits for more.
        ASSERT_TRUE(client.send(request.substr(0, request.size() / 2)));
        // Waiting for the file matters: without it the client could leave before anything was
        // written, and the check for an empty folder would prove nothing.
        EXPECT_TRUE(eventually([&] { return !songs().empty(); })); // the upload is being written
    }
    // The client has closed its end, but the server's thread notices that in its own time, hence
    // the polling.
    EXPECT_TRUE(eventually([&] { return songs().empty(); }));
    settle();
    EXPECT_EQ(documents(), std::vector<std::string>{});
    EXPECT_LT(task.progress(), 1.0f);
}

TEST_F(SongTransfer, ASongOfATakenNameArrivesUnderANewOne)
{
    ASSERT_TRUE(fs::create_directories(Platform::currentAppFolders().documents));
    // The user's own file, which no upload may overwrite.
    ASSERT_TRUE(writeStringToFile("mine", Platform::currentAppFolders().documents + "/take.wav"));
    WebImportTask task(options);
    std::vector<std::string> arrived;
    // Set before run(), so that no arrival can be missed.
    task.setArrivalHandler([&](const std::string& file)
                           { arrived.push_back(fs::path(file).filename().string()); });
    ASSERT_TRUE(task.run());
    // The sizes 1000 and 1001 tell the two songs apart. The test drains the queue only after both
    // are sent, so two songs of the same name are on their way together.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(HttpTestClient::status(HttpTestClient::exchange(
                      port(task), UploadForm{code(task), "take.wav", waveBytes(1000 + i)}.request())),
                  200);
    settle();
    EXPECT_EQ(arrived, (std::vector<std::string>{"take (2).wav", "take (3).wav"}));
    EXPECT_EQ(fileText(Platform::currentAppFolders().documents + "/take.wav"), "mine");
    // 1001 bytes is the second upload, so the numbers follow the order of sending.
    EXPECT_EQ(fileText(Platform::currentAppFolders().documents + "/take (3).wav"), waveBytes(1001));
}

TEST_F(SongTransfer, ThePageAndItsFilesAndNothingElse)
{
    WebImportTask task(options);
    ASSERT_TRUE(task.run());
    // Bait for the targets with dots: taken from webroot, /../secret.txt would lead here, and so
    // would the form that goes up twice from songs.
    ASSERT_TRUE(writeStringToFile("secret", path("home/data/Application Support/secret.txt")));
    const struct
    {
        const char* target;
        std::string body; // empty: the upload page
    } cases[] = {
        {"/header.gif", "GIF89a header"},
        {"/favicon.ico", "icon bytes"},
        {"/", ""},
        {"/missing.gif", ""},
        {"/songs/", ""},
        {"/../secret.txt", ""},
        {"/%2e%2e/secret.txt", ""},
        {"/songs/%2E%2E/%2E%2E/secret.txt", ""},
        {"//etc/passwd", ""},
    };
    for (const auto& c : cases)
    {
        const std::string answer = HttpTestClient::exchange(port(task), std::string("GET ") + c.target +
                                                                            " HTTP/1.1\r\nHost: x\r\n\r\n");
        // A target that names no servable file is answered with the upload page and 200, not with
        // an error, so the body has to show which of the two came back.
        EXPECT_EQ(HttpTestClient::status(answer), 200) << c.target;
        if (c.body.empty())
        {
            EXPECT_NE(HttpTestClient::body(answer).find("<form name=\"form1\""), std::string::npos)
                << c.target;
        }
        else
        {
            EXPECT_EQ(HttpTestClient::body(answer), c.body) << c.target;
        }
    }
    // The type follows from the file's extension.
    const std::string gif = HttpTestClient::exchange(port(task), "GET /header.gif HTTP/1.1\r\n\r\n");
    EXPECT_NE(gif.find("Content-Type: image/gif\r\n"), std::string::npos);
    // The file exists, so the 405 is about the method and not the target.
    EXPECT_EQ(
        HttpTestClient::status(HttpTestClient::exchange(port(task), "DELETE /header.gif HTTP/1.1\r\n\r\n")),
        405);
}

TEST_F(SongTransfer, StatesFromStartToStop)
{
    WebImportTask task(options);
    EXPECT_EQ(task.state(), "");
    ASSERT_TRUE(task.run());
    const std::string shown = task.state();
    // The state is what the user reads to connect: an http address, the port followed by a space,
    // and the code.
    EXPECT_EQ(shown.rfind("http://", 0), 0u) << shown;
    EXPECT_NE(shown.find(":" + std::to_string(port(task)) + " "), std::string::npos) << shown;
    EXPECT_NE(shown.find("code " + code(task)), std::string::npos) << shown;
    EXPECT_EQ(code(task).size(), 6u);
    // The port is kept now because abort() takes away the object that knows it.
    const uint16_t served = port(task);
    task.abort();
    EXPECT_EQ(task.state(), "Stop...");
    EXPECT_EQ(task.webImport(), nullptr);
    // A failed connection shows that the listening socket is closed, not just that the state text
    // changed.
    EXPECT_FALSE(HttpTestClient(served).isConnected());
}

TEST_F(SongTransfer, EachStartServesAloneWithAnEmptySongsFolder)
{
    WebImportTask task(options);
    ASSERT_TRUE(task.run());
    const uint16_t first = port(task);
    // Stands for a song left by an earlier session; the next start has to clear it away.
    ASSERT_TRUE(writeStringToFile("left over", Platform::currentAppFolders().applicationSupport +
                                                   "/webroot/songs/old.wav"));
    // Calling run() on a task already serving replaces its server: the old port stops answering
    // and the new one starts.
    ASSERT_TRUE(task.run());
    EXPECT_EQ(songs(), std::vector<std::string>{});
    EXPECT_FALSE(HttpTestClient(first).isConnected());
    EXPECT_TRUE(HttpTestClient(port(task)).isConnected());
}

TEST_F(SongTransfer, APortInUseFailsWithTheAlert)
{
    WebImportTask holder(options);
    // This task keeps its port for the whole test, so the second one cannot bind to it.
    ASSERT_TRUE(holder.run());
    std::vector<Platform::Alert> shown;
    // The presenter is set for the whole process and writes to a local vector, so it has to be
    // taken back before the test returns.
    Platform::setAlertPresenter([&](const Platform::Alert& alert, const auto&) { shown.push_back(alert); });
    WebImportTask task({port(holder), 1 << 20, {}});
    EXPECT_FALSE(task.run());
    // Reset before the first ASSERT, which could leave the test early.
    Platform::setAlertPresenter({});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Error");
    EXPECT_EQ(shown[0].message, "Could not start file receive. You need a wifi connection.");
    ASSERT_EQ(shown[0].buttons.size(), 1u);
    EXPECT_EQ(shown[0].buttons[0].title, "Ok");
    EXPECT_EQ(task.webImport(), nullptr);
    // A failed start leaves the state of the attempt, unlike abort(), which sets "Stop...".
    EXPECT_EQ(task.state(), "Starting up...");
}

TEST_F(SongTransfer, PageResourcesAreCopiedOnlyWhenTheyDiffer)
{
    const std::string webroot = Platform::currentAppFolders().applicationSupport + "/webroot";
    WebImportTask task(options);
    ASSERT_TRUE(task.run());
    for (const auto& [name, text] : resourceTexts)
        EXPECT_EQ(fileText(webroot + "/" + name), text) << name;
    // A time a day back cannot be confused with that of a copy made during the test.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(webroot + "/header.gif", old);
    fs::last_write_time(webroot + "/loader.gif", old);
    // Only the source changes; the copy in webroot keeps its old text until the next run().
    ASSERT_TRUE(writeStringToFile("GIF89a a new loader", path("resources/loader.gif")));
    ASSERT_TRUE(task.run());
    // header.gif is the same in both places, so its old time shows that it was not written again,
    // while loader.gif gets both new text and a new time.
    EXPECT_EQ(fs::last_write_time(webroot + "/header.gif"), old);
    EXPECT_EQ(fileText(webroot + "/loader.gif"), "GIF89a a new loader");
    EXPECT_NE(fs::last_write_time(webroot + "/loader.gif"), old);
}
