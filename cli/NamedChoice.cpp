/*
 * Turns a typed name into one entry's number in up to two passes over the list: whole names first,
 * then names that contain the text. Both passes compare lowercase copies, and a number is returned
 * only when exactly one candidate is left.
 */
#include "cli/NamedChoice.h"

#include <algorithm>
#include <cctype>

namespace cli
{
namespace
{
std::string lowered(std::string_view text)
{
    std::string low(text);
    std::transform(low.begin(), low.end(), low.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return low;
}

std::vector<const NamedEntry*> matching(const std::string& wanted, const std::vector<NamedEntry>& entries,
                                        bool whole)
{
    std::vector<const NamedEntry*> found;
    for (const NamedEntry& entry : entries)
    {
        const std::string name = lowered(entry.name);
        if (whole ? name == wanted : name.find(wanted) != std::string::npos) found.push_back(&entry);
    }
    return found;
}
} // namespace

std::optional<int> pickByName(std::string_view text, const std::vector<NamedEntry>& entries,
                              const std::string& kind, std::string& error, const std::string& known)
{
    const std::string wanted = lowered(text);
    auto found = matching(wanted, entries, true);
    // An empty text skips this pass, since find("") succeeds in each name and would offer the
    // whole list. A whole-name match, even a doubled one, also keeps it from running.
    if (found.empty() && !wanted.empty()) found = matching(wanted, entries, false);
    if (found.size() == 1) return found[0]->index;
    if (found.empty())
    {
        error = "no " + kind + " is named '" + std::string(text) + "'" +
                (known.empty() ? "" : " (" + known + ")");
        return std::nullopt;
    }
    error = "'" + std::string(text) + "' could be " + kind;
    // Three candidates read " 1 (A), 4 (B) or 7 (C)"; with two, the second gets " or " and there
    // is no comma.
    for (size_t i = 0; i < found.size(); ++i)
        error += (i == 0                  ? " "
                  : i + 1 == found.size() ? " or "
                                          : ", ") +
                 std::to_string(found[i]->index) + " (" + found[i]->name + ")";
    return std::nullopt;
}

} // namespace cli
