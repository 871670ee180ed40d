#pragma once

#include "ui/kit/NamedImage.h"

#include <string>

// The names of the images the channel strips, headers and the tape recorder page draw with, and their
// lookup in the shared image store.
namespace StripImageNames
{
inline constexpr const char* knobFilm = "KnobSmallFilm";
inline constexpr const char* knobSample = "KnobSmallSample";
inline constexpr const char* faderTrack = "CursorTrack";
inline constexpr const char* faderCap = "CursorCap";
inline constexpr const char* mute = "Studio_StripMute";
inline constexpr const char* solo = "Studio_StripSolo";
inline constexpr const char* arm = "Studio_StripArm";
inline constexpr const char* select = "Studio_StripSelect";
inline constexpr const char* send1 = "Studio_StripSend1";
inline constexpr const char* send2 = "Studio_StripSend2";
inline constexpr const char* sendLine = "Studio_StripSendLine";
inline constexpr const char* channelBackground = "Studio_ChannelBackground";
inline constexpr const char* fxOff = "iPad_Studio_FXOff";
inline constexpr const char* fxOn = "iPad_Studio_FXOn";
inline constexpr const char* fxFrozen = "iPad_Studio_FXFreezed";
// A switch's lit look is its name with this suffix.
inline constexpr const char* litSuffix = "_on";

NamedImage named(const std::string& name);
} // namespace StripImageNames
