#pragma once

#include "app/core/Edition.h"
#include "app/core/LiveDefinitions.h"
#include "dsp/engine/ParameterRef.h"

#include <span>
#include <string>
#include <vector>

// What the application shows of one model, joined to the model's catalogue row by its `ModelId`: the code
// stored presets name it by, its live-page definition, the carousels it is picked from and the panel its
// stomp, amp or cabinet screen draws.

// A size on screen, in points.
struct ScreenSize
{
    double width, height;
    bool operator==(const ScreenSize&) const = default;
};

// The code presets store for a model and the editions that know the model. The codes are shared with
// stored presets and stand exactly as written.
struct GearCode
{
    const char* code = "";
    Editions editions;
};

// How a carousel's thumbnail of a model is marked: with the phone's amp image, not at all, or lit while
// the section's pedal runs.
enum class ThumbnailMark
{
    phone,
    plain,
    lit,
};

// The suffix of a thumbnail's marked image: "_iPhone" for the phone's amp image, "_On" for the lit pedal,
// none for a plain mark.
constexpr const char* markSuffix(ThumbnailMark mark)
{
    return mark == ThumbnailMark::phone ? "_iPhone" : mark == ThumbnailMark::lit ? "_On" : "";
}

// A carousel models are picked from: its description file, the size of its thumbnails, their mark and the
// sections it fills.
struct CarouselEntry
{
    const char* file;
    ScreenSize thumbnail;
    ThumbnailMark mark;
    std::span<const Section> sections;
};

enum class ControlKind
{
    knob,
    toggle,
    selector,
};

// One control of a panel: the parameter it moves, its kind, its centre (x across as a fraction of the
// panel's width, y down as a fraction of its height) and its diameter as a fraction of the width.
struct PanelControl
{
    ParamId id;
    ControlKind kind;
    float x, y, size;
    bool operator==(const PanelControl&) const = default;
};

// What a model's screen draws: the panel image and the controls on it.
struct Panel
{
    std::string image;
    std::vector<PanelControl> controls;
};

struct ModelFace
{
    ModelId model;
    GearCode code;
    // Null: the live page shows the model's own parameters.
    const LiveMode::Definition* live = nullptr;
    std::vector<const CarouselEntry*> carousels;
    Panel panel;
};

// The carousel of the face that fills the section; null when none does.
const CarouselEntry* carouselIn(const ModelFace& face, Section section);

// The codes of the cabinet's microphones: code k names choice k of each of the cabinet's microphone-model
// parameters, the first of which is gear-code section 9 and the second section 10.
struct MicrophoneCodes
{
    std::span<const ParamId> parameters;
    std::span<const char* const> codes;
    Editions editions;
};
