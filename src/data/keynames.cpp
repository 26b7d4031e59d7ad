// The names of the keys as the key boxes of the settings dialog show them, after a Japanese
// keyboard. Two keys whose names are equal count as the same key: the dialog refuses binding
// them both, and a save that binds them both is refused the same way.
#include "data/keynames.h"

#include <cstdint>

#include "core/text.h"

namespace {

constexpr int kFirstFunctionKey = 112, kLastFunctionKey = 127;  // F1..F16

// Names of the keys that do not name themselves with their own character.
struct KeyNameEntry {
  uint8_t code;
  const char* name;
};
constexpr KeyNameEntry kKeyNames[] = {
    {8, "BS"},         {9, "TAB"},        {10, "LF"},        {13, "ENTER"},     {16, "SHIFT"},
    {17, "CTRL"},      {18, "ALT"},       {19, "PAUSE"},     {27, "ESC"},       {29, N_("無変換")},
    {32, "SPACE"},     {33, "PageUp"},    {34, "PageDown"},  {35, "End"},       {36, "Home"},
    {37, "←"},         {38, "↑"},         {39, "→"},         {40, "↓"},         {45, "Ins"},
    {46, "Del"},       {96, "Numpad0"},   {97, "Numpad1"},   {98, "Numpad2"},   {99, "Numpad3"},
    {100, "Numpad4"},  {101, "Numpad5"},  {102, "Numpad6"},  {103, "Numpad7"},  {104, "Numpad8"},
    {105, "Numpad9"},  {106, "*"},        {107, "+"},        {108, "Enter"},    {109, "-"},
    {110, "."},        {111, "/"},        {186, ":"},        {187, ";"},        {188, "<"},
    {189, "-"},        {190, ">"},        {191, "?"},        {192, "@"},        {219, "["},
    {220, "\\"},       {221, "]"},        {222, "^"},        {226, "_"},
};

}  // namespace

std::string KeyName(int code) {
  for (const KeyNameEntry& k : kKeyNames)
    if (k.code == code) return k.name;
  // Every other key names itself with the character of its code.
  if (code > 32 && code < 127) return std::string(1, char(code));
  // Half-width katakana have the codes 161..223 in the Japanese code page.
  if (code >= 0xA1 && code <= 0xDF) {
    const int u = 0xFF61 + (code - 0xA1);
    return {char(0xE0 | (u >> 12)), char(0x80 | ((u >> 6) & 0x3F)), char(0x80 | (u & 0x3F))};
  }
  // Codes without a visible character of their own get their number, so that two different
  // keys never show the same empty or unreadable name.
  return std::string("#").append(std::to_string(code));
}

bool IsFunctionKey(int code) { return code >= kFirstFunctionKey && code <= kLastFunctionKey; }
