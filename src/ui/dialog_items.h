// Small builders for the items of the game's modal dialogs.
#pragma once
#include <string>

#include "platform/platform.h"

inline platform::DialogItem DialogEntry(platform::DialogItemKind kind, int x, int y, int w, int h,
                                        const std::string& caption = "", const std::string& tooltip = "") {
  platform::DialogItem item;
  item.kind = kind;
  item.x = x;
  item.y = y;
  item.w = w;
  item.h = h;
  item.caption = caption;
  item.tooltip = tooltip;
  return item;
}
