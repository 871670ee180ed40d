/*
 * Takes in what other apps hand the program. openURL sorts an address into a file to import or a
 * request to start the Audiobus network. A file passes through confirmOpenFile, doOpenFile and,
 * when its name is already taken in Documents, replaceAfterConfirmation, before copyIntoDocuments
 * does the work and reports it. Each question returns at once and the import goes on from the
 * alert's callback, so `outcome` is the one state that tells how far the last request got.
 */
#include "app/core/AppDelegate.h"

#include "app/storage/PathString.h"
#include "platform/base/FileUtilities.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "platform/services/AlertPresenter.h"
#include "platform/services/AppFolders.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

namespace
{
constexpr const char* fileScheme = "file://";

// The text with every "%XX" turned into its byte; nothing when an escape is broken.
std::optional<std::string> percentDecoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // An escape needs two more characters, both hexadecimal: "My%20Song" gives "My Song",
        // while "%2" at the end or "%G1" gives nothing. The index moves on by 2 here and by 1 in
        // the loop, which passes the whole escape.
        if (text[i] != '%')
        {
            out += text[i];
            continue;
        }
        unsigned byte = 0;
        const char* digits = text.data() + i + 1;
        if (i + 2 >= text.size() || std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2)
            return std::nullopt;
        out += char(byte);
        i += 2;
    }
    return out;
}

std::string lastComponent(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // A path without a slash is its own last component, and one that ends in a slash gives an
    // empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An alert of two buttons, "Cancel" and the one that goes on.
void confirm(const std::string& title, const char* proceed, std::function<void()> onProceed)
{
    Platform::Alert alert;
    alert.title = title;
    alert.buttons = {{"Cancel", true}, {proceed, false}};
    Platform::presentAlert(alert,
                           [onProceed = std::move(onProceed)](size_t button)
                           {
                               // The index follows the order of the button list above: 0 is
                               // "Cancel", 1 goes on. Cancelling runs no code, so callers set the
                               // state for a refusal before they ask.
                               if (button == 1) onProceed();
                           });
}

// Copies the source over the destination, replaced only once the whole copy is written; the error's
// description, or empty.
std::string copyFile(const std::string& source, const std::string& destination)
{
    std::error_code error;
    // The overload with an error code answers false for a missing or unreadable path instead of
    // throwing.
    if (!std::filesystem::is_regular_file(source, error)) return "The file does not exist or is not a file.";
    return copyFileReplacing(source, destination) ? std::string() : "The file could not be copied.";
}
} // namespace

bool AppDelegate::openURL(const std::string& url)
{
    if (url.rfind(fileScheme, 0) == 0)
    {
        const auto path = percentDecoded(url.substr(std::strlen(fileScheme)));
        if (!path) return false;
        confirmOpenFile(*path);
        return true;
    }
    const size_t colon = url.find(':');
    const std::string scheme = url.substr(0, colon);
    const std::string suffix = ".audiobus";
    // The length is compared first because the subtraction below is unsigned and would wrap for a
    // scheme shorter than ".audiobus". Without a colon, `scheme` holds the whole address, which is
    // refused here.
    if (colon == std::string::npos || scheme.size() < suffix.size() ||
        scheme.compare(scheme.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    Platform::NotificationCenter::shared().post(Platform::Notifications::Delegate::audiobusStartNetwork);
    return true;
}

std::string AppDelegate::handOverFolder()
{
    return Platform::currentAppFolders().documents + "/" + handOverFolderName;
}

void AppDelegate::confirmOpenFile(const std::string& path)
{
    // Set before the question is shown, so the outcome reads declined until a copy has run. The
    // callback keeps its own copy of the path, as the caller's string may be gone by the time the
    // user answers.
    outcome = Outcome::declined;
    confirm("Open \"" + lastComponent(path) + "\" ?", "Ok", [this, path] { doOpenFile(path); });
}

void AppDelegate::doOpenFile(const std::string& path)
{
    const std::string documents = Platform::currentAppFolders().documents;
    const std::string name = lastComponent(path);
    // The hand-over folder's name would be cleared with it right after the import.
    const bool usable = isPlainFileName(name) && name != handOverFolderName;
    const std::string destination = documents + "/" + name;
    std::error_code error;
    // Only a usable name that is already taken leads to a second question. An unusable name
    // travels on as an empty destination, which copyIntoDocuments reports as a failure.
    if (usable && std::filesystem::exists(destination, error))
        replaceAfterConfirmation(path, destination);
    else
        copyIntoDocuments(path, usable ? destination : std::string());
}

void AppDelegate::replaceAfterConfirmation(const std::string& path, const std::string& destination)
{
    outcome = Outcome::declined;
    confirm("Replace \"" + lastComponent(destination) + "\" in Documents ?", "Replace",
            [this, path, destination] { copyIntoDocuments(path, destination); });
}

void AppDelegate::copyIntoDocuments(const std::string& path, const std::string& destination)
{
    std::error_code error;
    // This text stands only when the destination is empty; otherwise the result of copyFile
    // replaces it, and an empty result means success.
    std::string failure = "The file's name cannot be used.";
    if (!destination.empty())
    {
        std::filesystem::create_directories(std::filesystem::path(destination).parent_path(), error);
        failure = copyFile(path, destination);
    }
    // Stored before the notification and the alert, so whoever reacts to either reads the finished
    // result.
    outcome = failure.empty() ? Outcome::imported : Outcome::failed;
    Platform::NotificationCenter::shared().post(Platform::Notifications::Delegate::songImported);
    Platform::Alert result;
    result.message =
        failure.empty() ? importSucceededMessage : "An error occurred while importing your file. " + failure;
    result.buttons = {{"Ok", true}};
    Platform::presentAlert(result, [](size_t) {});
    // Comes last because the source may lie in this folder and must outlive the copy. It runs
    // after a failed copy too, but not when the user cancels, since this method is then never
    // reached.
    std::filesystem::remove_all(handOverFolder(), error);
}
