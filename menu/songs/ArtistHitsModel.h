#pragma once

#include <optional>
#include <string>
#include <vector>

// One song of the artist song list (a hit): one field per element of its "song" record; a field whose
// element is missing has no value.
struct ArtistHitsItemModel
{
    std::optional<std::string> songArtistName;     // "artistName"
    std::optional<std::string> songAlbumName;      // "collectionCensoredName"
    std::optional<std::string> songTrackName;      // "trackCensoredName"
    std::optional<std::string> songAffiliateLink;  // "affiliateLink"
    std::optional<std::string> songPreviewLink;    // "previewUrl"
    std::optional<std::string> songArtworkLink30;  // "artworkUrl30"
    std::optional<std::string> songArtworkLink60;  // "artworkUrl60"
    std::optional<std::string> songArtworkLink100; // "artworkUrl100"
};

// The hits of a song list in document order.
struct ArtistHitsModel
{
    std::vector<ArtistHitsItemModel> hitsInfoList;
};
