/*
 * Collects an album's songs from the hits by exact title and artist, keeping the order of the hits
 * and only the first one of each track title.
 */
#include "menu/songs/ArtistSongsModel.h"

#include <algorithm>

void scanForSongs(const ArtistHitsModel& hits, const ArtistAlbumsItemModel& album, ArtistSongsModel& songs)
{
    auto& list = songs.songsInfoList;
    for (const ArtistHitsItemModel& hit : hits.hitsInfoList)
    {
        if (hit.songAlbumName != album.albumTitle || hit.songArtistName != album.artistName) continue;
        // Two missing values compare equal, so hits without a track title give one song between
        // them.
        const bool listed = std::any_of(list.begin(), list.end(),
                                        [&](const ArtistSongsItemModel& song)
                                        { return song.songTitle == hit.songTrackName; });
        if (!listed)
            list.push_back({hit.songTrackName, hit.songArtistName, hit.songAffiliateLink, hit.songPreviewLink,
                            hit.songArtworkLink60});
    }
}
