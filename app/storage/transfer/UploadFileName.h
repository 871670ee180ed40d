#pragma once

#include <string>

// The names an upload may land under.

// The plain file name a client's name reduces to: its last component after "/" or "\", without control
// characters and without leading dots or spaces (no hidden file); empty when nothing usable is left or it
// is longer than a file name may be.
std::string plainFileName(const std::string& clientName);
// Whether the text after the name's last "." is one of the audio extensions taken: "wav", "aif", "mp3",
// "aac", "m4a" (exactly so).
bool hasAudioExtension(const std::string& fileName);
// FOLDER/NAME when nothing stands there, else the first free "STEM (N).EXT" from N = 2; empty when none is.
std::string freePathFor(const std::string& folder, const std::string& fileName);
// As freePathFor, and takes the name by making an empty file there, so that uploads arriving together
// never pick the same one; empty when no name could be taken.
std::string reserveFreePath(const std::string& folder, const std::string& fileName);
