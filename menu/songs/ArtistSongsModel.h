#pragma once

#include "menu/songs/ArtistAlbumsModel.h"
#include "menu/songs/ArtistHitsModel.h"

#include <optional>
#include <string>
#include <vector>

// One song of an album's songs page.
struct ArtistSongsItemModel
{
    std::optional<std::string> songTitle;
    std::optional<std::string> artistName;
    std::optional<std::string> songAffiliateLink;
    std::optional<std::string> songPreviewLink;
    std::optional<std::string> albumArtworkLink;
};

struct ArtistSongsModel
{
    std::vector<ArtistSongsItemModel> songsInfoList;
};

// Adds a song for every track title among the hits of the album's title and artist not listed yet.
void scanForSongs(const ArtistHitsModel& hits, const ArtistAlbumsItemModel& album, ArtistSongsModel& songs);
