#pragma once

#include "ui/stomps/panels/FilmStripStompPanel.h"

#include <algorithm>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The row of a class with knobs of its own: a copy of its shared row `shared` (of any row type whose plain
// film-strip part `plainOf` gives), plus the films and touches a panel with behaviour of its own gives some
// knobs (a film of a tag replaces the shared row's; a touch of a tag the shared row already touches is left
// out). Made once per class and kept for the life of the program, since panels hold their row; null when
// the class has no shared row. Main thread only.
template <typename Row, typename PlainOf>
const Row* keptRowWith(std::string_view className, const Row* shared, PlainOf plainOf, std::span<const TagFilm> films,
                       std::span<const TagTouch> touches)
{
    struct Kept
    {
        Row row;
        std::vector<TagFilm> films;
        std::vector<TagTouch> touches;
    };
    static std::map<std::string, std::unique_ptr<Kept>, std::less<>> kept;
    if (const auto found = kept.find(className); found != kept.end()) return &found->second->row;
    if (!shared) return nullptr;
    auto made = std::make_unique<Kept>(Kept{*shared, {}, {}});
    FilmStripRow& plain = plainOf(made->row);
    made->films.assign(plain.filmsByTag.begin(), plain.filmsByTag.end());
    made->touches.assign(plain.touches.begin(), plain.touches.end());
    for (const TagFilm& film : films)
    {
        std::erase_if(made->films, [&film](const TagFilm& plainFilm) { return plainFilm.tag == film.tag; });
        made->films.push_back(film);
    }
    for (const TagTouch& touch : touches)
        if (std::ranges::find(made->touches, touch.tag, &TagTouch::tag) == made->touches.end())
            made->touches.push_back(touch);
    plain.filmsByTag = made->films;
    plain.touches = made->touches;
    return &kept.emplace(std::string(className), std::move(made)).first->second->row;
}

// The film-strip stomp row of a class with knobs of its own (as `keptRowWith`); null for a class without a
// plain row.
const FilmStripRow* filmStripRowWith(std::string_view className, std::span<const TagFilm> films,
                                     std::span<const TagTouch> touches);
