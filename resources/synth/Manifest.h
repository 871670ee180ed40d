#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Resources
{

// One line of the resource manifest: a kind of resource, its name and its physical description.
struct ManifestItem
{
    std::string kind;
    std::string name;
    std::map<std::string, std::string> values;
    int line = 0;

    // A numeric value; `fallback` when absent. Throws std::runtime_error on a malformed number.
    double number(const std::string& key, double fallback) const;
    // A numeric value that must be present.
    double number(const std::string& key) const;
    std::string text(const std::string& key, const std::string& fallback) const;
    // A comma-separated list of whole numbers ("rows=23,59").
    std::vector<int> integers(const std::string& key) const;
};

// Parses manifest text: one item per line, "kind name key=value ...", '#' starts a comment.
// Throws std::runtime_error naming the line on a malformed one.
std::vector<ManifestItem> parseManifest(const std::string& text);

// The value a manifest word names in a table of choices; throws std::runtime_error for an unknown word.
template <typename Value>
const Value& namedChoice(const std::map<std::string, Value>& choices, const std::string& word,
                         const char* what)
{
    const auto found = choices.find(word);
    if (found == choices.end())
        throw std::runtime_error(std::string("unknown ") + what + " \"" + word + "\"");
    return found->second;
}

} // namespace Resources
