/*
 * Builds an amp panel from two sources: the catalogue's face for the model gives the controls and
 * their places, and the film-strip row gives the knob images and drag ratios. loadView hands a
 * rescaled copy of the face's layout to loadLayout; setupKnobsConnections sets up the general film
 * first and the films of single tags after it. Image names pass through the row's naming rule for
 * the current device before they are used.
 */
#include "ui/amps/panels/FilmStripAmpPanel.h"

#include "app/core/ModelFaces.h"
#include "ui/kit/UXButton.h"
#include "ui/kit/ImageStore.h"
#include "ui/main/controls/UXKnob.h"
#include "ui/stomps/ControlOfTag.h"

#include <algorithm>

namespace
{
// The amp front's height over its width on the tablet (1024 x 320 points).
constexpr float frontAspect = 320.0f / 1024.0f;

Idiom deviceIdiom()
{
    return ImageStore::shared().idiom();
}

// The name with its "%@" replaced by the text.
std::string formatted(std::string_view name, std::string_view text)
{
    std::string out(name);
    // Only the first "%@" is replaced, and a name without one comes back unchanged.
    // "QV1200DialFirst%@.png" becomes "QV1200DialFirst_ipad.png" on the tablet and
    // "QV1200DialFirst.png" on the phone.
    if (const size_t at = out.find("%@"); at != std::string::npos) out.replace(at, 2, text);
    return out;
}

// The name with the idiom's suffix before its extension.
std::string targeted(std::string_view name, Idiom idiom)
{
    const size_t dot = name.rfind('.');
    // A name without a dot gets the suffix at its very end.
    const size_t cut = dot == std::string_view::npos ? name.size() : dot;
    return std::string(name.substr(0, cut)).append(imageSuffix(idiom)).append(name.substr(cut));
}
} // namespace

std::string FilmStripAmpRow::named(const char* name, Idiom idiom) const
{
    const bool tablet = idiom == Idiom::tablet;
    switch (naming)
    {
    case FilmNaming::targeted: return targeted(name, idiom);
    case FilmNaming::formatted: return formatted(name, tablet ? "_ipad" : "");
    case FilmNaming::formattedCapital: return formatted(name, tablet ? "_iPad" : "");
    case FilmNaming::constant:
    // The tablet pair of a chosen row is picked in sample and film, before this is reached, so the
    // films of single tags in such a row keep the same name on both devices.
    case FilmNaming::chosen: break;
    }
    return name;
}

std::string FilmStripAmpRow::sample(Idiom idiom) const
{
    // Has to come before named, which makes a std::string of the name and so must not be given
    // null; AmpRadleyRG100 is a row with null names.
    if (plain.hasOwnSetup()) return {};
    return naming == FilmNaming::chosen && idiom == Idiom::tablet ? tabletSample : named(plain.sample, idiom);
}

std::string FilmStripAmpRow::film(Idiom idiom) const
{
    if (plain.hasOwnSetup()) return {};
    return naming == FilmNaming::chosen && idiom == Idiom::tablet ? tabletFilm : named(plain.film, idiom);
}

FilmStripAmpPanel::FilmStripAmpPanel(const FilmStripAmpRow& row) : filmRow(row) {}

std::string FilmStripAmpPanel::knobsFilmSampleName() const
{
    return filmRow.sample(deviceIdiom());
}

std::string FilmStripAmpPanel::knobsFilmImageName() const
{
    return filmRow.film(deviceIdiom());
}

void FilmStripAmpPanel::loadView()
{
    const ModelFace* face = ModelFaces::of({Catalogue::amps, filmRow.plain.model});
    if (!face) return;
    // The layout record's sizes are fractions of a portrait panel's width; an amp's front is as wide as
    // the screen and a third as high, so its controls shrink by the ratio to fit their rows.
    Panel front = face->panel;
    // Works on the copy, so the catalogue's record keeps its sizes and a second load does not
    // shrink them again. The factor is 320 / 1024 = 0.3125: a size of 0.2 becomes 0.0625.
    for (PanelControl& control : front.controls)
        control.size *= frontAspect;
    loadLayout(front, filmRow.plain.touches);
}

void FilmStripAmpPanel::setupKnobsConnections()
{
    if (!filmRow.plain.hasOwnSetup()) StompControllerBase::setupKnobsConnections();
    setupAmpKnobFilms(filmRow.plain.filmsByTag);
    // Runs after the films for every device, so a tag in both sets is set up last with its tablet
    // film.
    if (deviceIdiom() == Idiom::tablet) setupAmpKnobFilms(filmRow.tabletFilmsByTag);
    for (const TagRatio& ratio : filmRow.ratios)
        if (UXKnob* control = knobWithTag(ratio.tag)) control->mouseToControlRatio = ratio.mouseToControlRatio;
}

// Visits every knob, so knobs that share a tag all get the film, and a tag without a knob is
// passed over.
void FilmStripAmpPanel::setupAmpKnobFilms(std::span<const TagFilm> films)
{
    for (const TagFilm& tagFilm : films)
        for (UXKnob* control : knobs)
            if (control->tag() == tagFilm.tag)
                setupKnob(*control, filmRow.named(tagFilm.sample, deviceIdiom()), filmRow.named(tagFilm.film, deviceIdiom()),
                          tagFilm.verticalThenHorizontal);
}

UXKnob* FilmStripAmpPanel::knobWithTag(int tag) const
{
    return controlOfTag(knob, tag);
}

UXButton* FilmStripAmpPanel::controlWithTag(int tag) const
{
    if (onOffSwitch && onOffSwitch->tag() == tag) return onOffSwitch;
    if (UXButton* s = controlOfTag(switches, tag)) return s;
    if (UXKnob* k = knobWithTag(tag)) return k;
    return controlOfTag(slider, tag);
}

// Points into the catalogue's record and not into the copy loadView shrank, so the size found here
// is the unscaled one. placeAtLayout uses only x and y, which the scaling leaves alone.
const PanelControl* FilmStripAmpPanel::layoutControl(int id) const
{
    const ModelFace* face = ModelFaces::of({Catalogue::amps, filmRow.plain.model});
    if (!face) return nullptr;
    const auto found = std::ranges::find(face->panel.controls, ParamId(id), &PanelControl::id);
    return found == face->panel.controls.end() ? nullptr : &*found;
}

void FilmStripAmpPanel::placeAtLayout(juce::Component& view, int id, float width, float height, float rise)
{
    if (const PanelControl* at = layoutControl(id)) place(view, at->x, at->y, width, height, rise);
}
