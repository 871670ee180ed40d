#pragma once

// The edit menu of an audio track, opened by a long press on a strip's arm button: unless the studio is
// freezing, the transport stops and the sheet "Edit Track N" offers Copy, Paste and Bounce (each asks the
// studio main screen by its notification), Erase (after a confirmation, the track's clips go as one undo
// step) and Cancel.
namespace TrackEditMenu
{
void present(int audioTrack);
}
