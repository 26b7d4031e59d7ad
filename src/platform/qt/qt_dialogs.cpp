// Modal dialogs described by the game: a fixed-size QDialog with labels, the icon, frames,
// check boxes, key boxes, buttons and levels at the pixel places the game gives. The dialog's logic
// stays in the game; key presses in key boxes and button presses go to its handlers.
#include <QApplication>
#include <algorithm>
#include <cmath>
#include <QCheckBox>
#include <QDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>

#include "platform/qt/qt_frame.h"
#include "platform/qt/qt_internal.h"

namespace platform::qt {
namespace {

DialogHandlers gHandlers;
QDialog* gDialog = nullptr;
QWidget* gItems[kMaxDialogItems] = {};
int gCount = 0;
int gCancelItem = -1;
bool gClosedByGame = false;

QString Utf8(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Shows the name the game sets; every key pressed in it (Enter and Escape included) goes to
// the game instead of pressing a button, but Tab and Shift+Tab move the focus, as in any
// dialog.
class KeyBox : public QLineEdit {
 public:
  KeyBox(int item, QWidget* parent) : QLineEdit(parent), item_(item) {
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ShortcutOverride) {
      e->accept();
      return true;
    }
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
      if (tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return QLineEdit::event(e);
      k->accept();
      if (k->isAutoRepeat()) return true;
      const int vk = VirtualKeyCode(k->key(), (k->modifiers() & Qt::KeypadModifier) != 0, k->nativeScanCode());
      if (vk != 0 && gHandlers.keyDown) gHandlers.keyDown(item_, vk);
      return true;
    }
    return QLineEdit::event(e);
  }
  void focusInEvent(QFocusEvent* e) override {
    QLineEdit::focusInEvent(e);
    deselect();  // the box shows a key's name; there is no text to select
  }

 private:
  int item_;
};

class GameDialog : public QDialog {
 public:
  explicit GameDialog(QWidget* owner) : QDialog(owner) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Escape presses the dialog's cancel button, when it names one, as a click would.
    if (e->key() == Qt::Key_Escape && gCancelItem >= 0) {
      e->accept();
      if (gHandlers.click) gHandlers.click(gCancelItem);
      return;
    }
    QDialog::keyPressEvent(e);
  }
};

// A level: a slider in steps of kVolumeStep, its percent to the right ("80%"). The arrow keys,
// the mouse and the pad's left and right move it; a drag stops only on a step.
QWidget* MakeLevel(int value, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* slider = new QSlider(Qt::Horizontal, box);
  auto* percent = new QLabel(box);
  slider->setRange(0, 100 / kVolumeStep);
  slider->setPageStep(1);
  slider->setTickPosition(QSlider::TicksBelow);
  percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QObject::connect(slider, &QSlider::valueChanged, percent,
                   [percent](int step) { percent->setText(QString::number(step * kVolumeStep) + QLatin1Char('%')); });
  slider->setValue(std::clamp(value, 0, 100) / kVolumeStep);
  percent->setText(QString::number(slider->value() * kVolumeStep) + QLatin1Char('%'));
  box->setFocusProxy(slider);
  return box;
}

// Lays a level's slider and percent out in the box the game gave it.
void PlaceLevel(QWidget* box) {
  const int w = box->width(), h = box->height(), label = std::min(w / 3, box->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 4);
  box->findChild<QSlider*>()->setGeometry(0, 0, w - label, h);
  box->findChild<QLabel*>()->setGeometry(w - label, 0, label, h);
}

QWidget* MainWindowWidget() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow*>(w)) return w;
  return nullptr;
}

QWidget* MakeItem(const DialogItem& it, int index, QWidget* parent, double scale) {
  switch (it.kind) {
    case DialogItemKind::Label: return new QLabel(Utf8(it.caption), parent);
    case DialogItemKind::Icon: {
      // Grown like the game's pictures, pixel by pixel.
      auto* l = new QLabel(parent);
      const QPixmap icon = QApplication::windowIcon().pixmap(it.w, it.h);
      l->setPixmap(icon.scaled(int(std::lround(it.w * scale)), int(std::lround(it.h * scale)),
                               Qt::IgnoreAspectRatio, Qt::FastTransformation));
      return l;
    }
    case DialogItemKind::Frame: return new FrameBox(Utf8(it.caption), parent);
    case DialogItemKind::Check: {
      auto* c = new QCheckBox(Utf8(it.caption), parent);
      c->setChecked(it.value != 0);
      return c;
    }
    case DialogItemKind::KeyBox: {
      auto* k = new KeyBox(index, parent);
      k->setText(Utf8(it.caption));
      return k;
    }
    case DialogItemKind::Button: {
      auto* b = new QPushButton(Utf8(it.caption), parent);
      b->setAutoDefault(false);
      b->setDefault(it.isDefault);
      QObject::connect(b, &QPushButton::clicked, b, [index] {
        if (gHandlers.click) gHandlers.click(index);
      });
      return b;
    }
    case DialogItemKind::Level: return MakeLevel(it.value, parent);
  }
  return nullptr;
}

// Where a caption may grow to: the dialog's edge, or the next item beside it on its row.
int RightEdge(const DialogForm& form, int count, int i) {
  const DialogItem& a = form.items[i];
  int edge = form.width;
  for (int k = 0; k < count; ++k) {
    const DialogItem& b = form.items[k];
    if (k == i || b.kind == DialogItemKind::Frame) continue;
    if (b.x > a.x && b.y < a.y + a.h && a.y < b.y + b.h) edge = std::min(edge, b.x);
  }
  return edge;
}

// Our substitute faces run a little wider than the original ones: a caption that would be cut
// off gets the room up to its right edge, and a smaller size only where that is not enough.
void FitCaption(QWidget* w, int rightEdge) {
  const int room = std::max(w->width(), rightEdge - w->x());
  if (w->sizeHint().width() > w->width()) w->resize(std::min(w->sizeHint().width(), room), w->height());
  QFont f = w->font();
  for (int px = QFontInfo(f).pixelSize(); w->sizeHint().width() > w->width() && px > 6;) {
    f.setPixelSize(--px);
    w->setFont(f);
  }
}

QWidget* Item(int item) { return gDialog && item >= 0 && item < gCount ? gItems[item] : nullptr; }

}  // namespace
}  // namespace platform::qt

namespace platform {
using namespace qt;

bool RunDialog(const DialogForm& form, const DialogHandlers& handlers) {
  if (gDialog) return false;  // one game dialog at a time
  QWidget* owner = MainWindowWidget();
  GameDialog dialog(owner);
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  dialog.setWindowTitle(Utf8(form.caption));
  // The dialog grows with the game's picture: every place, size and font by the same factor.
  const double scale = DialogScale();
  auto S = [scale](int v) { return int(std::lround(v * scale)); };
  dialog.setFixedSize(S(form.width), S(form.height));
  dialog.setFont(ScaledFont(FontFor(Face::Gothic, 9.0f, false, false), scale));  // the game's window face
  dialog.setModal(true);
  gDialog = &dialog;
  gHandlers = handlers;
  gClosedByGame = false;
  gCancelItem = -1;
  gCount = std::clamp(form.count, 0, kMaxDialogItems);
  QWidget* firstFocus = nullptr;
  for (int i = 0; i < gCount; ++i) {
    const DialogItem& it = form.items[i];
    QWidget* w = MakeItem(it, i, &dialog, scale);
    w->setGeometry(S(it.x), S(it.y), S(it.w), S(it.h));
    if (it.kind == DialogItemKind::Level) PlaceLevel(w);
    if (it.kind == DialogItemKind::Label || it.kind == DialogItemKind::Check)
      FitCaption(w, S(RightEdge(form, gCount, i)));
    if (!it.tooltip.empty()) w->setToolTip(Utf8(it.tooltip));
    if (it.kind == DialogItemKind::Frame) w->lower();  // frames stand behind what they hold
    if (it.kind == DialogItemKind::Button && it.isCancel) gCancelItem = i;
    if (it.kind == DialogItemKind::KeyBox && !firstFocus) firstFocus = w;
    gItems[i] = w;
  }
  if (form.placed && owner) {
    // The game places it by its own pixels from the main window's corner: they grow too.
    const QPoint corner = owner->frameGeometry().topLeft();
    dialog.move(corner.x() + S(form.left - corner.x()), corner.y() + S(form.top - corner.y()));
  } else if (form.placed) {
    dialog.move(form.left, form.top);
  } else if (owner) {
    const QRect o = owner->frameGeometry();
    dialog.move(o.x() + (o.width() - S(form.width)) / 2, o.y() + (o.height() - S(form.height)) / 2);
  }
  if (firstFocus) firstFocus->setFocus();
  ExecOver(dialog, owner);
  gDialog = nullptr;
  gCount = 0;
  std::fill(std::begin(gItems), std::end(gItems), nullptr);
  gHandlers = DialogHandlers{};
  return gClosedByGame;
}

void WarningBox(const std::string& text) {
  QWidget* owner = gDialog ? static_cast<QWidget*>(gDialog) : MainWindowWidget();
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Tarvane"), Utf8(text), QMessageBox::Ok, owner);
  box.setFont(ScaledFont(box.font(), DialogScale()));
  ExecOver(box, owner);
}

void CloseDialog() {
  if (!gDialog) return;
  gClosedByGame = true;
  gDialog->done(QDialog::Accepted);
}

void SetDialogText(int item, const std::string& text) {
  if (auto* k = qobject_cast<QLineEdit*>(Item(item))) k->setText(Utf8(text));
  if (auto* l = qobject_cast<QLabel*>(Item(item))) l->setText(Utf8(text));
}

std::string DialogText(int item) {
  auto* k = qobject_cast<QLineEdit*>(Item(item));
  return k ? k->text().toStdString() : std::string();
}

void SetDialogAlert(int item, bool alert) {
  // The red of a warning on the box's own background, so it shows in any style.
  if (auto* k = qobject_cast<QLineEdit*>(Item(item))) k->setStyleSheet(alert ? "color: #c00000; background: #ffe4e4;" : "");
}

// The slider of a level item, nullptr for any other.
QSlider* LevelSlider(int item) {
  QWidget* w = Item(item);
  return w ? w->findChild<QSlider*>() : nullptr;
}

void SetDialogValue(int item, int value) {
  if (auto* c = qobject_cast<QCheckBox*>(Item(item))) c->setChecked(value != 0);
  if (QSlider* s = LevelSlider(item)) s->setValue(std::clamp(value, 0, 100) / kVolumeStep);
}

int DialogValue(int item) {
  if (QSlider* s = LevelSlider(item)) return s->value() * kVolumeStep;
  auto* c = qobject_cast<QCheckBox*>(Item(item));
  return c && c->isChecked() ? 1 : 0;
}

void FocusDialogItem(int item) {
  if (QWidget* w = Item(item)) w->setFocus();
}

int FocusedDialogItem() {
  QWidget* f = gDialog ? gDialog->focusWidget() : nullptr;
  for (int i = 0; f && i < gCount; ++i)
    if (gItems[i] == f) return i;
  return -1;
}

}  // namespace platform
