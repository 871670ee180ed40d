#pragma once

#include "menu/songs/ArtistHitsModel.h"

#include <optional>
#include <string>
#include <vector>

// One album of the albums page: the title, artist and artwork of its first hit.
struct ArtistAlbumsItemModel
{
    std::optional<std::string> albumTitle;
    std::optional<std::string> artistName;
    std::optional<std::string> albumArtworkLink;
};

struct ArtistAlbumsModel
{
    std::vector<ArtistAlbumsItemModel> albumsInfoList;
};

// Adds an album for every album title of the hits not listed yet, in the order of its first hit.
void scanForAlbums(const ArtistHitsModel& hits, ArtistAlbumsModel& albums);
