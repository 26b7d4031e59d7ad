// Presenting a game window at any scale. The window's controls live on a stage: a widget tree
// at the game's own 1x sizes that is never mapped on the screen. The presenter, the widget
// that is on the screen, renders the stage's changed parts into a 1x picture, scales that with
// sharp pixels (platform/sharp_scale.h) and shows it; mouse input on it goes back to the stage
// control under the pointer, at the control's own 1x pixel.
#pragma once
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <memory>

#include "platform/sharp_scale.h"

class QPainter;

namespace platform::qt {

class Presenter : public QWidget {
 public:
  // Takes the stage (a widget without a parent) and keeps it for good.
  Presenter(QWidget* stage, QWidget* parent);
  ~Presenter() override;

  // The scale, num / den device pixels per game pixel (at least 1); `centred` puts the picture
  // in the middle on black (full screen), otherwise it stands at the top-left on the window
  // colour.
  void SetScale(int num, int den, bool centred);
  QSize PictureSize() const { return picture_; }
  double Factor() const { return double(num_) / den_; }  // device pixels per game pixel
  // The logical size that shows the picture whole.
  QSize LogicalPictureSize() const;
  // Shows the stage's changed parts at once, not at the next pass of the event loop.
  void PresentNow();
  // A stage widget's area changed (a surface the game refreshed).
  void StageChanged(const QWidget* w);
  // Screen position (logical) of a stage point, and the stage point of one.
  QPoint StageToGlobal(QPoint stagePoint) const;
  QPoint GlobalToStage(QPoint global) const;
  QWidget* Stage() const { return stage_; }
  // The stage picture as last presented, 1x (for checks: the idle paint test reads it).
  const QImage& StagePicture() const { return stage1x_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override { Forward(e); }
  void mouseMoveEvent(QMouseEvent* e) override { Forward(e); }
  void mouseReleaseEvent(QMouseEvent* e) override { Forward(e); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { Forward(e); }
  void wheelEvent(QWheelEvent* e) override;
  void leaveEvent(QEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  void Dirty(const QRegion& stageRegion);
  void Flush();
  // The pixels of this widget's top-left in the image the painter paints into, when the picture
  // can be scaled straight into it (stride in pixels); null otherwise.
  uint32_t* WindowPixels(QPainter& p, int& stride) const;
  QPoint Origin() const;  // top-left of the picture in device pixels of this widget
  bool StagePointAt(QPointF logical, QPoint& stagePoint) const;
  QRect LogicalRectOf(const QRect& outputRect) const;
  void Forward(QMouseEvent* e);
  // The pointer is over the stage control `target` (null: off the picture) at stage point sp.
  void Hover(QWidget* target, QPoint sp, QPointF global);

  QWidget* stage_;
  QImage stage1x_;  // the stage as rendered, 1x
  QImage out_;      // the picture as scaled, device pixels, where it cannot go to the window at once
  std::unique_ptr<SharpScaler> scaler_;
  QSize picture_;
  int num_ = 0, den_ = 0;
  bool centred_ = false;
  QRegion dirty_;         // stage pixels not yet rendered into stage1x_
  bool rendering_ = false;  // the stage paints into stage1x_, not into its own buffer
  QPointer<QWidget> grab_;  // the stage control a pressed button belongs to
  QPointer<QWidget> hover_;  // the stage control under the pointer
  QPoint hoverAt_;           // and the stage point it was at
};

}  // namespace platform::qt
