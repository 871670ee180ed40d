// libFuzzer target: any bytes as an XML document; a tree that reads must write text that reads back to
// the same text.
#include "platform/base/XmlUtils.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto root = XmlUtils::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (root == nullptr) return 0;
    const std::string text = root->toString();
    const auto again = XmlUtils::parse(text);
    if (again == nullptr || again->toString() != text) std::abort();
    return 0;
}
