#pragma once

#include "ui/stomps/StompViewControllerDataSource.h"

#include <array>

// The panel classes of the 92 effect models, by model id (model 11 is the empty stomp). The acoustic
// models 47-52 name film-strip panels of their own under these names.
class VN4StompViewControllerDataSourceImpl final : public StompViewControllerDataSource
{
public:
    static constexpr int modelCount = 92;
    static const std::array<const char*, modelCount> classNames;

    std::string stompViewControllerClassNameForModelId(int model) const override;
};
