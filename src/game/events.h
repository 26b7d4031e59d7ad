// Routes platform events (keys released, mouse, clicks, menu commands, scroll bars, closing)
// to their handlers. Called by the platform only while events are processed.
#pragma once
#include "platform/platform.h"

void DispatchEvent(const platform::Event& e);
// The scroll bars under and beside the view move the camera by whole cells and redraw.
void HScroll1_Change(int value);
void VScroll1_Change(int value);
