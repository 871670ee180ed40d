#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Platform
{

// The general pasteboard: a list of items, each holding data under one or more type names. This layer
// keeps it within the process (a headless machine has no desktop clipboard to share it with).
class Pasteboard
{
public:
    using Item = std::map<std::string, std::vector<uint8_t>>;

    static constexpr const char* audioType = "public.audio";
    static constexpr const char* textType = "public.utf8-plain-text";

    static Pasteboard& general();

    void setItems(std::vector<Item> items);
    std::vector<Item> items() const;
    size_t numberOfItems() const;
    bool containsType(const std::string& type) const;

private:
    mutable std::mutex mutex;
    std::vector<Item> contents;
};

} // namespace Platform
