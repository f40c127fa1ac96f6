// Redrawing a large plan in the drawing view, 1920 x 1080: a generated storey of 10,017 members
// (columns, beams and slabs, each a fill or outline with its mark text: 27,602 elements plus the
// grid), drawn whole with every mark text, at a tenth of its width, and panned by a tenth of the
// view; then the same members on 30 storeys with one shown, against the single storey.
// Every timed frame changes what the window shows, so none is served by the view's kept picture
// alone: "painted afresh" throws the picture away (new render options), "a member selected" puts
// one member in and out of the selection by turns, "an edit" moves a mark and moves it back.
// Goals: the full view painted afresh and shown <= 8 ms, a selection or an edit of it shown
// <= 8 ms; a zoom out or in to a level not shown before <= 1.25 x the same level painted afresh,
// both shown; a tenth of the width: its scene paint <= 3 ms and the program's part of a frame
// painted and shown <= 3 ms; a pan step <= a third of a full redraw, 30 storeys <= 2 x one. The program's
// part is the frame less what showing a window of the same size that paints nothing costs on
// this display (a few ms on a virtual one), the two timed in turns in the same run so that a
// busy spell slows both. A figure printed with a goal fails the run (exit 1) when over it;
// --goals-times F multiplies every goal by F (0.001 shows the run failing).
// Run it under a display: xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_cad_redraw
// [--one-storey] [--save DIR] [--goals-times F]; --save writes the pictures of a table of views
// (the full view, zoomed in and out, panned, without texts, with a selection, a highlight, a
// hidden layer, a changed colour, an edit and its undo, a rubber band, another window size: the
// kept scene, the window as shown and as the display holds it) as PNG files into DIR; --compare
// DIR1 DIR2 compares two such folders pixel by pixel (exit 1 when any picture differs), to hold
// two builds to the same pixels.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
// The numbers of one column's elements near the middle of the plan (its fill, outline and mark).
struct Picked {
  std::vector<platform::cad::ElementNo> column;
};

void addStorey(Document& d, int layer, int& members, Picked& picked) {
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
      const auto fill = d.addFill(box(x - 300, y - 300, x + 300, y + 300), 1);
      const auto outline = d.addPoly(box(x - 300, y - 300, x + 300, y + 300), true);
      const auto mark = d.addText({x + 500, y + 500}, "C" + std::to_string(1 + (i + j) % 9));
      if (i == kColumnsX / 2 && j == kColumnsY / 2) picked.column = {fill, outline, mark};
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
  Picked picked;
};

void build(Plan& p, int storeys) {
  p.doc.setDrawArea({{-4000, -4000, kColumnsX * kSpan, kColumnsY * kSpan}, 100});
  addGrid(p.doc);
  for (int s = 1; s <= storeys; ++s) {
    int m = 0;
    Picked picked;
    addStorey(p.doc, s, m, picked);
    if (s == 1) p.members = m, p.picked = picked;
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

// The view's kept picture thrown away (the same render options set again), so the next redraw
// paints the whole scene.
void discardPicture(DrawingView& view) { view.setRenderOptions(view.renderOptions()); }

// The whole scene painted afresh and shown.
double fullRedraw(DrawingView& view) {
  return timePerFrame([&](int) {
    discardPicture(view);
    view.reDraw();
    view.repaint();
  });
}

// The whole scene painted afresh, without showing it.
double scenePaint(DrawingView& view) {
  view.setDrawLock(false);
  return timePerFrame([&](int) {
    discardPicture(view);
    view.reDraw();
  });
}

// One member selected and unselected by turns, redrawn and shown, as a command does it.
double selectionRedraw(DrawingView& view, Document& doc, const std::vector<platform::cad::ElementNo>& member) {
  const double ms = timePerFrame([&](int i) {
    for (const auto no : member) i % 2 ? doc.removeSelect(no) : doc.addSelect(no);
    view.reDraw();
    view.repaint();
  });
  doc.clearSelect();
  view.reDraw();
  return ms;
}

// A mark moved and moved back by turns, redrawn and shown.
double editRedraw(DrawingView& view, Document& doc, platform::cad::ElementNo mark) {
  const Point at = doc.element(mark)->points[0];
  const double ms = timePerFrame([&](int i) {
    doc.setPoints(mark, {i % 2 ? at : Point{at.x + 700, at.y + 300}});
    view.reDraw();
    view.repaint();
  });
  doc.setPoints(mark, {at});
  view.reDraw();
  return ms;
}

// Showing the kept scene only: the cost every frame has on this display.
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

// The scene as a paint that lays every text out through the painter leaves it (none of the
// glyphs or results the view keeps): what the view's own picture must equal to the pixel.
QImage painterPicture(const platform::cad::view::Renderer& renderer, const DrawingView& view) {
  QImage image(view.size(), QImage::Format_RGB32);
  platform::cad::view::RenderOptions o = view.renderOptions();
  o.keptGlyphs = false;
  QPainter p(&image);
  renderer.paint(p, view.viewport(), o);
  p.end();
  return image;
}

// Zooms to levels this view has not shown, out and then in: each step makes the full view 0.8 %
// smaller (out) or larger (in) on the screen, to three quarters of it or a third more, where
// every mark is still drawn (a level moves each mark by a hundredth of a pixel or so; a new
// height or width in whole pixels gives it glyphs of a new size), as a zoom by the keys, the
// wheel or a frame reaches it: the new area set, redrawn and shown, timed once; then
// the same level painted afresh and shown (the picture thrown away, its sizes met before),
// timed once after an untimed one, so that a busy spell slows both. A level's share is its first paint over its
// fresh one; the median of the levels decides, not one noisy level. Each level's scene is held
// to the painter's own pixels.
struct NewZooms {
  std::vector<double> first, fresh, share;
  int differing = 0, skipped = 0;
};

constexpr int kNewZooms = 30;

NewZooms newZooms(DrawingView& view, const Document& doc, bool out) {
  NewZooms z;
  const platform::cad::view::Renderer reference(doc);
  const Rect whole = view.viewArea();
  const Point c{(whole.x1 + whole.x2) / 2, (whole.y1 + whole.y2) / 2};
  for (int k = 1; k <= kNewZooms; ++k) {
    const double f = (out ? 1 / (1 - 0.008 * k) : 1 - 0.008 * k) / 2;
    const double w = (whole.x2 - whole.x1) * f, h = (whole.y2 - whole.y1) * f;
    QElapsedTimer t;
    t.start();
    view.setViewArea({c.x - w, c.y - h, c.x + w, c.y + h});
    view.reDraw();
    view.repaint();
    const double first = t.nsecsElapsed() / 1e6;
    z.skipped += view.lastStats().textsSkipped;
    if (view.sceneImage() != painterPicture(reference, view)) ++z.differing;
    // Once untimed, so that the timed fresh paint comes after a paint of the view as the first
    // one did, not after the comparison's.
    discardPicture(view);
    view.reDraw();
    view.repaint();
    t.restart();
    discardPicture(view);
    view.reDraw();
    view.repaint();
    const double fresh = t.nsecsElapsed() / 1e6;
    z.first.push_back(first);
    z.fresh.push_back(fresh);
    z.share.push_back(first / fresh);
  }
  view.setViewArea(whole);
  view.reDraw();
  return z;
}

// A pan step by a tenth and the full view painted afresh, in turns: each round times one and then
// the other, so that a busy spell slows both; the share of each round is the pan's time over the
// full view's, and the median of the rounds decides, not one noisy round.
struct PanInTurns {
  std::vector<double> pan, full, share;
};

constexpr int kPanTurns = 7;

PanInTurns panInTurns(DrawingView& view) {
  PanInTurns t;
  for (int r = 0; r < kPanTurns; ++r) {
    const double pan = timePerFrame([&](int i) {
      view.panStep(i % 2 ? PanDirection::Left : PanDirection::Right);
      view.repaint();
    });
    const double full = fullRedraw(view);
    t.pan.push_back(pan);
    t.full.push_back(full);
    t.share.push_back(pan / full);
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

// Redrawn as a command does it, shown, and saved.
void redrawAndSave(const QString& dir, const char* name, DrawingView& view) {
  view.reDraw();
  view.repaint();
  save(dir, name, view);
}

// The views whose pictures two builds must share, each reached from the one before as a user
// would, so that what the view keeps between them is held to the pixels too.
void saveViews(const QString& dir, DrawingView& view, Plan& plan) {
  Document& doc = plan.doc;
  const auto& column = plan.picked.column;
  view.zoomFit();
  redrawAndSave(dir, "v01-full", view);
  for (const auto no : column) doc.addSelect(no);
  redrawAndSave(dir, "v02-selected", view);
  doc.clearSelect();
  redrawAndSave(dir, "v03-unselected", view);
  doc.dispElement(column[1], 2, -1, -1);
  redrawAndSave(dir, "v04-highlight", view);
  doc.clearLooks();
  redrawAndSave(dir, "v05-highlight-cleared", view);
  doc.showPaletteColor(3, 0x00A0FF);
  redrawAndSave(dir, "v06-display-colour", view);
  doc.showPaletteColor(3, doc.header().palette[4]);
  doc.setUndoPoint();
  doc.setPaletteColor(6, 0xFFA000);
  redrawAndSave(dir, "v07-colour", view);
  doc.undo();
  redrawAndSave(dir, "v08-colour-undone", view);
  doc.setUndoPoint();
  doc.setPoints(column[2], {Point{doc.element(column[2])->points[0].x + 9000, doc.element(column[2])->points[0].y}});
  redrawAndSave(dir, "v09-edited", view);
  doc.undo();
  redrawAndSave(dir, "v10-edit-undone", view);
  doc.setLayerInfo(0, "", false, false, true);
  redrawAndSave(dir, "v11-grid-hidden", view);
  doc.setLayerInfo(0, "", false, true, true);
  redrawAndSave(dir, "v12-grid-shown", view);
  platform::cad::view::RenderOptions noTexts = view.renderOptions();
  const platform::cad::view::RenderOptions usual = noTexts;
  noTexts.minTextPixels = 1e9;
  view.setRenderOptions(noTexts);
  redrawAndSave(dir, "v13-no-texts", view);
  view.setRenderOptions(usual);
  redrawAndSave(dir, "v14-texts", view);
  view.zoomOut();
  redrawAndSave(dir, "v15-zoomed-out", view);
  const Rect whole = view.viewArea();
  const Point c = doc.element(column[0])->points[0];
  for (const double part : {10.0, 40.0, 150.0}) {
    const double w = (whole.x2 - whole.x1) / part, h = (whole.y2 - whole.y1) / part;
    view.setViewArea({c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2});
    const std::string name = "v16-zoomed-in-" + std::to_string(static_cast<int>(part));
    redrawAndSave(dir, name.c_str(), view);
  }
  for (const auto no : column) doc.addSelect(no);
  redrawAndSave(dir, "v17-zoomed-in-selected", view);
  doc.clearSelect();
  view.zoomIn();
  view.repaint();
  save(dir, "v18-zoomed-in-key", view);
  view.setViewArea({c.x - 20000, c.y - 12000, c.x + 20000, c.y + 12000});
  view.reDraw();
  view.repaint();
  // Pans every way as the keys do them, without a redraw, then selections over the panned view.
  int k = 0;
  for (const PanDirection d : {PanDirection::Right, PanDirection::Down, PanDirection::Left, PanDirection::Left,
                               PanDirection::Up}) {
    view.panStep(d);
    view.repaint();
    const std::string name = "v19-pan-" + std::to_string(++k);
    save(dir, name.c_str(), view);
  }
  for (const auto no : column) doc.addSelect(no);
  redrawAndSave(dir, "v20-panned-selected", view);
  doc.clearSelect();
  redrawAndSave(dir, "v21-panned-unselected", view);
  // A rubber band and a drag frame over the picture, then gone.
  view.setFixedPoint(1, Point{c.x - 5000, c.y - 3000});
  view.setRubber(platform::cad::kRubberRect);
  QTest::mouseMove(&view, QPoint(1300, 300));
  view.repaint();
  save(dir, "v22-rubber-band", view);
  view.resetRubber();
  view.setDragFrame(6000, 4000);
  QTest::mouseMove(&view, QPoint(700, 600));
  view.repaint();
  save(dir, "v23-drag-frame", view);
  view.resetDrag();
  redrawAndSave(dir, "v24-plain", view);
  view.resize(1500, 900);
  view.zoomFit();
  redrawAndSave(dir, "v25-resized", view);
  view.resize(1920, 1080);
  view.zoomFit();
  redrawAndSave(dir, "v26-full-again", view);
}

// Compares every picture of one folder with the one of the same name in the other; 0 when all
// are the same to the pixel.
int compareFolders(const QString& a, const QString& b) {
  int differing = 0, compared = 0;
  for (const QString& name : QDir(a).entryList({"*.png"}, QDir::Files, QDir::Name)) {
    const QImage x = QImage(QDir(a).filePath(name)).convertToFormat(QImage::Format_ARGB32);
    const QImage y = QImage(QDir(b).filePath(name)).convertToFormat(QImage::Format_ARGB32);
    ++compared;
    if (x.isNull() || y.isNull() || x.size() != y.size()) {
      std::printf("%-40s missing or of another size\n", qPrintable(name));
      ++differing;
      continue;
    }
    long long pixels = 0;
    for (int r = 0; r < x.height(); ++r) {
      const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
      const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
      for (int col = 0; col < x.width(); ++col) pixels += p[col] != q[col];
    }
    if (pixels != 0) {
      std::printf("%-40s %lld pixels differ\n", qPrintable(name), pixels);
      ++differing;
    }
  }
  std::printf("%d pictures compared, %d differ\n", compared, differing);
  return compared > 0 && differing == 0 ? 0 : 1;
}

double goalsTimes = 1;

bool report(const char* what, double ms, double goal) {
  goal *= goalsTimes;
  const bool ok = ms <= goal;
  std::printf("%-44s %8.2f ms  %7.1f frames/s  (goal <= %.2f ms) %s\n", what, ms, 1000 / ms, goal, ok ? "ok" : "MISSED");
  return ok;
}

// A share of one time in another, limited like a time.
bool reportShare(const char* what, double share, double goal) {
  goal *= goalsTimes;
  const bool ok = share <= goal;
  std::printf("%-44s %8.3f                    (goal <= %.3f) %s\n", what, share, goal, ok ? "ok" : "MISSED");
  return ok;
}

// A figure printed beside the limited ones, with no goal of its own.
void inform(const char* what, double ms) { std::printf("%-44s %8.2f ms  %7.1f frames/s  (not limited)\n", what, ms, 1000 / ms); }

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
    else if (a == "--goals-times" && i + 1 < argc) goalsTimes = std::atof(argv[++i]);
    else if (a == "--compare" && i + 2 < argc) return compareFolders(QString::fromLocal8Bit(argv[i + 1]), QString::fromLocal8Bit(argv[i + 2]));
  }
  if (!(goalsTimes > 0)) {
    std::fprintf(stderr, "--goals-times needs a factor above 0\n");
    return 2;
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
  if (!saveDir.isEmpty()) {
    saveViews(saveDir, view, one);
    view.resize(1920, 1080);
    view.resetRubber();
    view.resetDrag();
  }
  view.zoomFit();
  view.reDraw();
  const double full = fullRedraw(view);
  std::printf("  drawn %d (the %d mark texts among them), texts skipped %d, blended %d\n", view.lastStats().drawn,
              one.members, view.lastStats().textsSkipped, view.lastStats().textsBlended);
  if (view.lastStats().textsSkipped != 0) {
    std::fprintf(stderr, "the full view skipped texts: its figure would cover no text\n");
    return 2;
  }
  ok &= report("full view painted afresh with every text, shown", full, 8);
  inform("  of it the scene paint", scenePaint(view));
  inform("  of it showing the picture", showOnly(view));
  ok &= report("full view, a member selected by turns, shown", selectionRedraw(view, one.doc, one.picked.column), 8);
  ok &= report("full view, a mark moved by turns, shown", editRedraw(view, one.doc, one.picked.column[2]), 8);
  inform("full view redrawn with nothing changed, shown", timePerFrame([&](int) {
           view.reDraw();
           view.repaint();
         }));
  const auto spread = [](const std::vector<double>& v) {
    std::printf("  (rounds %.2f .. %.2f)\n", *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
  };
  for (const bool out : {true, false}) {
    const NewZooms zooms = newZooms(view, one.doc, out);
    if (zooms.skipped != 0) {
      std::fprintf(stderr, "a new zoom level skipped %d texts: its figure would cover fewer texts\n", zooms.skipped);
      return 2;
    }
    const std::string label = std::string("zoomed ") + (out ? "out" : "in") + " to a level not shown before, shown";
    std::printf("%-44s %8.2f ms  (median of %d levels; not limited by itself)", label.c_str(), median(zooms.first),
                kNewZooms);
    spread(zooms.first);
    std::printf("%-44s %8.2f ms  (the same levels; not limited)", "  the same level painted afresh, shown", median(zooms.fresh));
    spread(zooms.fresh);
    std::printf("  %d new zoom levels, %d of them not the painter's pixels\n", kNewZooms, zooms.differing);
    ok &= zooms.differing == 0;
    ok &= reportShare("  the first paint's share of the level afresh", median(zooms.share), 1.25);
  }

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
  const PanInTurns pans = panInTurns(view);
  std::printf("%-44s %8.2f ms  (median of %d rounds; not limited by itself)", "pan step by a tenth (full view), shown",
              median(pans.pan), kPanTurns);
  spread(pans.pan);
  std::printf("%-44s %8.2f ms  (the same rounds; not limited)", "  the full view painted afresh, shown", median(pans.full));
  spread(pans.full);
  ok &= reportShare("  the pan step's share of the full view", median(pans.share), 1.0 / 3);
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
