/*
 * Turns an XML song list into hits by way of expat's callbacks. parseData hands the whole document
 * to expat in one call; three static functions pass its events back to the parser object, which
 * travels as the user data. The start of a song opens currentHit, the text of its fields gathers
 * in currentCharacterData, and its end moves the hit to the caller's list. That list is held by
 * reference, so it must outlive the parser.
 */
#include "menu/songs/ArtistHitsParser.h"

#include <expat.h>

#include <cctype>

namespace
{
// Same order as the fields array in fieldOf, which pairs name and field by index; a change to one
// needs the same change to the other.
constexpr const char* fieldElements[] = {
    "artistName", "collectionCensoredName", "trackCensoredName", "affiliateLink",
    "previewUrl", "artworkUrl30",           "artworkUrl60",      "artworkUrl100"};

bool isField(const std::string& name)
{
    for (const char* field : fieldElements)
        if (name == field) return true;
    return false;
}

// The integer the text starts with after leading blanks; 0 without digits.
uint64_t leadingInteger(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    // "12 songs" gives 12; "-3" gives 0, since the sign is not a digit.
    uint64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = value * 10 + uint64_t(text[i] - '0');
    return value;
}

void XMLCALL started(void* self, const XML_Char* name, const XML_Char**)
{
    static_cast<ArtistHitsParser*>(self)->elementStarted(name);
}
void XMLCALL ended(void* self, const XML_Char* name)
{
    static_cast<ArtistHitsParser*>(self)->elementEnded(name);
}
void XMLCALL characters(void* self, const XML_Char* text, int length)
{
    static_cast<ArtistHitsParser*>(self)->charactersFound(text, length);
}
} // namespace

ArtistHitsParser::ArtistHitsParser(std::vector<uint8_t> data, std::vector<ArtistHitsItemModel>& hits)
    : document(std::move(data)), list(hits)
{
}

bool ArtistHitsParser::parseData()
{
    const XML_Parser xml = XML_ParserCreate(nullptr);
    if (xml == nullptr) return false;
    parser = xml;
    XML_SetUserData(xml, this);
    XML_SetElementHandler(xml, &started, &ended);
    XML_SetCharacterDataHandler(xml, &characters);
    const bool parsed = XML_Parse(xml, reinterpret_cast<const char*>(document.data()), int(document.size()),
                                  XML_TRUE) == XML_STATUS_OK;
    // A stop the parser asked for has been reported already.
    if (!parsed && XML_GetErrorCode(xml) != XML_ERROR_ABORTED)
        fail({xmlDomain, int64_t(XML_GetErrorCode(xml)),
              std::string(XML_ErrorString(XML_GetErrorCode(xml))) + " at line " +
                  std::to_string(XML_GetCurrentLineNumber(xml))});
    XML_ParserFree(xml);
    parser = nullptr;
    // A failure inside a song leaves a half-filled hit, which is dropped here instead of joining
    // the list.
    currentHit.reset();
    currentCharacterData.clear();
    return parsed;
}

// The counters are unsigned: while no count is read, 0 - 1 wraps to the largest value and no limit
// applies. With a count of 3 the test first holds as 2 < 3, at the first element opened after the
// third song.
void ArtistHitsParser::elementStarted(const std::string& name)
{
    // A count of 1 or more is read and that many songs are complete: nothing further is taken.
    if (resultsCount - 1 < parserCounter)
    {
        if (parser != nullptr) XML_StopParser(static_cast<XML_Parser>(parser), XML_FALSE);
        fail({counterOutOfRangeDomain, -2, "more songs than the list announces"});
    }
    if (name == "song")
        currentHit.emplace();
    else if (name == "resultCount" || isField(name))
    {
        accumulating = true;
        currentCharacterData.clear();
    }
}

void ArtistHitsParser::charactersFound(const char* text, int length)
{
    // Expat may deliver one text in several pieces, none of them null-terminated, so each is
    // appended by its length.
    if (accumulating) currentCharacterData.append(text, size_t(length));
}

void ArtistHitsParser::elementEnded(const std::string& name)
{
    if (name == "song")
    {
        if (currentHit) list.push_back(std::move(*currentHit));
        currentHit.reset();
        ++parserCounter;
    }
    else if (name == "resultCount")
        resultsCount = leadingInteger(currentCharacterData);
    else if (std::optional<std::string>* field = fieldOf(name))
        *field = currentCharacterData;
    accumulating = false;
}

std::optional<std::string>* ArtistHitsParser::fieldOf(const std::string& name)
{
    // Outside a song there is nothing to fill, so a field element there is dropped.
    if (!currentHit) return nullptr;
    ArtistHitsItemModel& hit = *currentHit;
    std::optional<std::string>* fields[] = {
        &hit.songArtistName,  &hit.songAlbumName,     &hit.songTrackName,     &hit.songAffiliateLink,
        &hit.songPreviewLink, &hit.songArtworkLink30, &hit.songArtworkLink60, &hit.songArtworkLink100};
    for (size_t i = 0; i < std::size(fieldElements); ++i)
        if (name == fieldElements[i]) return fields[i];
    return nullptr;
}

void ArtistHitsParser::fail(Error error)
{
    if (onFailure) onFailure(error);
}
