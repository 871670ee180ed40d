#pragma once

#include <optional>
#include <string>
#include <vector>

// Small tests and pieces of texts the screens use.

// The prefix followed by one more than the greatest number that directly follows the prefix anywhere in
// the names (0 when none does): "Take" over "Take1", "Take7", "Other9" gives "Take8".
std::string nextSequentialName(const std::vector<std::string>& names, const std::string& prefix);
// What follows the last separator; the whole text when it holds none.
std::string lastItemWithSeparator(const std::string& text, const std::string& separator);
// The texts' order with runs of digits compared as numbers ("file2" before "file10"): < 0, 0 or > 0.
int numericCompare(const std::string& a, const std::string& b);
// The pieces of the text between separators; a text without one is one piece.
std::vector<std::string> splitAtSeparator(const std::string& text, const std::string& separator);

bool isNullOrEmpty(const std::optional<std::string>& text);
bool isNotEmpty(const std::optional<std::string>& text);
