/*
 * Merges a class's own films and touches into its plain row; the lambda returns a reference so
 * that keptRowWith edits the kept copy itself.
 */
#include "ui/stomps/panels/FilmStripRowWith.h"

const FilmStripRow* filmStripRowWith(std::string_view className, std::span<const TagFilm> films,
                                     std::span<const TagTouch> touches)
{
    return keptRowWith(
        className, FilmStripStompPanel::rowOf(className), [](FilmStripRow& row) -> FilmStripRow& { return row; }, films,
        touches);
}
