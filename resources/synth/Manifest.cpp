/*
 * Reads the manifest text into items and converts their values on demand. Parsing keeps each value
 * as text, so a bad number is reported when a synthesiser asks for it, not while the text is read.
 * Each item carries its line number for that reason.
 */
#include "resources/synth/Manifest.h"

#include <sstream>
#include <stdexcept>

namespace Resources
{
namespace
{
[[noreturn]] void malformed(int line, const std::string& why)
{
    throw std::runtime_error("manifest line " + std::to_string(line) + ": " + why);
}

double parseNumber(const std::string& text, int line)
{
    std::size_t used = 0;
    double value = 0;
    try
    {
        value = std::stod(text, &used);
    }
    catch (const std::exception&)
    {
        used = 0;
    }
    // A partly read text such as "12ms" stops at 2 of 4 characters and is refused. Empty text
    // needs its own test, since 0 characters used equals its size.
    if (used != text.size() || text.empty()) malformed(line, "\"" + text + "\" is not a number");
    return value;
}
} // namespace

double ManifestItem::number(const std::string& key, double fallback) const
{
    const auto found = values.find(key);
    return found == values.end() ? fallback : parseNumber(found->second, line);
}

double ManifestItem::number(const std::string& key) const
{
    if (values.find(key) == values.end()) malformed(line, "\"" + key + "\" is missing");
    return number(key, 0.0);
}

std::string ManifestItem::text(const std::string& key, const std::string& fallback) const
{
    const auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
}

std::vector<int> ManifestItem::integers(const std::string& key) const
{
    // An absent key gives an empty list, while an empty entry, as in "23,,59", throws.
    std::vector<int> out;
    std::stringstream list(text(key, ""));
    for (std::string item; std::getline(list, item, ',');)
        out.push_back(static_cast<int>(parseNumber(item, line)));
    return out;
}

std::vector<ManifestItem> parseManifest(const std::string& text)
{
    std::vector<ManifestItem> items;
    std::stringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);)
    {
        // Counted before blank and comment lines are skipped, so that messages match the lines of
        // the text.
        ++number;
        line = line.substr(0, line.find('#'));
        std::stringstream words(line);
        ManifestItem item;
        item.line = number;
        if (!(words >> item.kind)) continue;
        if (!(words >> item.name)) malformed(number, "no resource name");
        for (std::string word; words >> word;)
        {
            const auto eq = word.find('=');
            if (eq == std::string::npos || eq == 0) malformed(number, "\"" + word + "\" is not key=value");
            // The first '=' splits the word, so a value may contain more of them; a repeated key
            // keeps its last value.
            item.values[word.substr(0, eq)] = word.substr(eq + 1);
        }
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace Resources
