/*
 * Holds the cabinet and microphone tables, looks rows up by index, and shortens titles for narrow
 * screens. Cabinet rows are generated from a plain list of names, while microphone rows spell out
 * their index. Lookups return copies whose text pointers refer to string literals, so they stay
 * valid for the life of the program.
 */
#include "ui/amps/cabinet/CabinetTables.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace CabinetTables
{
namespace
{
// A name's position is its cabinet index, so inserting or reordering shifts every later index,
// including the special cabinet at 57 and the horn cabinet at 60. Repeated names are intended to
// stay: "8x10E" serves both 23 and 59.
constexpr const char* cabinetNames[] = {
    "1x12", "2x12", "4x12A", "4x12B", "1x15", "2x12A", "2x12B", "1x10", "4x10", "1x12A", "4x12AVR",
    "1x15AmblerB15W", "2x15OQuillom", "4x12OQuillom", "4x12PV", "4x12KLC", "1x12KLC", "2x12KLC", "2x12GW30",
    "1x15WKB", "4x12STD", "4x12XXL", "4x12T1", "8x10E", "4x12BVR", "4x12MM1", "4x10AmblerSVT410", "1x12Lorvik3",
    "1x12Lorvik4", "2x12Halden", "2x12KV30", "4x12Halden", "2x12", "1x18HornBass", "3x10_Calder57Rookley",
    "1x8_Calder57CustomPellin", "1x12_Calder57CustomRuduri", "1x15_Calder57CustomTessaAmp",
    "2x12_Calder57CustomCorvaneAmp", "4x10_Calder65OrielReverb", "1x15_Calder53Brollo", "2x12_AmblerSVT212AV",
    "8x10_AmblerSVT810AV", "1x15_AmblerB15N115", "2x12_DrKZWreck", "2x12_CorwinV3M", "4x12_Radley_RX412M",
    "2x12_RowanJC120Krast", "2x12_XJTripleAC30", "2x12_XJTripleAC30Gold", "1x6_XJOrbel", "4x12_Brit9000",
    "4x12_Brit30", "4x12_BritSilver", "4x12_RedPig", "4x12_SG", "4x12_S60", "0x0_Boston", "1x12_MB150S", "8x10E",
    "2x10_KVLBA500", "4x10_TrellisArden", "2x15OQuillom", "2x12_SL", "4x12_HiAmp", "2x12_JPJazz", "4x12_Brit8000",
    "4x12QW500"};

// Built at compile time and sized from the name list, so a name added at the end gets its row
// without another edit.
constexpr std::array<Row, std::size(cabinetNames)> cabinetRows = [] {
    std::array<Row, std::size(cabinetNames)> rows{};
    for (int i = 0; i < int(rows.size()); ++i) rows[size_t(i)] = {i, cabinetNames[i], ""};
    return rows;
}();

constexpr const char* dynamic = "dynamic";
constexpr const char* condenser = "condenser";
constexpr Row microphoneRows[] = {
    {0, "SM57", dynamic},         {1, "U87", condenser},          {2, "akdC12", condenser},
    {3, "akdc414", condenser},    {4, "AKD20", condenser},        {5, "bayardM160", dynamic},
    {6, "brunelVM1", condenser},  {7, "GlowTubesMd1b", condenser}, {8, "glowtubesVELO8", condenser},
    {9, "NaumerCMV563", condenser}, {10, "naumerKM84", dynamic},  {11, "naumerTLM170", condenser},
    {12, "U67", condenser},       {13, "RE20", dynamic},          {14, "royal121", condenser},
    {15, "senlow609", condenser}, {16, "senlowMD421", dynamic},   {17, "senlowMD441", dynamic}};

// Searches by the stored index rather than by position, so an index such as -1, or 18 among the
// microphones, gives nullopt instead of reading outside the table.
std::optional<Row> firstRow(std::span<const Row> rows, int model)
{
    const auto found = std::ranges::find(rows, model, &Row::model);
    return found == rows.end() ? std::nullopt : std::optional<Row>(*found);
}

// Applies the pairs in order, each to the result of the one before. The search resumes after the
// inserted text, so a replacement is not scanned again for the same word. The word sought must not
// be empty, since an empty one would match forever.
std::string replacedAll(std::string text, std::span<const std::pair<std::string_view, std::string_view>> words)
{
    for (const auto& [from, to] : words)
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    return text;
}
} // namespace

std::span<const Row> cabinets() { return cabinetRows; }
std::span<const Row> microphones() { return microphoneRows; }
std::optional<Row> cabinetRow(int model) { return firstRow(cabinetRows, model); }
std::optional<Row> microphoneRow(int model) { return firstRow(microphoneRows, model); }
// Compares the text, not the pointers, so a row built elsewhere with an equal string also counts.
bool isCondenser(const Row& microphone) { return std::string_view(microphone.thumbnailName) == condenser; }

std::string trimmedMicName(std::string title)
{
    // Matching is case-sensitive and also hits inside longer words: "VINTAGE CONDENSER" becomes "V
    // COND", while "Vintage" is left alone.
    static constexpr std::pair<std::string_view, std::string_view> words[] = {
        {"DYNAMIC", "DYN"}, {"CONDENSER", "COND"}, {"RIBBON", "RIB"}, {"VINTAGE", "V"}, {"BOTTLE", "BOT"}};
    return replacedAll(std::move(title), words);
}

std::string trimmedCabName(std::string title)
{
    static constexpr std::pair<std::string_view, std::string_view> words[] = {{"XENODE", "XN"}};
    return replacedAll(std::move(title), words);
}

} // namespace CabinetTables
