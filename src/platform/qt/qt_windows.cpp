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

constexpr int kClientW = 791, kClientH = 543;  // main window below the menu bar
constexpr int kTitleW = 400, kTitleH = 300;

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
  void SetColor(uint32_t rgb) {
    color_ = QColor::fromRgb(rgb & 0xFFFFFF);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(color_);
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, width() - 1, height() - 1);
  }

 private:
  QColor color_ = QColor(255, 0, 0);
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

struct LabelPlace {
  Ctl ctl;
  const char* caption;
  int x, y, w, h;
  Qt::Alignment align;
};

// The terrain frame's labels, at their places inside the frame.
constexpr LabelPlace kFrameLabels[] = {
    {Ctl::Label3, "座標 横 -", 16, 16, 53, 14, Qt::AlignLeft},
    {Ctl::Label5, "", 64, 16, 17, 14, Qt::AlignRight},
    {Ctl::Label4, "縦 -", 88, 16, 27, 14, Qt::AlignLeft},
    {Ctl::Label6, "", 112, 16, 19, 14, Qt::AlignHCenter},
    {Ctl::Label1, "", 16, 32, 49, 14, Qt::AlignHCenter},
    {Ctl::Label2, "必要移動力", 88, 40, 62, 14, Qt::AlignLeft},
    {Ctl::Label7, "", 80, 56, 83, 14, Qt::AlignHCenter},
    {Ctl::Label8, "地形効果", 96, 80, 54, 14, Qt::AlignLeft},
    {Ctl::Label10, "", 104, 96, 22, 14, Qt::AlignRight},
    {Ctl::Label9, "%", 128, 96, 14, 14, Qt::AlignLeft},
};

struct TitleLabelPlace {
  Ctl ctl;
  const char* caption;
  float points;
  int x, y, w, h;
  bool visible;
};

// The title window's transparent text labels, bold Mincho.
constexpr TitleLabelPlace kTitleLabels[] = {
    {Ctl::TitleLabel1, "WAR Tarvane", 48.0f, 24, 48, 345, 73, true},
    {Ctl::TitleLabel2_0, "最初から", 20.25f, 112, 152, 161, 33, true},
    {Ctl::TitleLabel2_1, "続きから", 20.25f, 112, 200, 161, 33, true},
    {Ctl::TitleLabel2_2, "ゲームの説明", 18.0f, 112, 248, 161, 33, true},
    {Ctl::TitleLabel2_3, "終了", 18.0f, 328, 264, 65, 25, true},
    {Ctl::TitleLabel3_0, "EASY", 27.75f, 112, 104, 169, 41, false},
    {Ctl::TitleLabel3_1, "NORMAL", 27.75f, 112, 152, 169, 41, false},
};

struct MenuEntry {
  Menu menu;       // Menu::Count for a separator
  Menu parent;     // Menu::Count for an item on the bar itself
  const char* caption;
  int shortcut;    // a Qt key, 0 for none
  bool checkable;
};

// The menu bar, in display order.
constexpr MenuEntry kMenus[] = {
    {Menu::Mgame, Menu::Count, "ゲーム(&G)", 0, false},
    {Menu::Msave, Menu::Mgame, "セーブ(F2)", 0, false},
    {Menu::Mreturn, Menu::Mgame, "少し前(F3)", 0, false},
    {Menu::Mload, Menu::Mgame, "ロード (F4)", 0, false},
    {Menu::Count, Menu::Mgame, "-", 0, false},
    {Menu::Mzen, Menu::Mgame, "全体マップ(F5)", 0, false},
    {Menu::Count, Menu::Mgame, "-", 0, false},
    {Menu::Mquit, Menu::Mgame, "終了(&X)", 0, false},
    {Menu::Msaveb, Menu::Count, "セーブ番号(&B)", 0, false},
    {Menu::Msb1, Menu::Msaveb, "1番", 0, true},
    {Menu::Msb2, Menu::Msaveb, "2番", 0, true},
    {Menu::Msb3, Menu::Msaveb, "3番", 0, true},
    {Menu::Msb4, Menu::Msaveb, "4番", 0, true},
    {Menu::Mset, Menu::Count, "設定(&S)", 0, false},
    // The view menu opens with the platform's scale and full-screen entries; the game's own
    // entries follow as rows here, e.g. {Menu::Mxxx, Menu::Mview, "名前(F9)", Qt::Key_F9, true}.
    {Menu::Mview, Menu::Count, "表示(&V)", 0, false},
    {Menu::Mthreat, Menu::Mview, "敵の攻撃範囲(F9)", 0, true},  // F9 is read by the main loop
    {Menu::Mh, Menu::Count, "ヘルプ(&H)", 0, false},
    {Menu::Mhelp, Menu::Mh, "ヘルプ", Qt::Key_F1, false},
    {Menu::Count, Menu::Mh, "-", 0, false},
    {Menu::Mver, Menu::Mh, "バージョン情報(&A)", 0, false},
    {Menu::Md, Menu::Count, "デバック", 0, false},
    {Menu::Mseiatu, Menu::Md, "この章を制圧", Qt::Key_F6, false},
    {Menu::Msave2, Menu::Md, "セーブテスト用", Qt::Key_F7, false},
    {Menu::Mretry, Menu::Md, "味方再行動", Qt::Key_F8, false},
    {Menu::Mgameo, Menu::Md, "ゲームオーバー", 0, false},
    {Menu::Mgamec, Menu::Md, "ゲームクリア", 0, false},
};

bool IsTopLevelMenu(Menu m) {
  return m == Menu::Mgame || m == Menu::Msaveb || m == Menu::Mh || m == Menu::Md || m == Menu::Mview;
}

void SendMenu(Menu m) {
  // Qt ticks a checkable entry on its own; the tick is the game's to set.
  if (QAction* a = gMenu[size_t(m)]; a && a->isCheckable()) a->setChecked(gChecked[size_t(m)]);
  Event ev{EventKind::MenuCommand};
  ev.menu = m;
  PostEvent(ev);
}

void BuildMenus(QMenuBar* bar) {
  QMenu* menus[size_t(Menu::Count)] = {};
  for (const MenuEntry& m : kMenus) {
    const QString caption = QString::fromUtf8(m.caption);
    if (m.parent == Menu::Count && IsTopLevelMenu(m.menu)) {
      QMenu* menu = bar->addMenu(caption);
      menus[size_t(m.menu)] = menu;
      gMenu[size_t(m.menu)] = menu->menuAction();
      if (m.menu == Menu::Mview) AddViewEntries(menu);
      continue;
    }
    if (m.menu == Menu::Count) {
      menus[size_t(m.parent)]->addSeparator();
      continue;
    }
    QAction* a = m.parent == Menu::Count ? bar->addAction(caption)
                                         : menus[size_t(m.parent)]->addAction(caption);
    if (m.shortcut) {
      a->setShortcut(QKeySequence(m.shortcut));
      a->setShortcutContext(Qt::WindowShortcut);
    }
    a->setCheckable(m.checkable);
    const Menu id = m.menu;
    QObject::connect(a, &QAction::triggered, a, [id] { SendMenu(id); });
    gMenu[size_t(m.menu)] = a;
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

QLabel* MakeLabel(Ctl ctl, const char* caption, QWidget* parent, const QRect& place,
                  Qt::Alignment align, const QFont& font, bool visible) {
  auto* l = new GameLabel(ctl, true, QString(), parent);
  l->setTextFormat(Qt::PlainText);
  gLabelFont[size_t(ctl)] = font;
  l->setGeometry(place);
  FitLabel(ctl, l, QString::fromUtf8(caption));
  l->setAlignment(align | Qt::AlignTop);
  l->setFocusPolicy(Qt::NoFocus);
  l->setVisible(visible);
  gCtl[size_t(ctl)] = l;
  gCaption[size_t(ctl)] = caption;
  return l;
}

QScrollBar* MakeScrollBar(Ctl ctl, Qt::Orientation o, int max, const QRect& place, QWidget* parent) {
  auto* bar = new QScrollBar(o, parent);
  bar->setRange(0, max);
  bar->setSingleStep(1);
  bar->setPageStep(4);
  bar->setGeometry(place);
  bar->setFocusPolicy(Qt::NoFocus);
  QObject::connect(bar, &QScrollBar::valueChanged, bar, [ctl](int v) {
    if (gGameSetsScroll) return;
    Event ev{EventKind::ScrollChange};
    ev.ctl = ctl;
    ev.value = v;
    PostEvent(ev);
  });
  gCtl[size_t(ctl)] = bar;
  return bar;
}

QWidget* MakeView(Surf s, Ctl ctl, QWidget* parent, const QRect& place, bool visible) {
  QWidget* v = ctl == Ctl::Picture1 ? new EventView(Ctl::Picture1, false, s, parent)
                                    : static_cast<QWidget*>(new SurfaceView(s, parent));
  v->setGeometry(place);
  v->setVisible(visible);
  gView[size_t(s)] = v;
  gCtl[size_t(ctl)] = v;
  return v;
}

void BuildMainWindow() {
  gMain = new MainWindow;
  gMain->setWindowTitle(QStringLiteral("Tarvane"));
  BuildMenus(gMain->menuBar());

  // The client area's controls stand on a stage of their own 1x size, which the main window
  // presents at the player's scale; a narrow screen's larger window keeps them top-left.
  auto* client = new MouseControl<QWidget>(Ctl::MainWindow, false, nullptr);
  client->setFixedSize(kClientW, kClientH);
  client->setAutoFillBackground(true);
  gForm = new EventView(Ctl::MainWindow, false, Surf::Form, client);
  gForm->setGeometry(0, 0, kClientW, kClientH);
  gForm->setFocusPolicy(Qt::StrongFocus);
  gView[size_t(Surf::Form)] = gForm;
  gCtl[size_t(Ctl::MainWindow)] = gMain;

  const QFont gothic9 = FontFor(Face::Gothic, 9.0f, false, false);
  QWidget* pic1 = MakeView(Surf::Picture1, Ctl::Picture1, gForm, {0, 0, 576, 512}, true);
  gShape = new ShapeFrame(pic1);
  gShape->setGeometry(0, 0, 32, 32);
  gCtl[size_t(Ctl::Shape1)] = gShape;
  MakeScrollBar(Ctl::HScroll1, Qt::Horizontal, 30, {0, 512, 577, 16}, gForm);
  MakeScrollBar(Ctl::VScroll1, Qt::Vertical, 32, {576, 0, 16, 513}, gForm);

  // The terrain frame, the side windows and the colour label wait hidden until the main
  // window's start shows them.
  auto* frame = new FrameBox(QStringLiteral("地形情報"), gForm);
  frame->setFont(gothic9);
  frame->setGeometry(600, 0, 177, 121);
  frame->hide();
  gCtl[size_t(Ctl::Frame1)] = frame;
  gCaption[size_t(Ctl::Frame1)] = "地形情報";
  MakeView(Surf::Picture3, Ctl::Picture3, frame, {8, 48, 68, 68}, true);
  for (const LabelPlace& l : kFrameLabels)
    MakeLabel(l.ctl, l.caption, frame, {l.x, l.y, l.w, l.h}, l.align, gothic9, true);
  MakeLabel(Ctl::Label11, "情　報", gForm, {672, 128, 37, 14}, Qt::AlignLeft, gothic9, false);
  MakeView(Surf::Picture5, Ctl::Picture5, gForm, {600, 144, 179, 189}, false);
  MakeView(Surf::Picture6, Ctl::Picture6, gForm, {600, 336, 179, 184}, false);

  gMainPicture = new Presenter(client, gMain);
  gMainPicture->setMinimumSize(gMainPicture->LogicalPictureSize());
  gMain->setCentralWidget(gMainPicture);
  gMain->setFixedSize(gMain->sizeHint());
}

void BuildTitleWindow() {
  auto* stage = new EventView(Ctl::TitleWindow, true, Surf::Title, nullptr);
  stage->setFixedSize(kTitleW, kTitleH);
  for (const TitleLabelPlace& l : kTitleLabels)
    MakeLabel(l.ctl, l.caption, stage, {l.x, l.y, l.w, l.h}, Qt::AlignLeft,
              FontFor(Face::Mincho, l.points, true, false), l.visible);
  gTitle = new TitleWindow(stage);
  gTitle->setWindowTitle(QStringLiteral("Tarvane"));
  gTitle->setFixedSize(gTitle->LogicalPictureSize());
  gView[size_t(Surf::Title)] = stage;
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

void Centre(QWidget* w) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QSize size = w->frameGeometry().size();
  w->move(screen.x() + (screen.width() - size.width()) / 2,
          screen.y() + (screen.height() - size.height()) / 2);
}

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

void CreateWindows() {
  // The main window's own surface starts in the window colour, like an empty form.
  SetBackColor(Surf::Form, WindowBackgroundColor());
  Clear(Surf::Form);
  const QImage icon(reinterpret_cast<const uchar*>(kWindowIcon), 32, 32, 32 * 4, QImage::Format_RGB32);
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
  BuildMainWindow();
  BuildTitleWindow();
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

void SetShapeColor(uint32_t rgb) { gShape->SetColor(rgb); }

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
    gMain->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    gMain->showMaximized();
    gMain->raise();
    gMain->activateWindow();
    WaitUntilExposed(gMain);
  }
  gMainPicture->setFocus();
}

int ScreenWidth() { return QGuiApplication::primaryScreen()->geometry().width(); }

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
  // The game places the pointer by its own pixels from a place on the screen it was told; at
  // another scale they count from the client area's corner, scaled like the picture.
  const QPoint corner = gMainPicture->StageToGlobal(QPoint(0, 0));
  const QPoint far = gMainPicture->StageToGlobal(QPoint(kClientW, kClientH));
  const double sx = double(far.x() - corner.x()) / kClientW, sy = double(far.y() - corner.y()) / kClientH;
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

void PopupGameMenu() { gGameMenu->exec(QCursor::pos()); }

void MessageBox(const std::string& text) {
  QWidget* owner = gMain->isVisible() ? static_cast<QWidget*>(gMain)
                   : gTitle->isVisible() ? static_cast<QWidget*>(gTitle) : nullptr;
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tarvane"),
                  QString::fromUtf8(text.data(), qsizetype(text.size())), QMessageBox::Ok, owner);
  box.setFont(ScaledFont(box.font(), DialogScale()));
  ExecOver(box, owner);
}

}  // namespace platform
