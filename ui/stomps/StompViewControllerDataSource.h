#pragma once

#include <string>

// Where a pedal screen finds the panel class of the model a section holds: a name, looked up at run time.
class StompViewControllerDataSource
{
public:
    virtual ~StompViewControllerDataSource() = default;
    // The panel class's name for an effect model id; empty for an id that has none.
    virtual std::string stompViewControllerClassNameForModelId(int model) const = 0;
};
