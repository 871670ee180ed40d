#pragma once

#include <filesystem>
#include <string>

namespace cli
{

// Checks, before anything is rendered, that the file writers can replace
// `target` (a resolved path): its folder exists and takes new files (a
// the writers' temporary is made there and removed), and `target`, if it exists, is a
// regular file this user may replace. False, with the reason in `error`,
// otherwise. The writers themselves write beside the target and replace it
// only once the new file is whole.
bool checkReplaceable(const std::filesystem::path& target, std::string& error);

} // namespace cli
