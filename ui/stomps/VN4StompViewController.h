#pragma once

#include "ui/stomps/StompViewController.h"

// The pedalboard of the four stomp sections, 0 to 3, slot i showing section i, with the stomps' carousel
// description. Main thread only.
class VN4StompViewController final : public StompViewController
{
public:
    VN4StompViewController(AppManager& core, const StompViewControllerDataSource& dataSource, Idiom idiom);
};
