#include "ui/studio/screens/lanes/RulerView.h"

RulerIndicator::RulerIndicator(Idiom deviceIdiom) : idiom(deviceIdiom) {}

bool RulerIndicator::hitTest(int, int y) { return y < (idiom == Idiom::tablet ? 48 : 30); }

RulerView::RulerView(StudioManager& studio, Idiom deviceIdiom) : manager(studio), idiom(deviceIdiom), cursor(deviceIdiom)
{
}

RulerView::~RulerView() = default;

void RulerView::updateView() {}
void RulerView::updateLoopPosition() {}
void RulerView::updateLoopColors() {}
