#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Picking one entry of a list by the name a user typed: a model, a parameter, a cabinet row.
namespace cli
{

struct NamedEntry
{
    int index;
    std::string name;
};

// The entry `text` names: the one whose name it is, ignoring case, or, when no name is, the one whose
// name holds it. Nothing when none or several do, with the reason in `error`: the unknown name, or the
// candidates with their numbers. `kind` names the list in the reason ("amp", "parameter"); `known`,
// when given, follows an unknown name in brackets.
std::optional<int> pickByName(std::string_view text, const std::vector<NamedEntry>& entries,
                              const std::string& kind, std::string& error, const std::string& known = "");

} // namespace cli
