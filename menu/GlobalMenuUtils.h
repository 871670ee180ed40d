#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <string>

// What every part of the global menu shares: where its downloaded content lives (under the caches folder:
// "menu", holding the archive, and "menu/unzippedmenu", holding the pages and their "Images"), how a page
// name is cut out of a link, the connection check with its alert and the pages' default colour. Folders are
// made on demand; making one that another thread has just made is harmless.
namespace GlobalMenuUtils
{
// Makes the folder when nothing is at the path (not its parents); a failure is logged.
void createDirectoryIfNecessary(const std::string& folder);
std::string getMenuFolder();
std::string getUnzippedMenuFolder();
// Not made.
std::string imagesPath();
// The last path component of `name` after dropping as many leading characters as `text` is long, where
// `text` occurs in it (none when it does not).
std::string strippedPageName(const std::string& name, const std::string& text);
// UTF-8 bytes parsed as JSON; void when they are not JSON.
juce::var parseJson(const std::string& bytes);
// The text with every occurrence of `from` replaced by `to`.
std::string replacingOccurrences(std::string text, const std::string& from, const std::string& to);
// Whether the machine has a network connection; without one an alert says so.
bool isConnectionAvailable();
// The alert's title.
inline constexpr const char* noConnectionTitle = "Internet connection \nnot available. \nPlease connect and retry.";
// Opens an address outside the program, in the desktop's browser (or with whatever `setOutsideLinkOpener`
// set, for tests); an empty address opens nothing.
void openOutsideLink(const std::string& address);
void setOutsideLinkOpener(std::function<void(const std::string&)> opener);
// An opaque dark grey.
juce::Colour menuBackgroundColor();
} // namespace GlobalMenuUtils
