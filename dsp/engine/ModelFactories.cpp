/*
 * Turns a model index into a catalogue entry or a newly built model. Two constant tables, one for
 * effects and one for amplifiers, hold two strings and a maker function per row, and a row's
 * position in its table is the index callers pass. The create functions find the entry through the
 * range-checked accessors and then call its maker, so an index out of range and a row with a null
 * maker both end in a null pointer. The cabinet has no table and is built directly. A returned
 * model is only constructed; its life-cycle calls are left to the caller.
 */
#include "dsp/engine/ModelFactories.h"

#include "dsp/engine/cab/CabModel.h"
#include "dsp/engine/models/CalderDualStelvar.h"
#include "dsp/engine/models/Clean.h"
#include "dsp/engine/models/Crunch.h"
#include "dsp/engine/models/Empty.h"
#include "dsp/engine/models/Lead.h"
#include "dsp/engine/models/PelhamZMT5150.h"
#include "dsp/engine/models/VintageMetalLead.h"

namespace Models
{
namespace
{
// Gives the model classes makers of one common signature, so that a table can hold plain function
// pointers and choose the class by index at run time. `Model` needs a default constructor and must
// derive from ModelBase, because the result is converted to a base pointer. Deleting through that
// pointer is well defined since ModelBase has a virtual destructor. The template is instantiated
// for a class when a table names it, as in `&make<Clean>`, which is why that class's header has to
// be included above.
template <typename Model> std::unique_ptr<ModelBase> make()
{
    // Neither the index nor the entry is passed on, so the new model does not know its own row
    // number until setModelIndex is called on it.
    return std::make_unique<Model>();
}

// Adding a model: put its `make<Class>` into its row.
constexpr std::array<ModelEntry, effectModelCount> effectTable{{
    {"Delay", "Delay", nullptr},                           // 0
    {"Fuzz", "Fuzz", nullptr},                             // 1
    {"Distortion", "Distortion", nullptr},                 // 2
    {"Overdrive", "Overdrive", nullptr},                   // 3
    {"Wah", "Wah", nullptr},                               // 4
    {"EnvFilter", "EnvFilter", nullptr},                   // 5
    {"Chorus", "Chorus", nullptr},                         // 6
    {"Flanger", "Flanger", nullptr},                       // 7
    {"Phaser", "Phazer", nullptr},                         // 8
    {"Octaver", "Octaver", nullptr},                       // 9
    {"NoiseFilter", "NoiseFilter", nullptr},               // 10
    {"Empty", "Empty", &make<Empty>},                      // 11
    {"Compressor", "Compressor", nullptr},                 // 12
    {"Limiter", "Limiter", nullptr},                       // 13
    {"Reverb", "Reverb", nullptr},                         // 14
    {"ParametricEQ", "ParaEQ", nullptr},                   // 15
    {"GraphicEQ", "GraphicEQ", nullptr},                   // 16
    {"CalderMixtel", "CalderMixtel", nullptr},             // 17
    {"CalderOverdrive", "CalderOverdrive", nullptr},       // 18
    {"TapeEcho", "TapeEcho", nullptr},                     // 19
    {"CalderPhaser", "CalderPhaser", nullptr},             // 20
    {"CalderCompressor", "CalderCompressor", nullptr},     // 21
    {"Double", "Double", nullptr},                         // 22
    {"DeEsser", "DeEsser", nullptr},                       // 23
    {"Choir", "Choir", nullptr},                           // 24
    {"PitchFix", "PitchFix", nullptr},                     // 25
    {"Morph", "Morph", nullptr},                           // 26
    {"VarroGate", "Gate", nullptr},                        // 27
    {"VarroDistWah", "DistWah", nullptr},                  // 28
    {"VarroOctoBlue", "Octo Blue", nullptr},               // 29
    {"VarroBooster", "Boost", nullptr},                    // 30
    {"VarroXChorus", "X-Chorus", nullptr},                 // 31
    {"VarroDelay", "Vedad Udaru", nullptr},                // 32
    {"TyranMoeller", "Moller", nullptr},                   // 33
    {"BigMuff", "Big Pig", nullptr},                       // 34
    {"BoltHM2", "Metal Distortion", nullptr},              // 35
    {"FuzzFace", "FuzzAge", nullptr},                      // 36
    {"Octavia", "OctaV", nullptr},                         // 37
    {"UniVibe", "UniV", nullptr},                          // 38
    {"Wah46", "Wah 46", nullptr},                          // 39
    {"Whammy", "Wharmonator", nullptr},                    // 40
    {"XFlanger", "X-Flanger", nullptr},                    // 41
    {"TamberDelay", "Bounce Way", nullptr},                // 42
    {"TamberOverdrive", "Road Burn", nullptr},             // 43
    {"TamberTremolo", "Qui Vera", nullptr},                // 44
    {"AcousticSimulator", "Acoustic Sim", nullptr},        // 45
    {"FullwaveOCD", "Fullwave OCD", nullptr},              // 46
    {"Acoustic12String", "12 String", nullptr},            // 47
    {"AcousticBassMaker", "Bass Maker", nullptr},          // 48
    {"AcousticBodyModeler", "Body Modeler", nullptr},      // 49
    {"AcousticCompressor", "Compressor", nullptr},         // 50
    {"AcousticGraphicEQ", "GraphicEQ", nullptr},           // 51
    {"AcousticParametricEQ", "ParaEQ", nullptr},           // 52
    {"HaldenBooster", "Booster", nullptr},                 // 53
    {"HaldenHoldfast", "Holdfast", nullptr},               // 54
    {"HaldenSwellan", "Swellan", nullptr},                 // 55
    {"HaldenYearnal", "Yearnal", nullptr},                 // 56
    {"HaldenWah", "Wah", nullptr},                         // 57
    {"Crusher", "Crusher", nullptr},                       // 58
    {"DComp", "DComp", nullptr},                           // 59
    {"ElectricFlanger", "Electric Flanger", nullptr},      // 60
    {"Feedback", "Feedback", nullptr},                     // 61
    {"Phazer10", "Phazer10", nullptr},                     // 62
    {"Swell", "Swell", nullptr},                           // 63
    {"TyranReplica", "Replica", nullptr},                  // 64
    {"WendlowPinnacleRuduri", "Pinnacle Ruduri", nullptr}, // 65
    {"DunmoreShapeShifter", "Shape Shifter", nullptr},     // 66
    {"MorlandContourWah", "Morland Contour Wah", nullptr}, // 67
    {"SixBandEQ", "6 Band EQ", nullptr},                   // 68
    {"PreEQ3", "Pre EQ 3", nullptr},                       // 69
    {"KrastNoiseGate", "Krast Noise Gate", nullptr},       // 70
    {"KrastWah", "Krast Wah", nullptr},                    // 71
    {"FlangerDoubler", "Flanger Doubler", nullptr},        // 72
    {"StarGate", "Star Gate", nullptr},                    // 73
    {"Scarlock", "Scar Lock", nullptr},                    // 74
    {"TrebleBooster", "Treble Booster", nullptr},          // 75
    {"SelkWah", "Selk Wah", nullptr},                      // 76
    {"FoxPhaser", "FOX Phaser", nullptr},                  // 77
    {"TobrinSelk30EQ", "30", nullptr},                     // 78
    {"WendoWah", "Wendo Wah", nullptr},                    // 79
    {"WendoDist", "Wendo Dist", nullptr},                  // 80
    {"WendoOverdrive", "Wendo Overdrive", nullptr},        // 81
    {"TubeDriver", "Tube Overdrive", nullptr},             // 82
    {"WendoOctave", "Wendo Octave", nullptr},              // 83
    {"Volume", "Volume", nullptr},                         // 84
    {"KVLOCT", "KVL OCT", nullptr},                        // 85
    {"KVLOD", "KVL OD", nullptr},                          // 86
    {"OptoTremolo", "OptoTremolo", nullptr},               // 87
    {"EpTapeEcho", "EpTapeEcho", nullptr},                 // 88
    {"Guvnor", "Ambass'dor", nullptr},                     // 89
    {"TyranMudhoney", "Mudhoney", nullptr},                // 90
    {"PowerGrid", "Power Grid", nullptr},                  // 91
}};

// The position of a row is its index, here as in the effect table, and the number after it is only
// a reading aid. Inserting or moving a row would make existing indices select other models. The
// array refuses more rows than ampModelCount at compile time, but accepts fewer and
// value-initializes the rest, so the count and the rows have to change together. The second string
// cannot serve as a key: rows 53 and 70 both carry "Rowan JC120", and the effect table repeats
// "Compressor" in rows 12 and 50.
constexpr std::array<ModelEntry, ampModelCount> ampTable{{
    {"Clean", "CleanAmp", &make<Clean>},                                   // 0
    {"Crunch", "CrunchAmp", &make<Crunch>},                                // 1
    {"Lead", "LeadAmp", &make<Lead>},                                      // 2
    {"Metal", "MetalAmp", nullptr},                                        // 3
    {"Bass", "BassAmp", nullptr},                                          // 4
    {"CalderCorvaneReverb", "'65Corvane", nullptr},                        // 5
    {"CalderVelmira", "Velmira", nullptr},                                 // 6
    {"CalderTindle", "Tindle", nullptr},                                   // 7
    {"CalderBrollo", "'59Brollo", nullptr},                                // 8
    {"CalderRuduriReverb", "RuduriReverb", nullptr},                       // 9
    {"VarroMarlowAFD", "AFD 100", nullptr},                                // 10
    {"VarroMarlowJCM", "JCM Varro", nullptr},                              // 11
    {"SalernoSLO100", "SLO-100", nullptr},                                 // 12
    {"AmblerB15W", "B-15R", nullptr},                                      // 13
    {"CalderDualStelvar", "QV Dual", &make<CalderDualStelvar>},            // 14
    {"MarlowJTM45", "QV Gold", nullptr},                                   // 15
    {"PelhamZMT5150", "Metal 150", &make<PelhamZMT5150>},                  // 16
    {"RadleyWarhead", "Metal W", nullptr},                                 // 17
    {"TamberGW200", "Tamber GW200", nullptr},                              // 18
    {"TamberGW30", "Tamber GW30", nullptr},                                // 19
    {"TamberTV50", "Tamber TV50", nullptr},                                // 20
    {"TamberCrestline50", "Tamber Crestline", nullptr},                    // 21
    {"TamberBoomhall200", "Tamber Boomhall200", nullptr},                  // 22
    {"TamberWimbrel", "Tamber Wimbrel", nullptr},                          // 23
    {"EndelPowerball", "Endel Powerball", nullptr},                        // 24
    {"EndelFerrow", "Endel E650", nullptr},                                // 25
    {"AmblerSVT4Pro", "SVT 4 Pro", nullptr},                               // 26
    {"AcousticSolidStateFree", "Solid State 1", nullptr},                  // 27
    {"AcousticSolidStateFull", "Solid State 2", nullptr},                  // 28
    {"AcousticTube", "Tube", nullptr},                                     // 29
    {"HaldenDualXenode", "Dual Xenode", nullptr},                          // 30
    {"HaldenTripleXenode", "Triple Xenode", nullptr},                      // 31
    {"HaldenKV30", "KV30", nullptr},                                       // 32
    {"HaldenLorvikIII", "Lorvik III", nullptr},                            // 33
    {"HaldenLorvikIV", "Lorvik IV", nullptr},                              // 34
    {"BritishCopper30TB", "British Copper 30TB", nullptr},                 // 35
    {"VintageMetalLead", "VintageMetalLeadAmp", &make<VintageMetalLead>},  // 36
    {"Acoustic360", "360 Bass", nullptr},                                  // 37
    {"Calder57Rookley", "Calder 57 Rookley", nullptr},                     // 38
    {"Calder57CustomPellin", "Calder 57 CustomPellin", nullptr},           // 39
    {"Calder57CustomRuduri", "Calder 57 Custom Ruduri", nullptr},          // 40
    {"Calder57CustomTessaAmp", "Calder 57 Custom Tessa Amp", nullptr},     // 41
    {"Calder57CustomCorvaneAmp", "Calder 57 Custom Corvane Amp", nullptr}, // 42
    {"Calder65OrielReverb", "Calder 65 Oriel Reverb", nullptr},            // 43
    {"Calder53Brollo", "Calder 53 Brollo", nullptr},                       // 44
    {"AmblerSVTVR", "SVT-VR", nullptr},                                    // 45
    {"AmblerB15Heritage", "B15 Portaflex", nullptr},                       // 46
    {"AmblerV4BR", "V-4B", nullptr},                                       // 47
    {"DrKZWreck", "Dr.K Z Wreck", nullptr},                                // 48
    {"TamberPairbrel", "Tamber Pair Brel", nullptr},                       // 49
    {"CorwinV3M", "Corwin V3M", nullptr},                                  // 50
    {"SkyHarborJCA100H", "Sky Harbor JCA100H", nullptr},                   // 51
    {"RadleyRG100", "Penwick 100", nullptr},                               // 52
    {"RowanJC120", "Rowan JC120", nullptr},                                // 53
    {"XJTripleAC30", "XJ 30", nullptr},                                    // 54
    {"XJOrbel", "XJ OQ", nullptr},                                         // 55
    {"Brit9000", "Brit 9000", nullptr},                                    // 56
    {"BritSilver", "Brit Silver", nullptr},                                // 57
    {"RedPig", "Red Pig", nullptr},                                        // 58
    {"BritValvePre", "Brit Valve Pre", nullptr},                           // 59
    {"SJ50", "SJ50", nullptr},                                             // 60
    {"WendoVM", "VM", nullptr},                                            // 61
    {"Boston100", "BOSTON 100", nullptr},                                  // 62
    {"KVL500", "KVL-500", nullptr},                                        // 63
    {"KVLCL", "KVL CL", nullptr},                                          // 64
    {"GW150MB", "GarrowKessel150MB", nullptr},                             // 65
    {"TrellisArdenAH250", "GreenBA250", nullptr},                          // 66
    {"QV1200", "Solis 1200s", nullptr},                                    // 67
    {"SilverTwelve", "Silverline 1484", nullptr},                          // 68
    {"HiAmp", "HiVolt DR103", nullptr},                                    // 69
    {"JazzAmp120", "Rowan JC120", nullptr},                                // 70
    {"SkyHarborJCA20H", "Sky Harbor JCA20H", nullptr},                     // 71
    {"Brit8000", "Brit 8000", nullptr},                                    // 72
    {"CalderQW500", "QW 500", nullptr},                                    // 73
}};

// Stands in for a row when an index is outside its table, for effects and amplifiers alike. It
// lives at namespace scope because the accessors return references, which must stay valid after
// the call. Its null maker makes the create functions return null without a range check of their
// own, and its empty strings let a caller tell a bad index from a listed row that merely has no
// maker.
const ModelEntry noEntry{"", "", nullptr};

// Shared last step of both create functions. Each successful call builds a separate model owned by
// the caller. Null is a normal result that callers must test for before they use the model; a
// failed allocation is reported by an exception instead.
std::unique_ptr<ModelBase> createFrom(const ModelEntry& entry)
{
    // The test has to come first, since calling a null function pointer is undefined behaviour and
    // many rows hold one.
    return entry.make ? entry.make() : nullptr;
}
} // namespace

// Never fails and builds nothing, so it suits looking up the strings of an effect, including one
// whose maker is null. The reference points into constant data and stays valid for the whole run;
// callers neither free nor change it.
const ModelEntry& effectModelEntry(int index)
{
    // One comparison covers both ends of the range. A negative index becomes a very large unsigned
    // number, so -1 turns into 4294967295 with a 32-bit int and fails the test just as
    // effectModelCount itself does. Only after that is the index converted to size_t to reach the
    // table.
    return unsigned(index) < unsigned(effectModelCount) ? effectTable[size_t(index)] : noEntry;
}

// Amplifier indices are counted separately from effect indices, so the same number means different
// things in the two accessors: 11 is "VarroMarlowJCM" here and "Empty" among the effects. An index
// has to be kept together with the kind of model it belongs to.
const ModelEntry& ampModelEntry(int index)
{
    // The same unsigned comparison as for effects, against this table's own count. Index 73
    // reaches "CalderQW500", while -1 falls through to the shared empty entry.
    return unsigned(index) < unsigned(ampModelCount) ? ampTable[size_t(index)] : noEntry;
}

// Index 11 yields an Empty model. Index 0 finds the "Delay" row, whose maker is null, and gives a
// null pointer, the same answer as for -1. Callers that need to know which of the two happened can
// ask effectModelEntry.
std::unique_ptr<ModelBase> createEffectModel(int index)
{
    return createFrom(effectModelEntry(index));
}

// Traced for index 16: the accessor returns the "PelhamZMT5150" row, its maker default-constructs
// that class, and the caller receives it as a ModelBase. Index 15 is a valid row too, but its
// maker is null and so is the result. A caller should therefore not take an index within the range
// as a promise of a model.
std::unique_ptr<ModelBase> createAmpModel(int index)
{
    return createFrom(ampModelEntry(index));
}

// There is one cabinet class, so no index is needed and no table is consulted. Unlike the two
// functions above, this one does not return null: it gives a new CabModel or throws when memory
// runs out. The caller owns the result and takes it through the same life cycle as other models.
std::unique_ptr<ModelBase> createCabModel()
{
    return std::make_unique<CabModel>();
}

} // namespace Models
