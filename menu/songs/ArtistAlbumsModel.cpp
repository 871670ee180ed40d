/*
 * Looks for each hit's album title among the albums gathered so far, so repeated scans add no
 * duplicates, and hits without a title share one entry because two empty optionals compare equal.
 */
#include "menu/songs/ArtistAlbumsModel.h"

#include <algorithm>

void scanForAlbums(const ArtistHitsModel& hits, ArtistAlbumsModel& albums)
{
    auto& list = albums.albumsInfoList;
    for (const ArtistHitsItemModel& hit : hits.hitsInfoList)
    {
        // Only the title is compared: equal titles by different artists become one album, which
        // keeps the first hit's artist and artwork.
        const bool listed = std::any_of(list.begin(), list.end(),
                                        [&](const ArtistAlbumsItemModel& album)
                                        { return album.albumTitle == hit.songAlbumName; });
        if (!listed) list.push_back({hit.songAlbumName, hit.songArtistName, hit.songArtworkLink60});
    }
}
