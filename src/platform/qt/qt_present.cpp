// Presenting a game window's stage at any scale: see qt_present.h.
#include "platform/qt/qt_present.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include <cstddef>

namespace platform::qt {
namespace {

PixelRect ToPixelRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

void WatchTree(QWidget* w, QObject* filter) {
  w->installEventFilter(filter);
  for (QWidget* c : w->findChildren<QWidget*>()) c->installEventFilter(filter);
}

}  // namespace

Presenter::Presenter(QWidget* stage, QWidget* parent) : QWidget(parent), stage_(stage) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  stage1x_ = QImage(stage_->size(), QImage::Format_RGB32);
  stage1x_.fill(Qt::black);
  // The stage counts as shown, so its controls paint and take input as usual, but the window
  // system never maps it; what it paints is caught here and rendered for the presenter.
  stage_->setAttribute(Qt::WA_DontShowOnScreen);
  WatchTree(stage_, this);
  stage_->show();
  SetScale(1, 1, false);
}

Presenter::~Presenter() { delete stage_; }

void Presenter::SetScale(int num, int den, bool centred) {
  if (num != num_ || den != den_) {
    num_ = num;
    den_ = den;
    scaler_ = std::make_unique<SharpScaler>(stage_->width(), stage_->height(), num, den);
    picture_ = QSize(scaler_->OutWidth(), scaler_->OutHeight());
    out_ = QImage();
    dirty_ = QRegion(stage_->rect());
  }
  centred_ = centred;
  update();
}

QSize Presenter::LogicalPictureSize() const {
  const qreal dpr = devicePixelRatioF();
  return QSize(int(std::ceil(picture_.width() / dpr)), int(std::ceil(picture_.height() / dpr)));
}

QPoint Presenter::Origin() const {
  if (!centred_) return {};
  const qreal dpr = devicePixelRatioF();
  return QPoint((qRound(width() * dpr) - picture_.width()) / 2,
                (qRound(height() * dpr) - picture_.height()) / 2);
}

QRect Presenter::LogicalRectOf(const QRect& out) const {
  const qreal dpr = devicePixelRatioF();
  const QRectF device(out.translated(Origin()));
  return QRectF(device.topLeft() / dpr, device.size() / dpr).toAlignedRect();
}

void Presenter::Dirty(const QRegion& stageRegion) {
  const QRegion r = stageRegion & stage_->rect();
  if (r.isEmpty()) return;
  dirty_ += r;
  for (const QRect& s : r) {
    const PixelRect o = scaler_->OutputRect(ToPixelRect(s));
    update(LogicalRectOf(QRect(o.x, o.y, o.w, o.h)));
  }
}

void Presenter::StageChanged(const QWidget* w) {
  if (!w) return;
  Dirty(QRect(w == stage_ ? QPoint() : w->mapTo(stage_, QPoint()), w->size()));
}

void Presenter::PresentNow() {
  if (dirty_.isEmpty() || !isVisible()) return;
  QRegion logical;
  for (const QRect& s : dirty_) {
    const PixelRect o = scaler_->OutputRect(ToPixelRect(s));
    logical += LogicalRectOf(QRect(o.x, o.y, o.w, o.h));
  }
  repaint(logical);
}

void Presenter::Flush() {
  if (dirty_.isEmpty()) return;
  const QRegion todo = dirty_;
  dirty_ = QRegion();
  rendering_ = true;
  for (const QRect& r : todo)
    stage_->render(&stage1x_, r.topLeft(), QRegion(r), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  rendering_ = false;
}

uint32_t* Presenter::WindowPixels(QPainter& p, int& stride) const {
  // Qt paints a window into an image of its own (the backing store) and shows the parts it
  // painted; where this paint goes there, in device pixels one to one and in a format of
  // 0xFFRRGGBB pixels, the picture is scaled straight into it. Elsewhere (a grab into a pixmap,
  // a screen of another depth) it goes through out_ and is drawn.
  QPaintDevice* device = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
    return nullptr;
  const QTransform t = p.deviceTransform();
  const qreal dpr = devicePixelRatioF();
  if (t.type() > QTransform::TxScale || t.m11() != dpr || t.m22() != dpr || t.dx() != std::floor(t.dx()) ||
      t.dy() != std::floor(t.dy()))
    return nullptr;
  // This widget's device pixels must lie inside the image.
  const QRect mine(int(t.dx()), int(t.dy()), qRound(width() * dpr), qRound(height() * dpr));
  if (!image->rect().contains(mine)) return nullptr;
  stride = int(image->bytesPerLine() / 4);
  return reinterpret_cast<uint32_t*>(image->bits()) + std::ptrdiff_t(mine.y()) * stride + mine.x();
}

void Presenter::paintEvent(QPaintEvent* e) {
  Flush();
  QPainter p(this);
  const qreal dpr = devicePixelRatioF();
  const QPoint origin = Origin();
  const QRectF picture(QPointF(origin) / dpr, QSizeF(picture_) / dpr);
  const auto* src = reinterpret_cast<const uint32_t*>(stage1x_.constBits());
  const int srcStride = int(stage1x_.bytesPerLine() / 4);
  int stride = 0;
  uint32_t* window = origin.x() >= 0 && origin.y() >= 0 ? WindowPixels(p, stride) : nullptr;
  if (!window && out_.size() != picture_) out_ = QImage(picture_, QImage::Format_RGB32);
  // The picture's pixels that lie on this widget.
  const QRect all = QRect(QPoint(), picture_) & QRect(-origin, QSize(qRound(width() * dpr), qRound(height() * dpr)));
  for (const QRect& r : e->region()) {
    // The exposed part of the picture, in its own device pixels, scaled from the 1x picture.
    const QRect part = QRectF(QPointF(r.topLeft()) * dpr - QPointF(origin), QSizeF(r.size()) * dpr)
                           .toAlignedRect() & all;
    if (part.isEmpty()) continue;
    const PixelRect out = ToPixelRect(part);
    if (window) {
      // The picture's top-left in the window's pixels (never left of or above this widget).
      uint32_t* at = window + std::ptrdiff_t(origin.y()) * stride + origin.x();
      scaler_->Scale(src, srcStride, at, stride, out);
      continue;
    }
    scaler_->Scale(src, srcStride, reinterpret_cast<uint32_t*>(out_.bits()), int(out_.bytesPerLine() / 4), out);
    p.drawImage(QRectF(QPointF(part.topLeft() + origin) / dpr, QSizeF(part.size()) / dpr), out_, part);
  }
  // Around the picture: black in full screen, the window colour in a window larger than it.
  const QColor around = centred_ ? QColor(Qt::black) : palette().color(QPalette::Window);
  for (const QRect& r : e->region() - QRegion(picture.toAlignedRect())) p.fillRect(r, around);
}

void Presenter::resizeEvent(QResizeEvent*) { update(); }

bool Presenter::StagePointAt(QPointF logical, QPoint& stagePoint) const {
  const QPointF device = logical * devicePixelRatioF() - QPointF(Origin());
  const int x = int(std::floor(device.x())), y = int(std::floor(device.y()));
  if (x >= 0 && y >= 0 && x < picture_.width() && y < picture_.height()) {
    stagePoint = QPoint(scaler_->SourceX(x), scaler_->SourceY(y));
    return true;
  }
  // Off the picture (a drag that left it): the stage point it would be, for the grabbing control.
  stagePoint = QPoint(int(std::floor(device.x() * stage_->width() / picture_.width())),
                      int(std::floor(device.y() * stage_->height() / picture_.height())));
  return false;
}

QPoint Presenter::StageToGlobal(QPoint sp) const {
  const qreal dpr = devicePixelRatioF();
  // The first device pixel showing the stage pixel; outside the stage, the same proportion.
  const QPointF device(std::ceil(qreal(sp.x()) * picture_.width() / stage_->width()),
                       std::ceil(qreal(sp.y()) * picture_.height() / stage_->height()));
  return mapToGlobal(((device + QPointF(Origin())) / dpr).toPoint());
}

QPoint Presenter::GlobalToStage(QPoint global) const {
  QPoint sp;
  StagePointAt(QPointF(mapFromGlobal(global)), sp);
  return sp;
}

void Presenter::Hover(QWidget* target, QPoint sp, QPointF global) {
  // What Qt gives the controls on the screen as the pointer leaves and enters them: leave and
  // enter events, hover ones for those that ask for them, and whether it is over them
  // (WA_UnderMouse), so that a scroll bar lights the part under the pointer and puts it out
  // again. (Hover moves come with the mouse moves passed on.)
  auto local = [&](QWidget* w) { return QPointF(w->mapFrom(stage_, sp)); };
  auto holds = [](QWidget* a, QWidget* w) { return a && w && (a == w || a->isAncestorOf(w)); };
  if (target == hover_) {
    hoverAt_ = sp;
    return;
  }
  for (QWidget* w = hover_; w && !holds(w, target); w = w->parentWidget()) {
    w->setAttribute(Qt::WA_UnderMouse, false);
    if (w->testAttribute(Qt::WA_Hover)) {
      QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), global, QPointF(w->mapFrom(stage_, hoverAt_)));
      QApplication::sendEvent(w, &leave);
    }
    QEvent left(QEvent::Leave);
    QApplication::sendEvent(w, &left);
  }
  QList<QWidget*> entered;  // outermost first
  for (QWidget* w = target; w && !holds(w, hover_); w = w->parentWidget()) entered.prepend(w);
  hover_ = target;
  hoverAt_ = sp;
  for (QWidget* w : entered) {
    w->setAttribute(Qt::WA_UnderMouse, true);
    QEnterEvent enter(local(w), QPointF(sp), global);
    QApplication::sendEvent(w, &enter);
    if (w->testAttribute(Qt::WA_Hover)) {
      QHoverEvent hover(QEvent::HoverEnter, local(w), global, QPointF(-1, -1));
      QApplication::sendEvent(w, &hover);
    }
  }
}

void Presenter::leaveEvent(QEvent*) { Hover(nullptr, QPoint(), QCursor::pos()); }

void Presenter::Forward(QMouseEvent* e) {
  e->accept();
  QPoint sp;
  const bool onPicture = StagePointAt(e->position(), sp);
  QWidget* under = onPicture ? stage_->childAt(sp) : nullptr;
  if (onPicture && !under) under = stage_;
  if (!grab_) Hover(under, sp, e->globalPosition());  // a held button keeps it where it was
  QWidget* target = grab_;
  if (!target) {
    if (!onPicture) return;  // the black border around a full-screen picture
    target = under;
  }
  const QPoint local = target->mapFrom(stage_, sp);
  QMouseEvent ev(e->type(), QPointF(local), QPointF(sp), e->globalPosition(), e->button(),
                 e->buttons(), e->modifiers(), e->pointingDevice());
  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) grab_ = target;
  QApplication::sendEvent(target, &ev);
  if (e->buttons() == Qt::NoButton) grab_ = nullptr;
}

void Presenter::wheelEvent(QWheelEvent* e) {
  e->accept();
  QPoint sp;
  if (!StagePointAt(e->position(), sp)) return;
  QWidget* target = stage_->childAt(sp);
  if (!target) target = stage_;
  QWheelEvent ev(QPointF(target->mapFrom(stage_, sp)), e->globalPosition(), e->pixelDelta(),
                 e->angleDelta(), e->buttons(), e->modifiers(), e->phase(), e->inverted(),
                 e->source(), e->pointingDevice());
  QApplication::sendEvent(target, &ev);
}

bool Presenter::eventFilter(QObject* obj, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(obj);
  if (!w) return false;
  if (e->type() == QEvent::ChildAdded) {
    if (auto* c = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child())) WatchTree(c, this);
    return false;
  }
  if (e->type() != QEvent::Paint || rendering_) return false;
  // The stage's own painting goes nowhere: the part it would paint is rendered for the picture.
  const QPoint at = w == stage_ ? QPoint() : w->mapTo(stage_, QPoint());
  Dirty(static_cast<QPaintEvent*>(e)->region().translated(at));
  return true;
}

}  // namespace platform::qt
