// Qt keys as Windows virtual-key codes, the codes the game's key bindings are saved with.
#include <iterator>

#include "platform/qt/qt_internal.h"

namespace platform::qt {
namespace {

struct KeyCode {
  int qt;
  uint8_t vk;
};

// Keys with a fixed meaning, named as the key-binding dialog names them.
constexpr KeyCode kNamedKeys[] = {
    {Qt::Key_Backspace, 8},  {Qt::Key_Tab, 9},        {Qt::Key_Backtab, 9},
    {Qt::Key_Return, 13},    {Qt::Key_Enter, 13},     {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},   {Qt::Key_Alt, 18},       {Qt::Key_AltGr, 18},
    {Qt::Key_Pause, 19},     {Qt::Key_CapsLock, 20},  {Qt::Key_Escape, 27},
    {Qt::Key_Henkan, 28},    {Qt::Key_Muhenkan, 29},  {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},    {Qt::Key_PageDown, 34},  {Qt::Key_End, 35},
    {Qt::Key_Home, 36},      {Qt::Key_Left, 37},      {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},     {Qt::Key_Down, 40},      {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},    {Qt::Key_Delete, 46},    {Qt::Key_Super_L, 91},
    {Qt::Key_Meta, 91},      {Qt::Key_Super_R, 92},   {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},  {Qt::Key_ScrollLock, 145},
};

// The keypad, while Num Lock gives digits and signs.
constexpr KeyCode kKeypadKeys[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Comma, 110}, {Qt::Key_Slash, 111},
};

// Punctuation by the character it gives, the Japanese layout's key first, then the same
// key's shifted character and the characters of the other common layouts.
constexpr KeyCode kPunctuation[] = {
    {Qt::Key_Colon, 186},        {Qt::Key_Asterisk, 186},    {Qt::Key_Semicolon, 187},
    {Qt::Key_Plus, 187},         {Qt::Key_Equal, 187},       {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},         {Qt::Key_Minus, 189},       {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},      {Qt::Key_Slash, 191},       {Qt::Key_Question, 191},
    {Qt::Key_At, 192},           {Qt::Key_QuoteLeft, 192},   {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},  {Qt::Key_BraceLeft, 219},   {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},          {Qt::Key_yen, 220},         {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},   {Qt::Key_AsciiCircum, 222}, {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},     {Qt::Key_Underscore, 226},
};

int Find(const KeyCode* table, size_t n, int key) {
  for (size_t i = 0; i < n; ++i)
    if (table[i].qt == key) return table[i].vk;
  return 0;
}

}  // namespace

int VirtualKeyCode(int key, bool keypad, quint32 scan) {
  if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) return 96 + (key - Qt::Key_0);
  if (keypad)
    if (int vk = Find(kKeypadKeys, std::size(kKeypadKeys), key)) return vk;
  // The digit row keeps its digit codes with Shift held (X key codes 10..19 are 1..9, 0).
  if (!keypad && scan >= 10 && scan <= 19) return scan == 19 ? 48 : 49 + int(scan - 10);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 65 + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return 48 + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F16) return 112 + (key - Qt::Key_F1);
  if (int vk = Find(kNamedKeys, std::size(kNamedKeys), key)) return vk;
  return Find(kPunctuation, std::size(kPunctuation), key);
}

}  // namespace platform::qt
