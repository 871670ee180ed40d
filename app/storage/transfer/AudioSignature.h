#pragma once

#include <cstddef>
#include <string>

// How many leading bytes looksLikeAudio needs.
inline constexpr size_t audioSignatureLength = 12;

// Whether a file's first bytes start one of the audio files the transfer takes: WAV (RIFF or RF64 "WAVE"),
// AIFF or AIFF-C, MP3 (an ID3 tag or a frame sync), AAC (an ADTS header) or an MPEG-4 file ("ftyp").
bool looksLikeAudio(const std::string& head);
