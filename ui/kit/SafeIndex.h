#pragma once

#include <cstdint>
#include <limits>
#include <vector>

// Index look-ups that answer "none" instead of failing.

inline constexpr std::int64_t notFound = std::numeric_limits<std::int64_t>::max();

// The element at the index, or null past the end.
template <typename T> const T* safeObjectAtIndex(const std::vector<T>& items, size_t index)
{
    return index < items.size() ? &items[index] : nullptr;
}

// The index of the first element equal to the value; `notFound` for null or when absent.
template <typename T> std::int64_t safeIndexOfObject(const std::vector<T>& items, const T* value)
{
    if (value == nullptr) return notFound;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == *value) return static_cast<std::int64_t>(i);
    return notFound;
}

// The index of the very object; `notFound` for null or when absent.
template <typename T>
std::int64_t safeIndexOfObjectByMatchingAddress(const std::vector<T*>& items, const T* object)
{
    if (object == nullptr) return notFound;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == object) return static_cast<std::int64_t>(i);
    return notFound;
}
