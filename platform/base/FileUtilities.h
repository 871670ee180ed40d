#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Whole-file reading and writing and small string helpers for the engine-side code (preset files, the
// looper's saved state, the conversion of older data). Results say only whether the step worked.

// Empties `bytes`, then reads the whole file into it; false when the file cannot be opened or read.
bool readFileToBytes(const std::string& path, std::vector<uint8_t>& bytes);
// As readFileToBytes; `text` is empty when the file could not be read.
bool readFileToString(const std::string& path, std::string& text);
// Replaces the file with the bytes, atomically: a failed write leaves the old file and gives false.
bool writeBytesToFile(const std::vector<uint8_t>& bytes, const std::string& path);
bool writeStringToFile(const std::string& text, const std::string& path);
// Replaces `to` with a copy of the regular file `from`, atomically: the copy is written beside it, flushed,
// synced and closed before it takes the name; false, leaving `to` as it was, when any step fails.
bool copyFileReplacing(const std::string& from, const std::string& to);
// Moves a file or folder to a path where nothing stands yet; false, leaving both as they were, when
// something does or the move fails.
bool movePathWithoutReplacing(const std::string& from, const std::string& to);
// Copies a file (or a folder with everything in it) to a path where nothing stands yet: written aside
// and moved in place, so the copy appears whole or not at all and never replaces anything.
bool copyPathWithoutReplacing(const std::string& from, const std::string& to);
// Creates one folder (mode 0777 less the umask); false when it exists already or cannot be made.
bool makeDirectory(const std::string& path);
// printf-style formatting into `out`, cut at 1,999 bytes.
void formatString(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
