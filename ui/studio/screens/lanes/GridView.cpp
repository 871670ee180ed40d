#include "ui/studio/screens/lanes/GridView.h"

GridView::GridView(StudioManager& studio) : manager(studio) { setInterceptsMouseClicks(false, false); }

GridView::~GridView() = default;

void GridView::updateView() {}
