// Presenting on the real platform, the whole way a frame takes: the changed stage control
// rendered into the 1x picture, scaled, and painted into the window (Qt's offscreen window
// system, so no display is needed). A map-view frame (576 x 512 changed) and a whole client
// area (791 x 543) at 1x (the baseline), 1.5x, 2x, 3x and a 1080-line full screen. The budget
// at 2x and in full screen is 2 ms per frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <random>

#include "platform/qt/qt_present.h"

namespace {

// A picture control like the game's: paints its image, nothing else.
class ImageView : public QWidget {
 public:
  ImageView(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(0, 0, image.width(), image.height());
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    p.drawImage(e->rect().topLeft(), image_, e->rect());
  }

 private:
  QImage image_;
};

QImage Artwork(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  std::mt19937 rng(5);
  for (int y = 0; y < h; y += 2)
    for (int x = 0; x < w; x += 2) {
      const QRgb c = qRgb(int(rng() % 256), int(rng() % 256), int(rng() % 256));
      for (int dy = 0; dy < 2 && y + dy < h; ++dy)
        for (int dx = 0; dx < 2 && x + dx < w; ++dx) img.setPixel(x + dx, y + dy, c);
    }
  return img;
}

struct Window {
  QWidget* form;
  QWidget* map;
  platform::qt::Presenter* picture;
};

Window& TheWindow() {
  static Window w = [] {
    auto* stage = new QWidget;
    stage->setFixedSize(791, 543);
    stage->setAutoFillBackground(true);
    auto* form = new ImageView(Artwork(791, 543), stage);
    auto* map = new ImageView(Artwork(576, 512), form);
    auto* label = new QLabel(QStringLiteral("座標 横 - 20 縦 - 41"), form);
    label->setGeometry(616, 16, 140, 14);
    auto* picture = new platform::qt::Presenter(stage, nullptr);
    picture->show();
    QCoreApplication::processEvents();
    return Window{form, map, picture};
  }();
  return w;
}

// Args: num, den of the factor; 1 for a map-view frame, 0 for the whole client area.
void BM_PresentFrame(benchmark::State& state) {
  Window& w = TheWindow();
  w.picture->SetScale(int(state.range(0)), int(state.range(1)), false);
  w.picture->resize(w.picture->LogicalPictureSize());
  QCoreApplication::processEvents();
  QWidget* changed = state.range(2) ? w.map : w.form;
  for (auto _ : state) {
    w.picture->StageChanged(changed);
    w.picture->PresentNow();
  }
  state.counters["out_px"] = double(w.picture->PictureSize().width()) * w.picture->PictureSize().height();
}
BENCHMARK(BM_PresentFrame)->ArgNames({"num", "den", "map"})
    ->Args({1, 1, 1})      // baseline: a map-view frame at 1x
    ->Args({2, 1, 1})      // 2x
    ->Args({3, 2, 1})      // 1.5x
    ->Args({3, 1, 1})      // 3x
    ->Args({1048, 543, 1})  // full screen on 1920 x 1080
    ->Args({1, 1, 0})      // the whole client area at 1x
    ->Args({2, 1, 0})      // and at 2x
    ->Args({1048, 543, 0})  // and in full screen
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
