#pragma once

#include "app/storage/transfer/MultipartReader.h"
#include "platform/base/ReplacementFile.h"
#include "platform/services/HttpConnection.h"

#include <chrono>
#include <cstdint>
#include <string>

// What the song transfer's connections hold an upload to.
struct UploadRules
{
    std::string code;      // the short code shown beside the address; an upload must send it first
    std::string resources; // the application's resource folder, where the page's head and bottom are
    std::chrono::milliseconds wrongCodeDelay{1000}; // how long a wrong code waits for its answer
};

// One connection of the song transfer's server: GET gives the upload page (or a file of the web root), a
// POST of the page's form (multipart/form-data: the code, then one audio file) stores the file in the
// songs folder. The file is written aside and takes its name only once it is whole and starts like an
// audio file; a wrong or missing code, a name that is not an audio file's, or a body cut off store
// nothing. Upload notifications go to the main queue.
class MyHTTPConnection : public Platform::HttpConnection
{
public:
    MyHTTPConnection(std::string documentRoot, UploadRules rules);
    // Removes a file whose upload did not end.
    ~MyHTTPConnection() override;

    bool supportsMethod(const std::string& method, const std::string& path) override;
    void prepareForBodyWithSize(uint64_t size) override;
    bool processDataChunk(const char* data, size_t size) override;
    Platform::HttpResponse httpResponseForMethod(const std::string& method, const std::string& path) override;

    // The upload page, with a line of news above the form when `message` is not empty.
    std::string buildIndexPage(const std::string& message = {}) const;
    static std::string getUploadFormHTML();
    static std::string getSubmitButtonHTML();
    // RESOURCES/LANGUAGE_NAME.html when there is one, else RESOURCES/NAME.html.
    std::string pathHtmlInResLocalized(const std::string& name) const;
    // The user's first language ("de" of LANGUAGE or LANG "de_DE.UTF-8"), "en" when none is set.
    static std::string currentAppleLanguage();
    // The songs folder, made when it is missing.
    std::string getSongsPath() const;

    void notifyNewFileUpload();
    void notifyProgressUpload();

private:
    enum class Refusal
    {
        none,
        wrongCode,
        notAudio,
        notWritten
    };

    bool partBegins(const MultipartReader::Part& part);
    bool partData(const char* data, size_t size);
    bool partEnds();
    void completeUpload();
    void resetUpload();
    void dropUnstoredFile();
    Platform::HttpResponse uploadAnswer();

    UploadRules rules;
    MultipartReader reader;
    Platform::ReplacementFile file;
    bool checkUpload = true;
    bool uploadStarted = false;
    bool readingCode = false;
    bool codeAccepted = false;
    bool writingFile = false;
    bool fileWhole = false;
    bool stored = false;
    Refusal refusal = Refusal::none;
    std::string code;
    std::string head; // the file's first bytes
    std::string uploadingFileName;
    std::string sentName; // the plain name the client sent
};
