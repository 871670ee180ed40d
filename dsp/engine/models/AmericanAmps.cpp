// The American amps.
#include "dsp/engine/models/Catalogue.h"

namespace Models
{
namespace
{
constexpr ModelRow rows[] = {
    {.index = 5, .className = "CalderCorvaneReverb", .typeName = "'65Corvane"},
    {.index = 6, .className = "CalderVelmira", .typeName = "Velmira"},
    {.index = 7, .className = "CalderTindle", .typeName = "Tindle"},
    {.index = 8, .className = "CalderBrollo", .typeName = "'59Brollo"},
    {.index = 9, .className = "CalderRuduriReverb", .typeName = "RuduriReverb"},
    {.index = 38, .className = "Calder57Rookley", .typeName = "Calder 57 Rookley"},
    {.index = 39, .className = "Calder57CustomPellin", .typeName = "Calder 57 CustomPellin"},
    {.index = 40, .className = "Calder57CustomRuduri", .typeName = "Calder 57 Custom Ruduri"},
    {.index = 41, .className = "Calder57CustomTessaAmp", .typeName = "Calder 57 Custom Tessa Amp"},
    {.index = 42, .className = "Calder57CustomCorvaneAmp", .typeName = "Calder 57 Custom Corvane Amp"},
    {.index = 43, .className = "Calder65OrielReverb", .typeName = "Calder 65 Oriel Reverb"},
    {.index = 44, .className = "Calder53Brollo", .typeName = "Calder 53 Brollo"},
    {.index = 48, .className = "DrKZWreck", .typeName = "Dr.K Z Wreck"},
    {.index = 53, .className = "RowanJC120", .typeName = "Rowan JC120"},
    {.index = 68, .className = "SilverTwelve", .typeName = "Silverline 1484"},
    {.index = 70, .className = "JazzAmp120", .typeName = "Rowan JC120"},
    {.index = 73, .className = "CalderQW500", .typeName = "QW 500"},
};
} // namespace

std::span<const ModelRow> Catalogue::americanAmps()
{
    return rows;
}

} // namespace Models
