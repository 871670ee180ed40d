/*
 * Finds the edition by searching the identifier for each word in turn; the search is
 * case-sensitive and matches anywhere in the text.
 */
#include "app/core/Edition.h"

#include <utility>

Edition editionOf(const std::string& identifier)
{
    static constexpr std::pair<const char*, Edition> words[] = {
        {"acoustic", Edition::acoustic}, {"halden", Edition::halden}, {"tamber", Edition::tamber},
        {"quillom", Edition::quillom},   {"varro", Edition::varro},   {"calder", Edition::calder},
    };
    for (const auto& [word, edition] : words)
        if (identifier.find(word) != std::string::npos) return edition;
    return Edition::full;
}
