#pragma once

#include <string>

// What the program does with files and addresses other apps hand it: a file is imported into the
// Documents folder once the user confirms it (and confirms again before it replaces a file of the same
// name); an address whose scheme ends in ".audiobus" starts the Audiobus network. Main thread.
class AppDelegate
{
public:
    static constexpr const char* importSucceededMessage = "Import successful.";
    // The folder of the Documents folder where the platform leaves handed-over files, cleared after every
    // import: no song or project may take its name.
    static constexpr const char* handOverFolderName = "Inbox";
    static std::string handOverFolder();

    enum class Outcome
    {
        none,     // nothing asked yet, or still waiting for the user
        declined, // the user cancelled
        imported,
        failed
    };

    // True when the address was taken: a "file://" address (asks to import its file) or an Audiobus one.
    bool openURL(const std::string& url);
    // Asks the user whether to import the file and imports it when they agree.
    void confirmOpenFile(const std::string& path);
    // Copies the file into the Documents folder under its own name, tells the song list, shows the result
    // and clears the hand-over folder. A failed copy keeps an earlier file of that name; a file named
    // after the hand-over folder is refused.
    void doOpenFile(const std::string& path);
    Outcome lastOutcome() const { return outcome; }

private:
    void replaceAfterConfirmation(const std::string& path, const std::string& destination);
    void copyIntoDocuments(const std::string& path, const std::string& destination);

    Outcome outcome = Outcome::none;
};
