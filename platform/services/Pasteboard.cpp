/*
 * Holds one process-wide item list behind a mutex. Writing replaces the whole list, so a reader
 * sees the old or the new one, never a mixture.
 */
#include "platform/services/Pasteboard.h"

#include <algorithm>

namespace Platform
{

Pasteboard& Pasteboard::general()
{
    static Pasteboard pasteboard;
    return pasteboard;
}

void Pasteboard::setItems(std::vector<Item> items)
{
    const std::lock_guard lock(mutex);
    contents = std::move(items);
}

std::vector<Pasteboard::Item> Pasteboard::items() const
{
    const std::lock_guard lock(mutex);
    // Copied while the lock is held; later writes do not affect the caller's list.
    return contents;
}

size_t Pasteboard::numberOfItems() const
{
    const std::lock_guard lock(mutex);
    return contents.size();
}

bool Pasteboard::containsType(const std::string& type) const
{
    const std::lock_guard lock(mutex);
    return std::any_of(contents.begin(), contents.end(), [&](const Item& item) { return item.count(type) > 0; });
}

} // namespace Platform
