// The game's two windows: the main window with its menu bar and controls at fixed pixel
// places, and the title window. Picture controls show the pixels of their surfaces; mouse,
// click, scroll and menu input becomes queued game events.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <chrono>
#include <thread>

#include "display/artwork.h"
#include "game/events.h"
#include "platform/qt/qt_frame.h"
#include "platform/qt/qt_internal.h"
#include "platform/qt/qt_present.h"
#include "platform/surface.h"

namespace platform::qt {
namespace {

int gClientW = 0, gClientH = 0;  // the main window's client area below the menu bar

int MouseButton(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

int MouseButtons(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

void SendMouse(EventKind kind, Ctl ctl, const QMouseEvent* e) {
  Event ev{kind};
  ev.ctl = ctl;
  ev.button = kind == EventKind::MouseMove ? MouseButtons(e->buttons()) : MouseButton(e->button());
  const QPoint p = e->position().toPoint();
  ev.x = p.x();
  ev.y = p.y();
  PostEvent(ev);
}

void SendClick(Ctl ctl) {
  Event ev{EventKind::Click};
  ev.ctl = ctl;
  PostEvent(ev);
}

// Mouse input of a control, as events of the game: presses, moves (also with no button
// held) and releases; with clicks, a release over the control after a press on it is a Click.
template <class Base>
class MouseControl : public Base {
 public:
  template <class... A>
  explicit MouseControl(Ctl ctl, bool clicks, A&&... a) : Base(std::forward<A>(a)...), ctl_(ctl), clicks_(clicks) {
    this->setMouseTracking(true);
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override { SendMouse(EventKind::MouseDown, ctl_, e); }
  void mouseMoveEvent(QMouseEvent* e) override { SendMouse(EventKind::MouseMove, ctl_, e); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    SendMouse(EventKind::MouseUp, ctl_, e);
    if (clicks_ && e->button() == Qt::LeftButton && this->rect().contains(e->position().toPoint()))
      SendClick(ctl_);
  }

 private:
  Ctl ctl_;
  bool clicks_;
};

// A picture control: shows its surface's current pixels.
class SurfaceView : public QWidget {
 public:
  SurfaceView(Surf s, QWidget* parent) : QWidget(parent), surf_(s) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  // True while the whole control last painted exactly the surface's present pixels: a refresh
  // then has nothing to show. The game refreshes some pictures on every pass of its loop
  // whether they changed or not, and a repaint of the window costs far more than this check.
  bool ShowsSurface() const {
    const Surface& f = GetSurface(surf_);
    return shownWhole_ && shownW_ == f.w && shownH_ == f.h && shownSize_ == size() && shown_ == f.px;
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    Surface& f = GetSurface(surf_);
    QPainter p(this);
    const QRect all = rect();
    shownWhole_ = (QRegion(all) - e->region()).isEmpty();
    if (shownWhole_) {
      shown_ = f.px;
      shownW_ = f.w, shownH_ = f.h, shownSize_ = size();
    }
    if (f.w > 0 && f.h > 0) {
      const QImage image(reinterpret_cast<const uchar*>(f.px.data()), f.w, f.h, f.w * 4,
                         QImage::Format_RGB32);
      const QRect r = e->rect() & QRect(0, 0, f.w, f.h);
      if (!r.isEmpty()) p.drawImage(r.topLeft(), image, r);
    }
    // Whatever the surface does not cover (a maximised window) shows the window colour.
    const QRegion rest = QRegion(e->rect() & all) - QRegion(0, 0, f.w, f.h);
    for (const QRect& r : rest) p.fillRect(r, palette().color(QPalette::Window));
  }

 private:
  Surf surf_;
  // What the last paint of the whole control showed (the last paint of only a part leaves it
  // unknown).
  bool shownWhole_ = false;
  std::vector<uint32_t> shown_;
  int shownW_ = 0, shownH_ = 0;
  QSize shownSize_;
};

using EventView = MouseControl<SurfaceView>;

// The cursor frame over the map view: a 1-pixel border in its colour, see-through inside and
// for the mouse.
class ShapeFrame : public QWidget {
 public:
  explicit ShapeFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  void SetRings(const std::vector<uint32_t>& rings) {
    rings_ = rings;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < int(rings_.size()); ++i) {
      p.setPen(QColor::fromRgb(rings_[size_t(i)] & 0xFFFFFF));
      p.drawRect(i, i, width() - 1 - 2 * i, height() - 1 - 2 * i);
    }
  }

 private:
  std::vector<uint32_t> rings_ = {0xFF0000};
};

using GameLabel = MouseControl<QLabel>;

class MainWindow : public QMainWindow {
 protected:
  void closeEvent(QCloseEvent* e) override {
    // The game decides: its unload handler closes the music and ends the program.
    e->ignore();
    Event ev{EventKind::Close};
    ev.ctl = Ctl::MainWindow;
    PostEvent(ev);
  }
};

// The title window shows its stage: the title surface with its labels.
class TitleWindow : public Presenter {
 public:
  explicit TitleWindow(QWidget* stage) : Presenter(stage, nullptr) {}

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    Event ev{EventKind::Close};
    ev.ctl = Ctl::TitleWindow;
    PostEvent(ev);
  }
};

// ---- The windows and their controls ---------------------------------------------------------
MainWindow* gMain = nullptr;
Presenter* gMainPicture = nullptr;  // the main window's client area on the screen
EventView* gForm = nullptr;
TitleWindow* gTitle = nullptr;
ShapeFrame* gShape = nullptr;
QMenu* gGameMenu = nullptr;
QWidget* gCtl[size_t(Ctl::Count)] = {};
QWidget* gView[size_t(Surf::Count)] = {};
QAction* gMenu[size_t(Menu::Count)] = {};
bool gChecked[size_t(Menu::Count)] = {};
std::string gCaption[size_t(Ctl::Count)];
std::string gWindowCaption;
bool gGameSetsScroll = false;  // a value change made by the game itself, not by the player

void SendMenu(Menu m) {
  // Qt ticks a checkable entry on its own; the tick is the game's to set.
  if (QAction* a = gMenu[size_t(m)]; a && a->isCheckable()) a->setChecked(gChecked[size_t(m)]);
  Event ev{EventKind::MenuCommand};
  ev.menu = m;
  PostEvent(ev);
}

// The key a menu entry binds, by its virtual-key code: F1..F16 by number; letters and digits
// have the same codes in both.
QKeySequence MenuKey(int vk) { return QKeySequence(vk >= 112 && vk <= 127 ? Qt::Key_F1 + (vk - 112) : vk); }

bool OpensMenu(const std::vector<MenuItem>& rows, Menu m) {
  return std::any_of(rows.begin(), rows.end(), [m](const MenuItem& r) { return r.parent == m; });
}

void BuildMenus(QMenuBar* bar, const std::vector<MenuItem>& rows) {
  QMenu* menus[size_t(Menu::Count)] = {};
  for (const MenuItem& m : rows) {
    const bool onBar = size_t(m.parent) >= size_t(Menu::Count);
    QMenu* parent = onBar ? nullptr : menus[size_t(m.parent)];
    if (!onBar && !parent) continue;  // a parent named before it is described
    if (size_t(m.id) >= size_t(Menu::Count)) {
      if (parent) parent->addSeparator();
      continue;
    }
    // The game names each entry in Japanese; it is shown in the player's language, and again
    // in the other at a switch.
    QAction* a = nullptr;
    if (OpensMenu(rows, m.id)) {
      QMenu* menu = onBar ? bar->addMenu(QString()) : parent->addMenu(QString());
      menus[size_t(m.id)] = menu;
      a = menu->menuAction();
      CaptionAction(a, m.caption);
      if (m.id == Menu::Mview) AddViewEntries(menu);  // the platform's own entries first
    } else {
      a = onBar ? bar->addAction(QString()) : parent->addAction(QString());
      CaptionAction(a, m.caption);
      if (m.shortcut) {
        a->setShortcut(MenuKey(m.shortcut));
        a->setShortcutContext(Qt::WindowShortcut);
      }
      a->setCheckable(m.checkable);
      a->setChecked(m.checked);
      const Menu id = m.id;
      QObject::connect(a, &QAction::triggered, a, [id] { SendMenu(id); });
    }
    a->setEnabled(m.enabled);
    a->setVisible(m.visible);
    gMenu[size_t(m.id)] = a;
    gChecked[size_t(m.id)] = m.checked;
  }
  gGameMenu = menus[size_t(Menu::Mgame)];
}

QFont gLabelFont[size_t(Ctl::Count)];  // the size each label asks for

// Sets a label's text in its own font, a little smaller only where our substitute face is
// wider than the original one and the text would be cut off at the label's edge.
void FitLabel(Ctl ctl, QLabel* l, const QString& text) {
  QFont f = gLabelFont[size_t(ctl)];
  while (f.pixelSize() > 6 && QFontMetrics(f).horizontalAdvance(text) > l->width())
    f.setPixelSize(f.pixelSize() - 1);
  l->setFont(f);
  l->setText(text);
}

Qt::Alignment AlignmentOf(Align a) {
  switch (a) {
    case Align::Centre: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Left: break;
  }
  return Qt::AlignLeft;
}

QLabel* MakeLabel(const ControlItem& c, QWidget* parent) {
  auto* l = new GameLabel(c.ctl, true, QString(), parent);
  l->setTextFormat(Qt::PlainText);
  gLabelFont[size_t(c.ctl)] = FontFor(c.face, c.points, c.bold, false);
  l->setGeometry(c.x, c.y, c.w, c.h);
  FitLabel(c.ctl, l, QString::fromUtf8(Translate(c.caption.c_str())));
  l->setAlignment(AlignmentOf(c.align) | Qt::AlignTop);
  l->setFocusPolicy(Qt::NoFocus);
  return l;
}

QScrollBar* MakeScrollBar(const ControlItem& c, QWidget* parent) {
  auto* bar = new QScrollBar(c.w > c.h ? Qt::Horizontal : Qt::Vertical, parent);
  bar->setRange(0, c.max);
  bar->setSingleStep(1);
  bar->setPageStep(c.pageStep);
  bar->setFocusPolicy(Qt::NoFocus);
  const Ctl ctl = c.ctl;
  QObject::connect(bar, &QScrollBar::valueChanged, bar, [ctl](int v) {
    if (gGameSetsScroll) return;
    Event ev{EventKind::ScrollChange};
    ev.ctl = ctl;
    ev.value = v;
    PostEvent(ev);
  });
  return bar;
}

QWidget* MakeControl(const ControlItem& c, QWidget* parent) {
  switch (c.kind) {
    case ControlKind::Picture: {
      QWidget* v = c.mouse ? new EventView(c.ctl, false, c.surf, parent)
                           : static_cast<QWidget*>(new SurfaceView(c.surf, parent));
      if (size_t(c.surf) < size_t(Surf::Count)) gView[size_t(c.surf)] = v;
      return v;
    }
    case ControlKind::Label: return MakeLabel(c, parent);
    case ControlKind::Frame: {
      auto* frame = new FrameBox(QString::fromUtf8(Translate(c.caption.c_str())), parent);
      frame->setFont(FontFor(c.face, c.points, c.bold, false));
      return frame;
    }
    case ControlKind::ScrollBar: return MakeScrollBar(c, parent);
    case ControlKind::CursorFrame: return gShape = new ShapeFrame(parent);
  }
  return nullptr;
}

// A window's stage: its own surface, at its 1x size, with the controls of the description on
// it (each in the control it names, which comes before it).
EventView* BuildStage(Ctl window, const WindowForm& form, QWidget* parent) {
  auto* stage = new EventView(window, form.clicks, form.surf, parent);
  stage->resize(form.width, form.height);
  if (size_t(form.surf) < size_t(Surf::Count)) gView[size_t(form.surf)] = stage;
  for (const ControlItem& c : form.controls) {
    if (size_t(c.ctl) >= size_t(Ctl::Count) || gCtl[size_t(c.ctl)]) continue;
    QWidget* in = size_t(c.parent) < size_t(Ctl::Count) ? gCtl[size_t(c.parent)] : stage;
    if (!in) continue;
    QWidget* w = MakeControl(c, in);
    if (!w) continue;
    w->setGeometry(c.x, c.y, c.w, c.h);
    w->setVisible(c.visible);
    gCtl[size_t(c.ctl)] = w;
    gCaption[size_t(c.ctl)] = Translate(c.caption.c_str());
  }
  return stage;
}

void BuildMainWindow(const WindowForm& form, const std::vector<MenuItem>& menus) {
  gMain = new MainWindow;
  gMain->setWindowTitle(QString::fromStdString(form.caption));
  BuildMenus(gMain->menuBar(), menus);
  gClientW = form.width;
  gClientH = form.height;

  // The client area's controls stand on a stage of their own 1x size, which the main window
  // presents at the player's scale; a narrow screen's larger window keeps them top-left.
  auto* client = new MouseControl<QWidget>(Ctl::MainWindow, false, nullptr);
  client->setFixedSize(form.width, form.height);
  client->setAutoFillBackground(true);
  gForm = BuildStage(Ctl::MainWindow, form, client);
  gForm->setFocusPolicy(Qt::StrongFocus);
  gCtl[size_t(Ctl::MainWindow)] = gMain;

  gMainPicture = new Presenter(client, gMain);
  gMainPicture->setMinimumSize(gMainPicture->LogicalPictureSize());
  gMain->setCentralWidget(gMainPicture);
  gMain->setFixedSize(gMain->sizeHint());
}

void BuildTitleWindow(const WindowForm& form) {
  QWidget* stage = BuildStage(Ctl::TitleWindow, form, nullptr);
  stage->setFixedSize(form.width, form.height);
  gTitle = new TitleWindow(stage);
  gTitle->setWindowTitle(QString::fromStdString(form.caption));
  gTitle->setFixedSize(gTitle->LogicalPictureSize());
  gCtl[size_t(Ctl::TitleWindow)] = gTitle;
}

// Lets the window system map a window that was just shown, so that what the game draws next
// reaches the screen even if a plain sleep follows. Input stays queued for the game.
void WaitUntilExposed(QWidget* w) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 2000) {  // a loaded machine can take a while to map it
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (w->windowHandle() && w->windowHandle()->isExposed()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// A hint where the compositor places windows itself (Wayland).
void Centre(QWidget* w) { w->move(CentredPlace(w)); }

// Shows a game window at the player's scale, centred, or on the whole screen.
void ShowCentred(QWidget* w) {
  if (FitToView(w)) {
    w->showFullScreen();
  } else {
    Centre(w);
    w->show();
  }
  w->raise();
  w->activateWindow();
  WaitUntilExposed(w);
}

QWidget* Control(Ctl c) { return size_t(c) < size_t(Ctl::Count) ? gCtl[size_t(c)] : nullptr; }

QAction* MenuAction(Menu m) { return size_t(m) < size_t(Menu::Count) ? gMenu[size_t(m)] : nullptr; }

// The window that presents a stage control.
Presenter* PresenterOf(const QWidget* w) {
  const QWidget* stage = w ? w->window() : nullptr;
  if (gMainPicture && stage == gMainPicture->Stage()) return gMainPicture;
  if (gTitle && stage == gTitle->Stage()) return gTitle;
  return nullptr;
}

}  // namespace

Presenter* WindowPicture(QWidget* window) {
  if (window && window == gMain) return gMainPicture;
  if (window && window == gTitle) return gTitle;
  return nullptr;
}

void RefitWindows() {
  for (QWidget* w : {static_cast<QWidget*>(gMain), static_cast<QWidget*>(gTitle)}) {
    if (!w->isVisible()) continue;
    const bool wasFull = w->isFullScreen();
    if (FitToView(w)) {
      if (!wasFull) w->showFullScreen();
      continue;
    }
    if (wasFull) w->showNormal();
    Centre(w);
  }
  if (gMain->isVisible()) gMainPicture->setFocus();
}

Ctl GameWindowOf(const QWidget* w) {
  const QWidget* top = w ? w->window() : nullptr;
  if (top && top == gMain) return Ctl::MainWindow;
  if (top && top == gTitle) return Ctl::TitleWindow;
  return Ctl::Count;
}

int ExecOver(QDialog& modal, QWidget* owner) {
  const int result = modal.exec();
  if (owner && owner->isVisible()) owner->activateWindow();
  return result;
}

bool GameWindowFocused() {
  const QWindow* f = QGuiApplication::focusWindow();
  return f && ((gMain && f == gMain->windowHandle()) || (gTitle && f == gTitle->windowHandle()));
}

}  // namespace platform::qt

namespace platform {
using namespace qt;

void CreateWindows(const WindowsForm& form) {
  if (gMain) return;  // built once
  // The main window's own surface starts in the window colour, like an empty form.
  SetBackColor(Surf::Form, WindowBackgroundColor());
  Clear(Surf::Form);
  const QImage icon(reinterpret_cast<const uchar*>(kWindowIcon), 32, 32, 32 * 4, QImage::Format_RGB32);
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
  BuildMainWindow(form.main, form.menus);
  BuildTitleWindow(form.title);
  InstallKeyboard();
  InstallGamepads();
}

void Refresh(Surf s) {
  QWidget* v = size_t(s) < size_t(Surf::Count) ? gView[size_t(s)] : nullptr;
  Presenter* p = PresenterOf(v);
  if (!v || !p || !v->isVisible()) return;
  if (const auto* view = dynamic_cast<const SurfaceView*>(v); view && view->ShowsSurface()) return;
  p->StageChanged(v);
  p->PresentNow();
}

void ShowControl(Ctl c, bool visible) {
  if (c == Ctl::MainWindow) {
    if (!visible) gMain->hide();
    else if (!gMain->isVisible()) ShowMainWindow(ScreenWidth() <= 800);
    return;
  }
  if (c == Ctl::TitleWindow) {
    if (!visible) gTitle->hide();
    else if (!gTitle->isVisible()) ShowCentred(gTitle);
    return;
  }
  if (QWidget* w = Control(c)) w->setVisible(visible);
}

bool IsControlVisible(Ctl c) {
  QWidget* w = Control(c);
  if (!w) return false;
  return w->isWindow() ? w->isVisible() : !w->isHidden();
}

void MoveControl(Ctl c, int left, int top, int width, int height) {
  QWidget* w = Control(c);
  if (!w) return;
  if (w->isWindow()) {  // the windows keep their size; only their place changes
    w->move(left, top);
    return;
  }
  w->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
  if (auto* l = qobject_cast<QLabel*>(w)) FitLabel(c, l, l->text());
  for (size_t s = 0; s < size_t(Surf::Count); ++s)
    if (gView[s] == w) ResizeSurface(Surf(s), width, height);
}

void SetCaption(Ctl c, const std::string& text) {
  if (c == Ctl::MainWindow) {
    SetWindowCaption(text);
    return;
  }
  QWidget* w = Control(c);
  if (!w || gCaption[size_t(c)] == text) return;
  gCaption[size_t(c)] = text;
  const QString t = QString::fromUtf8(text.data(), qsizetype(text.size()));
  if (auto* l = qobject_cast<QLabel*>(w)) FitLabel(c, l, t);
  else if (c == Ctl::Frame1) static_cast<FrameBox*>(w)->SetTitle(t);
  else if (w->isWindow()) w->setWindowTitle(t);
}

std::string Caption(Ctl c) {
  if (c == Ctl::MainWindow) return gWindowCaption;
  return size_t(c) < size_t(Ctl::Count) ? gCaption[size_t(c)] : std::string();
}

void SetLabelColor(Ctl c, uint32_t rgb) {
  auto* l = qobject_cast<QLabel*>(Control(c));
  if (!l) return;
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, QColor::fromRgb(rgb & 0xFFFFFF));
  l->setPalette(p);
}

void SetScrollValue(Ctl c, int value) {
  auto* bar = qobject_cast<QScrollBar*>(Control(c));
  if (!bar) return;
  const int v = std::clamp(value, bar->minimum(), bar->maximum());
  if (bar->value() == v) return;
  gGameSetsScroll = true;
  bar->setValue(v);
  gGameSetsScroll = false;
  // A change made by the game raises the change event at once, as the player's would later.
  Event e{EventKind::ScrollChange};
  e.ctl = c;
  e.value = v;
  DispatchEvent(e);
}

int ScrollValue(Ctl c) {
  auto* bar = qobject_cast<QScrollBar*>(Control(c));
  return bar ? bar->value() : 0;
}

void SetShapeRings(const std::vector<uint32_t>& rings) { gShape->SetRings(rings); }

uint32_t WindowBackgroundColor() {
  return QApplication::palette().color(QPalette::Window).rgb() & 0xFFFFFF;
}

void SetWindowCaption(const std::string& text) {
  if (text == gWindowCaption) return;
  gWindowCaption = text;
  gMain->setWindowTitle(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

std::string WindowCaption() { return gWindowCaption; }

void ShowMainWindow(bool maximised) {
  if (!maximised || FullScreenView()) {
    ShowCentred(gMain);
  } else {
    // A narrow screen: the window fills it, the controls stay at their places top-left.
    gMain->setMinimumSize(0, 0);
    gMain->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Also where no window manager maximises it.
    gMain->setGeometry(ScreenOf(gMain)->availableGeometry());
    gMain->showMaximized();
    gMain->raise();
    gMain->activateWindow();
    WaitUntilExposed(gMain);
  }
  gMainPicture->setFocus();
}

int ScreenWidth() { return ScreenOf(gMain)->geometry().width(); }

void WindowPosition(int& left, int& top) {
  const QPoint p = gMain->frameGeometry().topLeft();
  left = p.x();
  top = p.y();
}

void MapViewPosition(int& left, int& top) {
  QWidget* view = Control(Ctl::Picture1);
  const QPoint p = view ? gMainPicture->StageToGlobal(view->mapTo(gMainPicture->Stage(), QPoint(0, 0)))
                        : QPoint(0, 0);
  left = p.x();
  top = p.y();
}

void SetPointerPosition(int screenX, int screenY) {
  // Wayland lets no program move the pointer: the command that asked does the rest of its work.
  if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) return;
  // The game places the pointer by its own pixels from a place on the screen it was told; at
  // another scale they count from the client area's corner, scaled like the picture.
  const QPoint corner = gMainPicture->StageToGlobal(QPoint(0, 0));
  const QPoint far = gMainPicture->StageToGlobal(QPoint(gClientW, gClientH));
  const double sx = double(far.x() - corner.x()) / gClientW, sy = double(far.y() - corner.y()) / gClientH;
  QCursor::setPos(corner.x() + int(std::lround((screenX - corner.x()) * sx)),
                  corner.y() + int(std::lround((screenY - corner.y()) * sy)));
}

void EnableMenu(Menu m, bool enabled) {
  if (QAction* a = MenuAction(m)) a->setEnabled(enabled);
}

bool IsMenuEnabled(Menu m) {
  QAction* a = MenuAction(m);
  return a && a->isEnabled();
}

void CheckMenu(Menu m, bool checked) {
  QAction* a = MenuAction(m);
  if (!a) return;
  gChecked[size_t(m)] = checked;
  a->setCheckable(true);
  a->setChecked(checked);
}

bool IsMenuChecked(Menu m) { return size_t(m) < size_t(Menu::Count) && gChecked[size_t(m)]; }

void PopupGameMenu() {
  if (gGameMenu) gGameMenu->exec(QCursor::pos());
}

void MessageBox(const std::string& text) {
  QWidget* owner = gMain->isVisible() ? static_cast<QWidget*>(gMain)
                   : gTitle->isVisible() ? static_cast<QWidget*>(gTitle) : nullptr;
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tarvane"),
                  QString::fromUtf8(text.data(), qsizetype(text.size())), QMessageBox::Ok, owner);
  box.setFont(ScaledFont(box.font(), DialogScale()));
  ExecOver(box, owner);
}

}  // namespace platform
