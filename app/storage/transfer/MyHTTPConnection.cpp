/*
 * Serves a page with an upload form and stores the audio file posted from it in the songs folder.
 * Body pieces go through the multipart reader, which calls back into the part methods here: they
 * check the code, open the file and write its bytes. The first reason for turning an upload down
 * is kept as a refusal, and completeUpload then commits or drops the file. The answer is built
 * from that outcome, after which the state is reset for the next request. Progress and results are
 * posted on the main queue.
 */
#include "app/storage/transfer/MyHTTPConnection.h"

#include "app/storage/transfer/AudioSignature.h"
#include "app/storage/transfer/UploadFileName.h"
#include "platform/base/FileUtilities.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace
{
namespace Names = Platform::Notifications::WebImport;

// Bounds what a client can make the code field hold in memory.
constexpr size_t codeLimit = 64;

void postOnMain(Platform::NotificationName name, Platform::NotificationInfo info = {})
{
    // Name and info are captured by value, so the block does not depend on this call's arguments.
    Platform::MainQueue::main().post([name, info = std::move(info)]
                                     { Platform::NotificationCenter::shared().post(name, info); });
}

// For text from the client that is put into a page, such as a file name.
std::string htmlEscaped(const std::string& text)
{
    std::string out;
    for (const char c : text)
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out.push_back(c);
        }
    return out;
}

std::string fileText(const std::string& path)
{
    std::string text;
    readFileToString(path, text);
    return text;
}
} // namespace

MyHTTPConnection::MyHTTPConnection(std::string documentRoot, UploadRules rules_)
    : HttpConnection(std::move(documentRoot)), rules(std::move(rules_)),
      reader({[this](const MultipartReader::Part& part) { return partBegins(part); },
              [this](const char* data, size_t size) { return partData(data, size); },
              [this] { return partEnds(); }})
{
}

MyHTTPConnection::~MyHTTPConnection()
{
    // A connection that ends in the middle of an upload leaves no partial file; a stored one
    // stays.
    dropUnstoredFile();
}

// The file being written goes, and so does the empty file that held its name.
void MyHTTPConnection::dropUnstoredFile()
{
    file.discard();
    if (stored || uploadingFileName.empty()) return;
    std::error_code error;
    std::filesystem::remove(uploadingFileName, error);
}

bool MyHTTPConnection::supportsMethod(const std::string& method, const std::string& path)
{
    return method == "POST" || HttpConnection::supportsMethod(method, path);
}

void MyHTTPConnection::prepareForBodyWithSize(uint64_t)
{
    resetUpload();
}

void MyHTTPConnection::resetUpload()
{
    // Must come before the flags and the name are cleared: it reads both, and with "stored"
    // already false it would delete a finished song.
    dropUnstoredFile();
    reader.reset();
    checkUpload = true;
    uploadStarted = readingCode = codeAccepted = writingFile = fileWhole = stored = false;
    refusal = Refusal::none;
    code.clear();
    head.clear();
    uploadingFileName.clear();
    sentName.clear();
}

bool MyHTTPConnection::processDataChunk(const char* data, size_t size)
{
    notifyProgressUpload();
    const bool reading = reader.feed(data, size);
    // Completes once, either when the reading stops early or when the whole body is in. A body
    // that never opened a file is not completed here; its answer rests on the refusal alone.
    if (uploadStarted && (!reading || bodyReceived() >= bodyLength())) completeUpload();
    return reading;
}

bool MyHTTPConnection::partBegins(const MultipartReader::Part& part)
{
    if (!part.fileName)
    {
        readingCode = part.name == "code";
        if (readingCode) code.clear();
        return true;
    }
    // The code field must come before the file in the body, as it does in the form below.
    if (!codeAccepted)
    {
        refusal = Refusal::wrongCode;
        return false;
    }
    const std::string name = plainFileName(*part.fileName);
    // writingFile stays false here, so partData discards the bytes and the rest of the body is
    // still read.
    if (name.empty() || !uploadingFileName.empty()) return true; // nothing chosen, or a second file: dropped
    if (!hasAudioExtension(name))
    {
        refusal = Refusal::notAudio;
        return false;
    }
    // Set before the file is opened, so that a failure to open it is answered as a storage error.
    sentName = name;
    uploadingFileName = reserveFreePath(getSongsPath(), name);
    if (uploadingFileName.empty() || !file.open(uploadingFileName))
    {
        refusal = Refusal::notWritten;
        return false;
    }
    writingFile = true;
    notifyNewFileUpload();
    return true;
}

bool MyHTTPConnection::partData(const char* data, size_t size)
{
    if (readingCode)
    {
        code.append(data, size);
        if (code.size() <= codeLimit) return true;
        refusal = Refusal::wrongCode;
        return false;
    }
    if (!writingFile) return true;
    // The signature may be spread over pieces: after a first piece of 5 bytes, 7 more are taken
    // from the next.
    if (head.size() < audioSignatureLength)
        head.append(data, std::min(size, audioSignatureLength - head.size()));
    if (std::fwrite(data, 1, size, file.stream()) == size) return true;
    refusal = Refusal::notWritten;
    return false;
}

bool MyHTTPConnection::partEnds()
{
    if (readingCode)
    {
        readingCode = false;
        // With no code set, no upload is accepted; otherwise the match is byte for byte.
        codeAccepted = !rules.code.empty() && code == rules.code;
        if (!codeAccepted) refusal = Refusal::wrongCode;
        return codeAccepted;
    }
    // Stays true through later parts, such as the submit button's field that follows the file in
    // the form.
    fileWhole = fileWhole || writingFile;
    writingFile = false;
    return true;
}

// The file takes its name only when its part ended with its delimiter, the body with the closing one,
// and it starts like an audio file; otherwise it goes.
void MyHTTPConnection::completeUpload()
{
    if (refusal == Refusal::none && fileWhole && reader.finished() && !looksLikeAudio(head))
        refusal = Refusal::notAudio;
    // The commit comes last in the chain, so it runs only when each check before it has passed.
    stored = refusal == Refusal::none && fileWhole && reader.finished() && file.commit();
    if (!stored)
    {
        dropUnstoredFile();
        // With no other reason noted, a body cut short or a failed commit counts as not written.
        if (refusal == Refusal::none) refusal = Refusal::notWritten;
    }
    uploadStarted = checkUpload = false;
    // Posted for failures too, and ahead of the success notification.
    postOnMain(Names::uploadEnded);
    if (stored)
        postOnMain(Names::uploadSuccessful, Platform::NotificationInfo()
                                                .set(Names::filePath, uploadingFileName)
                                                .set(Names::fileName, sentName));
}

void MyHTTPConnection::notifyNewFileUpload()
{
    if (!checkUpload) return;
    uploadStarted = true;
    postOnMain(Names::uploadStarted);
}

void MyHTTPConnection::notifyProgressUpload()
{
    // The last test also keeps a body length of zero out of the division below.
    if (!checkUpload || !uploadStarted || bodyReceived() >= bodyLength()) return;
    // Integer division rounds down: 1 byte of 3 gives 33, and the value stays below 100.
    const auto percent = double(bodyReceived() * 100 / bodyLength()); // whole numbers of the whole body
    postOnMain(Names::uploadPercentage, Platform::NotificationInfo().set(Names::percentage, percent));
}

Platform::HttpResponse MyHTTPConnection::httpResponseForMethod(const std::string&, const std::string& path)
{
    if (hadBody()) return uploadAnswer();
    if (const auto found = filePathForURI(path)) return fileResponse(*found);
    // A path that matches no file gets the form page with status 200, not an error.
    return Platform::HttpResponse::page(200, buildIndexPage());
}

Platform::HttpResponse MyHTTPConnection::uploadAnswer()
{
    // Copied first because resetUpload clears them; the stored song itself survives the reset.
    const Refusal why = refusal;
    const bool kept = stored;
    const std::string name = sentName;
    // The boundary line and at least one header line; a body with less is answered as not found,
    // unless it was refused.
    const bool headed = reader.headLineCount() >= 2;
    resetUpload();
    if (why == Refusal::wrongCode)
    {
        auto answer =
            Platform::HttpResponse::page(403, buildIndexPage("Wrong code: type the code shown in Vantor."));
        answer.delay = rules.wrongCodeDelay;
        return answer;
    }
    if (why == Refusal::notAudio)
        return Platform::HttpResponse::page(
            415, buildIndexPage("Not sent: only WAV, AIFF, MP3, AAC and M4A audio files can be sent."));
    if (why == Refusal::notWritten && !name.empty())
        return Platform::HttpResponse::page(500, buildIndexPage("Not sent: the file could not be stored."));
    if (!headed) return notFound();
    // Posted only when the answer is made, after the notifications from completeUpload.
    if (kept) postOnMain(Names::newFileUploaded);
    return Platform::HttpResponse::page(200,
                                        buildIndexPage(kept ? "Sent: " + htmlEscaped(name) : std::string()));
}

// The message goes into the page as it stands, so callers must escape any client text in it.
std::string MyHTTPConnection::buildIndexPage(const std::string& message) const
{
    std::string page = fileText(pathHtmlInResLocalized("indexHead"));
    if (!message.empty()) page += "<p class=\"message\">" + message + "</p>\n";
    return page + getUploadFormHTML() + fileText(pathHtmlInResLocalized("indexBottom"));
}

std::string MyHTTPConnection::getUploadFormHTML()
{
    // The field named "code" is the one partBegins looks for, and it stands before the file
    // because browsers send fields in form order.
    return "<form name=\"form1\" id=\"form1\" method=\"post\" action=\"/\" enctype=\"multipart/form-data\">\n"
           "<p><label for=\"code\">Code</label> <input type=\"text\" name=\"code\" id=\"code\" "
           "inputmode=\"numeric\" autocomplete=\"off\" maxlength=\"12\" required=\"required\"/></p>\n"
           "<p><input type=\"file\" name=\"song\" id=\"song\" onchange=\"javascript: checkExt();\"/></p>\n"
           "<p>" +
           getSubmitButtonHTML() + "</p>\n</form>\n";
}

std::string MyHTTPConnection::getSubmitButtonHTML()
{
    return "<input type=\"submit\" name=\"transfer\" id=\"transfer\" value=\"START TRANSFER\" "
           "onclick=\"javascript:showDiv('alertmessage2',false);\"/>";
}

std::string MyHTTPConnection::pathHtmlInResLocalized(const std::string& name) const
{
    // For the language "de" and the name "indexHead" this tries de_indexHead.html, then falls back
    // to indexHead.html.
    const std::string localized = rules.resources + "/" + currentAppleLanguage() + "_" + name + ".html";
    std::error_code error;
    return std::filesystem::is_regular_file(localized, error) ? localized
                                                              : rules.resources + "/" + name + ".html";
}

std::string MyHTTPConnection::currentAppleLanguage()
{
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LANG"})
    {
        const char* value = std::getenv(variable);
        std::string language = value != nullptr ? value : "";
        // Keeps the bare language: "de_DE.UTF-8" gives "de", and a list "fr:en" gives "fr".
        // "C.UTF-8" gives "C", which is passed over for the next variable.
        language = language.substr(0, language.find_first_of(":_.@"));
        if (!language.empty() && language != "C" && language != "POSIX") return language;
    }
    return "en";
}

std::string MyHTTPConnection::getSongsPath() const
{
    const std::string songs = documentRoot() + "/songs";
    std::error_code error;
    // Creates the folder on demand; a failure is not reported here, and the path is returned all
    // the same.
    if (!std::filesystem::is_directory(songs, error)) std::filesystem::create_directories(songs, error);
    return songs;
}
