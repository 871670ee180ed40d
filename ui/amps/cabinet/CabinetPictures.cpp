/*
 * Turns a picture's base name into geometry: the name's leading "NxS" gives the speaker count and
 * size, the idiom gives the box, and a grid inside the frame gives each cone's centre and
 * diameter. The cone table runs that same layout over every cabinet row, so drawn cones and
 * microphone targets agree. Nothing is stored between calls.
 */
#include "ui/amps/cabinet/CabinetPictures.h"

#include "ui/amps/cabinet/CabinetTables.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace CabinetPictures
{
namespace
{
// The cabinet's frame and, above the speakers of a cabinet with a horn, its strip, as parts of the picture.
constexpr float frameShare = 0.07f, hornShare = 0.2f;
// A speaker fills this much of its cell; smaller speakers than 12 inches less, down to a floor.
constexpr float coneFill = 0.86f, smallestCone = 0.55f;

struct Speakers
{
    int count = 0, inches = 0;
};

// "NxS" at the start of a name.
Speakers speakersOf(std::string_view name)
{
    Speakers s;
    const char* end = name.data() + name.size();
    auto [afterCount, error] = std::from_chars(name.data(), end, s.count);
    // A name without a count and an 'x' yields no speakers. If only the size is unreadable, inches
    // stays 0 and the cone later takes the smallest size.
    if (error != std::errc() || afterCount == end || *afterCount != 'x') return {};
    std::from_chars(afterCount + 1, end, s.inches);
    return s;
}

bool hasHorn(std::string_view name)
{
    // Row 60 has a horn without saying so in its name. The optional is dereferenced unchecked, so
    // the table must keep a row with that index.
    return name.find("Horn") != std::string_view::npos ||
           name == CabinetTables::cabinetRow(60)->name;
}
} // namespace

juce::Rectangle<float> pictureBounds(Idiom idiom)
{
    return idiom == Idiom::tablet ? juce::Rectangle<float>(460.0f, 360.0f) : juce::Rectangle<float>(220.0f, 172.0f);
}

Layout layoutOf(std::string_view name, Idiom idiom)
{
    Layout layout;
    layout.horn = hasHorn(name);
    const Speakers s = speakersOf(name);
    if (s.count <= 0) return layout;
    const auto box = pictureBounds(idiom);
    auto inner = box.reduced(box.getWidth() * frameShare, box.getHeight() * frameShare);
    if (layout.horn) inner.removeFromTop(inner.getHeight() * hornShare);
    // Up to three speakers share one row; more go in two columns, rounding rows up: 8 gives 2 by
    // 4, with the microphones on speakers 6 and 7.
    const int columns = s.count <= 3 ? s.count : 2, rows = (s.count + columns - 1) / columns;
    const float cellW = inner.getWidth() / float(columns), cellH = inner.getHeight() / float(rows);
    // A 10-inch speaker scales to 0.83, a 15-inch one stays at 1, and a 6-inch one is raised from
    // 0.5 to 0.55.
    const float size = std::clamp(float(s.inches) / 12.0f, smallestCone, 1.0f);
    const float diameter = std::min(cellW, cellH) * coneFill * size;
    for (int i = 0; i < s.count; ++i)
        layout.speakers.push_back({{inner.getX() + cellW * (float(i % columns) + 0.5f),
                                    inner.getY() + cellH * (float(i / columns) + 0.5f)},
                                   diameter});
    layout.cone1 = (rows - 1) * columns;
    layout.cone2 = s.count - 1;
    return layout;
}

std::vector<ConeEntry> coneEntries(Idiom idiom)
{
    std::vector<ConeEntry> entries;
    std::set<std::string_view> seen;
    for (const auto& row : CabinetTables::cabinets())
    {
        // Several indices share a picture, such as "2x12" at 1 and 32; the first one makes the
        // entry.
        if (!seen.insert(row.name).second) continue;
        const Layout layout = layoutOf(row.name, idiom);
        if (layout.speakers.empty()) continue;
        const Speaker &one = layout.speakers[size_t(layout.cone1)], &two = layout.speakers[size_t(layout.cone2)];
        entries.push_back({row.name, one.diameter * 2.0f, one.centre.x * 2.0f, one.centre.y * 2.0f,
                           two.centre.x * 2.0f, two.centre.y * 2.0f});
    }
    return entries;
}

} // namespace CabinetPictures
