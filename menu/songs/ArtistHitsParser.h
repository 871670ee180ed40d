#pragma once

#include "menu/songs/ArtistHitsModel.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Reads an artist song list (XML) into a list of hits. Any root element is accepted; "resultCount" (anywhere)
// announces the number of songs, each "song" element is one hit and its field elements fill the hit's
// fields with their text exactly as parsed (entities decoded, blanks kept). Every other element is ignored.
// A document with more songs than it announces stops at the first surplus "song"; the announced ones stay.
class ArtistHitsParser
{
public:
    struct Error
    {
        std::string domain;
        int64_t code = 0;
        std::string description;
    };
    static constexpr const char* counterOutOfRangeDomain = "NSXMLParserCounterOutOfRange";
    static constexpr const char* xmlDomain = "XMLParser";

    // The hits are appended to `list`, which the caller keeps.
    ArtistHitsParser(std::vector<uint8_t> document, std::vector<ArtistHitsItemModel>& list);

    // Hears failures: malformed XML or too many songs. May be left empty.
    std::function<void(const Error&)> onFailure;

    // True when the whole document was parsed; the hits completed before a failure stay in the list.
    bool parseData();

    // The events of the XML parser.
    void elementStarted(const std::string& name);
    void charactersFound(const char* text, int length);
    void elementEnded(const std::string& name);

private:
    std::optional<std::string>* fieldOf(const std::string& name);
    void fail(Error error);

    std::vector<uint8_t> document;
    std::vector<ArtistHitsItemModel>& list;
    uint64_t resultsCount = 0;
    uint64_t parserCounter = 0;
    bool accumulating = false;
    std::optional<ArtistHitsItemModel> currentHit;
    std::string currentCharacterData;
    void* parser = nullptr; // the running expat parser
};
