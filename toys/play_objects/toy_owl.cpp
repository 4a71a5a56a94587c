/*
 * Keeps a touched owl dragging, scrolling near edges, until its touch ends.
 */
#include "toys/play_objects/toy_owl.h"

void ToyOwl::OnTouch(const PipTouchPtr& record) { BeginLiftedDrag(record); }

void ToyOwl::Update() {
  if (!dragging) return;
  ScrollNearEdges();
  if (!TouchEnded()) return;
  touch = nullptr;
  Release();
}
