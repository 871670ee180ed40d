#pragma once

namespace Platform::RouteNames
{

// Port types of an audio route's first input or output.
inline constexpr const char* microphoneBuiltIn = "MicrophoneBuiltIn";
inline constexpr const char* microphoneWired = "MicrophoneWired";
inline constexpr const char* usbAudio = "USBAudio";
inline constexpr const char* headphones = "Headphones";
inline constexpr const char* speaker = "Speaker";
inline constexpr const char* receiver = "Receiver";
inline constexpr const char* lineIn = "LineIn";
inline constexpr const char* lineOut = "LineOut";
// The route has no input or no output.
inline constexpr const char* none = "NoAudioRouteDetected";

} // namespace Platform::RouteNames
