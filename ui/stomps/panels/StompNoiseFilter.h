#pragma once

#include "ui/stomps/panels/FilmStripStompPanel.h"

#include <vector>

// The noise filter's panel, whose knob film depends on the edition: the first of the words "calder",
// "quillom", "tamber" and "halden" found in the edition identifier picks its pair, none of them the base's
// chorus dials.
class StompNoiseFilter final : public FilmStripStompPanel
{
public:
    using FilmStripStompPanel::FilmStripStompPanel;

    static TagFilm filmFor(std::string_view edition);
    // Every film an edition may pick, the base's last.
    static std::vector<TagFilm> films();

    std::string knobsFilmSampleName() const override;
    std::string knobsFilmImageName() const override;
};
