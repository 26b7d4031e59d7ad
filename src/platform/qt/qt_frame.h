// The frame control of the game's windows and dialogs (shared by the files of the platform).
#pragma once
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace platform::qt {

// A frame with its caption set into the top border line, children at places measured from
// the frame's own top-left corner.
class FrameBox : public QWidget {
 public:
  FrameBox(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {
    setAutoFillBackground(true);
  }
  void SetTitle(const QString& t) {
    title_ = t;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QFontMetrics fm(font());
    const int line = fm.height() / 2;
    const QColor dark = palette().color(QPalette::Mid), light = palette().color(QPalette::Light);
    p.setPen(dark);
    p.drawRect(0, line, width() - 2, height() - line - 2);
    p.setPen(light);
    p.drawRect(1, line + 1, width() - 2, height() - line - 2);
    const QRect text(8, 0, fm.horizontalAdvance(title_) + 4, fm.height());
    p.fillRect(text, palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(text, Qt::AlignCenter, title_);
  }

 private:
  QString title_;
};

}  // namespace platform::qt
