// Modal dialogs on the test platform: the dialog's items live here, a queued test function
// plays the player while the dialog is open, and the game's handlers answer as on screen.
#include <deque>

#include "platform/headless/headless.h"

namespace headless {
namespace {

struct DialogState {
  std::deque<std::function<void()>> queue;
  platform::DialogForm form;    // the open (or last) dialog, with its current texts and values
  platform::DialogHandlers handlers;
  bool open = false;
  bool closedByGame = false;
  int focus = -1;
  int shown = 0;
};

DialogState& D() {
  static DialogState d;
  return d;
}

bool ValidItem(int item) { return item >= 0 && item < D().form.count; }

}  // namespace

void OnNextDialog(std::function<void()> fn) { D().queue.push_back(std::move(fn)); }

void PressDialogKey(int vk) {
  DialogState& d = D();
  if (!d.open || !ValidItem(d.focus) || d.form.items[d.focus].kind != platform::DialogItemKind::KeyBox) return;
  if (d.handlers.keyDown) d.handlers.keyDown(d.focus, vk);
}

void ClickDialogItem(int item) {
  DialogState& d = D();
  if (!d.open || !ValidItem(item)) return;
  platform::DialogItem& it = d.form.items[item];
  if (it.kind == platform::DialogItemKind::Check) it.value = it.value ? 0 : 1;
  else if (it.kind == platform::DialogItemKind::Button && d.handlers.click) d.handlers.click(item);
  else if (it.kind == platform::DialogItemKind::KeyBox) d.focus = item;
}

bool DialogOpen() { return D().open; }
int DialogsShown() { return D().shown; }
const platform::DialogForm& LastDialog() { return D().form; }

void ResetDialogs() { D() = DialogState{}; }

}  // namespace headless

namespace platform {
using headless::D;

bool RunDialog(const DialogForm& form, const DialogHandlers& handlers) {
  headless::DialogState& d = D();
  d.form = form;
  d.handlers = handlers;
  d.open = true;
  d.closedByGame = false;
  d.focus = -1;
  // Like a real dialog, the first key box starts with the focus.
  for (int i = 0; i < form.count && d.focus < 0; ++i)
    if (form.items[i].kind == DialogItemKind::KeyBox) d.focus = i;
  ++d.shown;
  if (!d.queue.empty()) {
    std::function<void()> player = std::move(d.queue.front());
    d.queue.pop_front();
    player();
  }
  const bool byGame = d.closedByGame;
  d.open = false;
  return byGame;
}

void CloseDialog() {
  if (!D().open) return;
  D().open = false;
  D().closedByGame = true;
}

void SetDialogText(int item, const std::string& text) {
  if (headless::ValidItem(item)) D().form.items[item].caption = text;
}
std::string DialogText(int item) { return headless::ValidItem(item) ? D().form.items[item].caption : ""; }
void SetDialogAlert(int item, bool alert) {
  if (headless::ValidItem(item)) D().form.items[item].alert = alert;
}
void SetDialogValue(int item, int value) {
  if (headless::ValidItem(item)) D().form.items[item].value = value;
}
int DialogValue(int item) { return headless::ValidItem(item) ? D().form.items[item].value : 0; }
void FocusDialogItem(int item) {
  if (headless::ValidItem(item)) D().focus = item;
}
int FocusedDialogItem() { return D().focus; }

}  // namespace platform
