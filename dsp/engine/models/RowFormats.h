#pragma once

// The display formats the catalogue's parameter tables share.
namespace Models::RowFormats
{
inline constexpr const char* knob = "%02.1f";    // a knob position 0.0 .. 10.0
inline constexpr const char* whole = "%01.0f";   // a switch or a whole number
inline constexpr const char* rounded = "%1.0f";  // a value in whole units (milliseconds)
} // namespace Models::RowFormats
