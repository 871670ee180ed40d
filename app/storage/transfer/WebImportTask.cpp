/*
 * Runs one import at a time and moves the songs it receives into Documents. run and abort both go
 * through startStopServer, which builds or tears down the WebImport; in between, the import calls
 * back through the private delegate interface to update the text and progress and to hand over
 * files. A song has to leave the import's folder, because the next import empties it.
 */
#include "app/storage/transfer/WebImportTask.h"

#include "app/storage/transfer/UploadFileName.h"
#include "platform/base/FileUtilities.h"
#include "platform/services/AlertPresenter.h"
#include "platform/services/AppFolders.h"

#include <filesystem>

namespace
{
constexpr const char* pageResources[] = {"indexBottom.html", "indexHead.html", "header.gif", "loader.gif",
                                         "favicon.ico"};

// Moves a file to a free path, copying it across file systems when it must; false leaves it where it was.
bool moveFile(const std::string& from, const std::string& to)
{
    // The plain move is tried first; the copy is for when it fails. Once the copy stands the
    // result is true, even if the source could not be removed.
    if (movePathWithoutReplacing(from, to)) return true;
    if (!copyPathWithoutReplacing(from, to)) return false;
    std::error_code error;
    std::filesystem::remove(from, error);
    return true;
}
} // namespace

WebImportTask::WebImportTask() : WebImportTask(WebImport::Options{}) {}

WebImportTask::WebImportTask(WebImport::Options options_) : options(options_) {}

WebImportTask::~WebImportTask()
{
    abort();
}

bool WebImportTask::run()
{
    if (startStopServer(true)) return true;
    Platform::presentAlert(
        {"Error", "Could not start file receive. You need a wifi connection.", {{"Ok", false}}},
        [](size_t) {});
    return false;
}

void WebImportTask::abort()
{
    startStopServer(false);
}

bool WebImportTask::startStopServer(bool start)
{
    if (!start)
    {
        // Stopping twice, or before any start, succeeds and leaves the state text as it was.
        if (!import) return true;
        import->stop();
        import.reset();
        currentState = "Stop...";
        return true;
    }
    currentState = "Starting up...";
    import.reset(); // one server at a time: the old one goes before the new one empties the songs folder
    import = std::make_unique<WebImport>(options);
    // The page files are put in place before the server starts, so the first request already finds
    // them. The delegate too is set before start, which reports the address through it while still
    // running.
    for (const char* name : pageResources)
        import->publicRootSyncResourceName(name);
    import->delegate = this;
    if (import->start()) return true;
    import.reset();
    return false;
}

void WebImportTask::visibleWebAddress(const std::string& text)
{
    urlToDisplay = text;
    currentState = text;
}

void WebImportTask::transferredSuccessful(const std::string& path, const std::string& name)
{
    const std::string documents = Platform::currentAppFolders().documents;
    std::error_code error;
    std::filesystem::create_directories(documents, error);
    const std::string target = freePathFor(documents, name);
    // freePathFor does not reserve the name, so the move must refuse to replace a file that
    // appeared there since. The arrival handler hears of a song only after it stands in Documents.
    if (target.empty() || !moveFile(path, target)) return;
    if (arrived) arrived(target);
}
