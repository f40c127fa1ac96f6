// Redrawing a large plan in the drawing view, 1920 x 1080: a generated storey of 10,017 members
// (columns, beams and slabs, each a fill or outline with its mark text: 27,602 elements plus the
// grid), drawn whole with every mark text, at a tenth of its width, and panned by a tenth of the view; then the same
// members on 30 storeys with one shown, against the single storey. Goals: full view <= 25 ms,
// a tenth of the width: its scene paint <= 3 ms and the program's part of a frame painted and
// shown <= 3 ms, a pan step <= a third of a full redraw, 30 storeys <= 2 x one. The program's
// part is the frame less what showing a window of the same size that paints nothing costs on
// this display (a few ms on a virtual one), the two timed in turns in the same run so that a
// busy spell slows both.
// Run it under a display: xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_cad_redraw
// [--one-storey] [--save DIR]; --save writes the pictures of the views it times (the kept scene,
// the window as shown and as the display holds it) as PNG files into DIR, to compare builds pixel
// by pixel.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/cad/document.h"
#include "platform/cad/view/drawing_view.h"

namespace {

using platform::cad::Document;
using platform::cad::Point;
using platform::cad::Rect;
using platform::cad::view::DrawingView;
using platform::cad::view::PanDirection;

constexpr int kColumnsX = 80;
constexpr int kColumnsY = 32;
constexpr double kSpan = 4000;
constexpr int kFrames = 60;

std::vector<Point> box(double x1, double y1, double x2, double y2) { return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}; }

// One storey's members on a layer: columns at the grid's crossings, beams along both
// directions, a slab in every bay.
void addStorey(Document& d, int layer, int& members) {
  d.setLayerInfo(layer, "階" + std::to_string(layer), true, true, true);
  auto& a = d.attributes();
  // Marks high enough to show in the whole-plan view (about 5 px at 1920 x 1080; the view's
  // least readable height is 4), so the full view draws every text instead of skipping them.
  a.textHeight = 1000;
  a.textWidth = 1000;
  a.textPosition = 4;
  for (int i = 0; i < kColumnsX; ++i)
    for (int j = 0; j < kColumnsY; ++j) {
      const double x = i * kSpan, y = j * kSpan;
      // Column: fill, outline, mark.
      a.lineColor = 7;
      a.textColor = 7;
      d.addFill(box(x - 300, y - 300, x + 300, y + 300), 1);
      d.addPoly(box(x - 300, y - 300, x + 300, y + 300), true);
      d.addText({x + 500, y + 500}, "C" + std::to_string(1 + (i + j) % 9));
      ++members;
      // Beams to the next column in x and in y: fill, outline, mark.
      a.lineColor = 3;
      a.textColor = 3;
      if (i + 1 < kColumnsX) {
        d.addFill(box(x + 300, y - 150, x + kSpan - 300, y + 150), 12);
        d.addPoly(box(x + 300, y - 150, x + kSpan - 300, y + 150), true);
        d.addText({x + kSpan / 2, y + 400}, "G" + std::to_string(1 + i % 5));
        ++members;
      }
      if (j + 1 < kColumnsY) {
        d.addFill(box(x - 150, y + 300, x + 150, y + kSpan - 300), 12);
        d.addPoly(box(x - 150, y + 300, x + 150, y + kSpan - 300), true);
        d.addText({x + 400, y + kSpan / 2}, "B" + std::to_string(1 + j % 5));
        ++members;
      }
      // Slab of the bay: outline and mark.
      if (i + 1 < kColumnsX && j + 1 < kColumnsY) {
        a.lineColor = 6;
        a.textColor = 6;
        d.addPoly(box(x + 150, y + 150, x + kSpan - 150, y + kSpan - 150), true);
        d.addText({x + kSpan / 2, y + kSpan / 2}, "S" + std::to_string(1 + (i * j) % 7));
        ++members;
      }
    }
}

void addGrid(Document& d) {
  auto& a = d.attributes();
  a.lineColor = 9;
  a.lineType = 4;
  for (int i = 0; i < kColumnsX; ++i) d.addLine({i * kSpan, -2000}, {i * kSpan, kColumnsY * kSpan});
  for (int j = 0; j < kColumnsY; ++j) d.addLine({-2000, j * kSpan}, {kColumnsX * kSpan, j * kSpan});
  a.lineType = 1;
}

struct Plan {
  Document doc;
  int members = 0;
};

void build(Plan& p, int storeys) {
  p.doc.setDrawArea({{-4000, -4000, kColumnsX * kSpan, kColumnsY * kSpan}, 100});
  addGrid(p.doc);
  for (int s = 1; s <= storeys; ++s) {
    int m = 0;
    addStorey(p.doc, s, m);
    if (s == 1) p.members = m;
  }
  // Storey 1 shown, the others hidden.
  for (int s = 2; s <= storeys; ++s) p.doc.setLayerInfo(s, "階" + std::to_string(s), false, false, true);
}

// Milliseconds per frame of `frame`, the best of three runs of kFrames.
template <class F>
double timePerFrame(F&& frame) {
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kFrames; ++i) frame(i);
    best = std::min(best, t.nsecsElapsed() / 1e6 / kFrames);
  }
  return best;
}

// The scene painted again and shown.
double fullRedraw(DrawingView& view) {
  return timePerFrame([&](int) {
    view.reDraw();
    view.repaint();
  });
}

// The scene painted again, without showing it.
double scenePaint(DrawingView& view) {
  view.setDrawLock(false);
  return timePerFrame([&](int) { view.reDraw(); });
}

// Showing the cached scene only: the cost every frame has on this display.
double showOnly(DrawingView& view) {
  return timePerFrame([&](int) { view.repaint(); });
}

// A window that paints nothing: what showing a whole window costs on this display by itself.
class BlankWindow : public QWidget {
 public:
  BlankWindow() { setAttribute(Qt::WA_OpaquePaintEvent); }

 protected:
  void paintEvent(QPaintEvent*) override {}
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The view painted again and shown, and a blank window of its size shown, in turns: each round
// times one and then the other, each the only window shown.
struct ShownInTurns {
  std::vector<double> view, blank, part;
  bool blankShown = true;
};

constexpr int kTurns = 5;

ShownInTurns shownInTurns(DrawingView& view) {
  ShownInTurns t;
  BlankWindow blank;
  blank.resize(view.size());
  for (int r = 0; r < kTurns; ++r) {
    const double v = fullRedraw(view);
    view.hide();
    blank.show();
    t.blankShown = QTest::qWaitForWindowExposed(&blank) && t.blankShown;
    const double b = timePerFrame([&](int) { blank.repaint(); });
    blank.hide();
    view.show();
    t.blankShown = QTest::qWaitForWindowExposed(&view) && t.blankShown;
    view.reDraw();
    view.repaint();
    t.view.push_back(v);
    t.blank.push_back(b);
    t.part.push_back(v - b);
  }
  return t;
}

// The kept scene, the window painted again as shown, and what the display holds of it, as
// DIR/NAME-scene.png, DIR/NAME-shown.png and DIR/NAME-display.png.
void save(const QString& dir, const char* name, DrawingView& view) {
  if (dir.isEmpty()) return;
  const QString base = QDir(dir).filePath(QString::fromUtf8(name));
  view.sceneImage().save(base + "-scene.png");
  view.grab().toImage().save(base + "-shown.png");
  view.screen()->grabWindow(view.winId()).toImage().save(base + "-display.png");
}

bool report(const char* what, double ms, double goal) {
  const bool ok = ms <= goal;
  std::printf("%-44s %8.2f ms  %7.1f frames/s  (goal <= %.2f ms) %s\n", what, ms, 1000 / ms, goal, ok ? "ok" : "MISSED");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bool ok = true;
  bool oneStorey = false;
  QString saveDir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--one-storey") oneStorey = true;
    else if (a == "--save" && i + 1 < argc) saveDir = QString::fromLocal8Bit(argv[++i]);
  }
  if (!saveDir.isEmpty()) QDir().mkpath(saveDir);

  Plan one;
  build(one, 1);
  std::printf("plan: %d members, %zu elements\n", one.members, one.doc.elementCount());

  DrawingView view;
  view.setDocument(&one.doc);
  view.resize(1920, 1080);
  view.show();
  if (!QTest::qWaitForWindowExposed(&view)) {
    std::fprintf(stderr, "no window (run under xvfb-run)\n");
    return 2;
  }
  view.zoomFit();
  view.reDraw();
  const double full = fullRedraw(view);
  std::printf("  drawn %d (the %d mark texts among them), texts skipped %d\n", view.lastStats().drawn, one.members,
              view.lastStats().textsSkipped);
  if (view.lastStats().textsSkipped != 0) {
    std::fprintf(stderr, "the full view skipped texts: its figure would cover no text\n");
    return 2;
  }
  ok &= report("full view redraw with every text, shown", full, 25);
  save(saveDir, "full", view);
  const double fullScene = scenePaint(view);
  report("  of it the scene paint", fullScene, 25);
  report("  of it showing the picture", showOnly(view), 25);

  const Rect whole = view.viewArea();
  const double w = (whole.x2 - whole.x1) / 10, h = (whole.y2 - whole.y1) / 10;
  const Point c{(whole.x1 + whole.x2) / 2, (whole.y1 + whole.y2) / 2};
  view.setViewArea({c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2});
  view.reDraw();
  const ShownInTurns tenth = shownInTurns(view);
  if (!tenth.blankShown) {
    std::fprintf(stderr, "a window was not shown again\n");
    return 2;
  }
  std::printf("  drawn %d, texts skipped %d, texts blended from kept results %d\n", view.lastStats().drawn,
              view.lastStats().textsSkipped, view.lastStats().textsBlended);
  const auto spread = [](const std::vector<double>& v) {
    std::printf("  (rounds %.2f .. %.2f)\n", *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
  };
  std::printf("%-44s %8.2f ms  (median of %d rounds; not limited by itself)", "a tenth of the width, shown",
              median(tenth.view), kTurns);
  spread(tenth.view);
  std::printf("%-44s %8.2f ms  (the same rounds; not limited)", "  a blank window of that size, shown", median(tenth.blank));
  spread(tenth.blank);
  ok &= report("  the program's part: shown less the blank", median(tenth.part), 3);
  ok &= report("a tenth of the width, scene paint", scenePaint(view), 3);
  save(saveDir, "tenth", view);

  view.zoomFit();
  view.reDraw();
  const double pan = timePerFrame([&](int i) {
    view.panStep(i % 2 ? PanDirection::Left : PanDirection::Right);
    view.repaint();
  });
  ok &= report("pan step by a tenth (full view)", pan, full / 3);
  save(saveDir, "pan", view);
  if (!saveDir.isEmpty()) {
    // Pans in every direction, so the picture moves both ways, then the same view painted afresh.
    for (const PanDirection d : {PanDirection::Right, PanDirection::Right, PanDirection::Down, PanDirection::Left,
                                 PanDirection::Down, PanDirection::Up, PanDirection::Right}) {
      view.panStep(d);
      view.repaint();
    }
    save(saveDir, "panned", view);
    view.reDraw();
    view.repaint();
    save(saveDir, "panned-fresh", view);
  }
  if (oneStorey) return ok ? 0 : 1;

  Plan thirty;
  build(thirty, 30);
  std::printf("30 storeys: %zu elements\n", thirty.doc.elementCount());
  view.setDocument(&thirty.doc);
  view.zoomFit();
  view.reDraw();
  const double many = fullRedraw(view);
  ok &= report("30 storeys, one shown: full view", many, 2 * full);

  return ok ? 0 : 1;
}
