#pragma once

#include "menu/news/NewsSource.h"

// The news source of a menu made without one: no request (there is no news router of its own) and the
// ids of this run only.
class DefaultNewsSource final : public NewsSource
{
public:
    std::string requestUrlForNews() override { return {}; }
    std::vector<std::string> newsMessageIds() override { return ids; }
    void addNewsId(const std::string& id) override { ids.push_back(id); }

private:
    std::vector<std::string> ids;
};
