#pragma once

#include <optional>
#include <span>
#include <string>

// What the cabinet screen knows of the cab section's choices by their index: the base name of each cabinet's
// picture and each microphone's film with its kind, which decides its stand. Display names come from the
// carousel description files by the same index.
namespace CabinetTables
{

struct Row
{
    int model;
    const char* name;
    // Cabinets: empty; microphones: "dynamic" or "condenser".
    const char* thumbnailName;
};

inline constexpr int specialCabinet = 57;
// The microphone index shown for the special cabinet: past the last microphone, so no title.
inline constexpr int noMicrophone = 18;

std::span<const Row> cabinets();
std::span<const Row> microphones();
// The first row holding the index; none outside the table.
std::optional<Row> cabinetRow(int model);
std::optional<Row> microphoneRow(int model);
bool isCondenser(const Row& microphone);

// The phone's short titles of upper-cased names.
std::string trimmedMicName(std::string title);
std::string trimmedCabName(std::string title);

} // namespace CabinetTables
