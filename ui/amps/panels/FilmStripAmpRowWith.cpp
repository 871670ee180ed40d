/*
 * Makes a class's row by copying its shared row, merging in the panel's own films and touches, and
 * keeping the result under the class name. The first successful call for a name settles the row:
 * later calls return it without looking at their films or touches.
 */
#include "ui/amps/panels/FilmStripAmpRowWith.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct KeptRow
{
    FilmStripAmpRow row;
    std::vector<TagFilm> films;
    std::vector<TagTouch> touches;
};
} // namespace

const FilmStripAmpRow* filmStripAmpRowWith(std::string_view className, std::span<const TagFilm> films,
                                           std::span<const TagTouch> touches)
{
    static std::map<std::string, std::unique_ptr<KeptRow>, std::less<>> kept;
    if (const auto found = kept.find(className); found != kept.end()) return &found->second->row;
    const FilmStripAmpRow* shared = filmStripAmpRowOf(className);
    // Nothing is kept on this path, so the next call for the class asks for the shared row again.
    if (!shared) return nullptr;
    const FilmStripRow& plain = shared->plain;
    auto made = std::make_unique<KeptRow>(KeptRow{*shared, {plain.filmsByTag.begin(), plain.filmsByTag.end()},
                                                  {plain.touches.begin(), plain.touches.end()}});
    for (const TagFilm& film : films)
    {
        // Clearing the tag first also means that the last of several given films with one tag
        // wins.
        std::erase_if(made->films, [&film](const TagFilm& own) { return own.tag == film.tag; });
        made->films.push_back(film);
    }
    // The search includes touches added by this loop, so the first of several given touches with
    // one tag wins.
    for (const TagTouch& touch : touches)
        if (std::ranges::find(made->touches, touch.tag, &TagTouch::tag) == made->touches.end())
            made->touches.push_back(touch);
    // Set only now, when both lists have stopped growing, so the row takes the merged lists.
    made->row.plain.filmsByTag = made->films;
    made->row.plain.touches = made->touches;
    return &kept.emplace(std::string(className), std::move(made)).first->second->row;
}
