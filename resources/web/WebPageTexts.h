#pragma once

#include <string>

namespace Resources
{

// The song transfer page's head (up to where the server puts its form) and bottom: our styles, the
// header image, the scripts checkExt (refuses a file that is no WAV, AIFF, MP3, AAC or M4A file, or one
// larger than the transfer takes, before it is sent) and showDiv (shows the "alertmessage2" panel with the
// loader while the file goes).
std::string indexHeadHtml();
std::string indexBottomHtml();

} // namespace Resources
