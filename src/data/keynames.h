// The names of the keys in the settings dialog's key boxes, and which keys a game button may take.
#pragma once
#include <string>

std::string KeyName(int code);  // the name a key box shows for a virtual-key code
bool IsFunctionKey(int code);   // F1..F16, which no game button may take
