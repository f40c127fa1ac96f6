#pragma once
// Draws a document through one QPainter, whatever the device: the window's scene image, a
// printer or a PDF writer. Colours come from the document's palette when the painting starts
// (so display-only palette changes show at the next paint); monochrome is a flag of the paint,
// never a change of the palette. Texts lower than a few pixels are skipped: unreadable, and
// most of the cost of a full view.
//
// Only elements the user can see are drawn: visible, on a visible layer, meeting the painted
// area. Temporary looks (highlights) replace an element's colour, line type or width.
#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/cad/document.h"
#include "platform/cad/view/viewport.h"

class QPainter;

namespace platform::cad::view {

class Fonts;

// The glyphs of a text at one size and stretch, shaped once and shared by every text that shows
// them: a plan repeats its marks, and a zoom gives them all a new size at once.
struct ShapedText {
  QList<QGlyphRun> runs;
  // The runs' glyphs one by one as the glyph blender reads them, with its font of each (while
  // blendStamp is the blender's).
  struct Glyph {
    void* font;
    quint32 index;
    QPointF at;
  };
  std::vector<Glyph> glyphs;
  std::uint64_t blendStamp = 0;
};

// A text as the renderer last drew it: its frame, and the glyphs of the size it was drawn at.
struct TextShape {
  TextFrame frame{};
  int pixels = -1, stretch = -1;
  std::shared_ptr<ShapedText> shaped;
};

struct RenderOptions {
  bool mono = false;            // black on white, palette untouched
  bool background = true;       // fill the painted area with the background entry (white when mono)
  int backgroundEntry = 0;      // the palette entry of the background
  bool paper = false;           // on paper: a white background, and white ink printed black
  double minTextPixels = 4;     // texts lower than this on the device are not drawn
  double lineWidthPixels = 1;   // device pixels per line-width unit (a printer's dots per screen pixel)
  bool showSelection = true;    // selected elements in the selection colour
  QColor selectionColor{255, 0, 255};
  int selectionEntry = -1;      // a palette entry for selected elements instead (-1: selectionColor)
  QString fontFamily = QStringLiteral("Noto Sans CJK JP");
  // On a raster device, upright texts from glyphs shaped once and kept (false: every text laid
  // out as it is drawn, as printers and PDF writers always get it). Both give the same pixels.
  bool keptGlyphs = true;
  // On a raster image painted without transform, clip or translucency of its own, solid lines
  // one pixel wide that run straight across or down, and upright fills, are written into its
  // pixels by this renderer (false: every element through the painter). Both give the same pixels.
  bool directPixels = true;
  // Told the share done (0-100) every twentieth of the elements; false stops the paint.
  std::function<bool(int percent)> progress;
};

// What one paint did, for tests and the benchmark.
struct RenderStats {
  int drawn = 0;         // elements drawn
  int culled = 0;        // outside the painted area
  int hidden = 0;        // invisible element or layer
  int textsSkipped = 0;  // too small to read
  int textsBlended = 0;  // drawn from coverage and results kept from earlier paints
  bool stopped = false;  // the progress callback stopped the paint
  // Adds the counts of another paint (of another part of the same picture).
  RenderStats& operator+=(const RenderStats& o) {
    drawn += o.drawn, culled += o.culled, hidden += o.hidden, textsSkipped += o.textsSkipped;
    textsBlended += o.textsBlended;
    stopped = stopped || o.stopped;
    return *this;
  }
};

// Line types: 1 solid, 2 dashed, 3 dotted, 4 dash-dot, 5 dash-dot-dot; any other value is
// solid. Text alignment (textPosition): 0 bottom left, 1 bottom centre, 2 bottom right,
// 3-5 middle, 6-8 top, left to right. Text frames: 0 none, 2 a rectangle in the frame colour
// filled, 1 and every other kind (4 on the marks of wall openings and sleeves) the rectangle.
class Renderer {
 public:
  explicit Renderer(const Document& document) : doc_(&document) {}

  // Paints the part of the view inside `area` (device pixels; empty: the whole window of the
  // viewport). The painter's own transform maps the viewport's pixels onto the device.
  RenderStats paint(QPainter& painter, const Viewport& viewport, const RenderOptions& options,
                    const QRectF& area = QRectF()) const;

  // Paints `area` (whole device pixels) again as a paint of the whole window leaves it, to the
  // pixel: the elements about it are followed without being drawn, so that lines drawn in one
  // call meet as they did. For a picture this renderer painted whole, where some elements
  // changed their look.
  RenderStats repaint(QPainter& painter, const Viewport& viewport, const RenderOptions& options, const QRect& area) const;

  // The box an element is drawn in (a few pixels more for pens and ticks); nullopt when it
  // draws nothing.
  static std::optional<Rect> paintedBox(const Element& e);

  // Only the listed elements (that are shown), over what the painter holds: no background.
  RenderStats paintElements(QPainter& painter, const Viewport& viewport, const RenderOptions& options,
                            const std::vector<ElementNo>& numbers) const;

  // Brings the renderer's copy of the drawing up to date and gives the boxes of the elements
  // changed since the last call, as they were and as they are; nullopt when the drawing was
  // read afresh meanwhile (anything may have changed).
  std::optional<std::vector<Rect>> takeChanges() const;

  // The colour of a palette entry as this paint would use it.
  static QColor paletteColor(const Document& document, int index, bool mono);
  // The same for a paint with these options (paper, mono).
  static QColor inkColor(const Document& document, int index, const RenderOptions& options);
  static QColor backgroundColor(const Document& document, const RenderOptions& options);

  // The box a text element covers in the drawing, alignment and turn included.
  static std::vector<Point> textCorners(const Element& text);

  const Document& document() const { return *doc_; }

 private:
  // An element as the paint loop reads it: its box, pen and points copied side by side, so
  // the loop runs through memory in order instead of through the document's tree.
  struct Item {
    Rect box;
    const Element* e;
    std::uint32_t first = 0;  // its points in points_
    std::uint32_t count = 0;
    std::int16_t color = 0, lineType = 1, lineWidth = 1;
    ElementType type = ElementType::Point;
    bool closed = false;
    bool rectFill = false;  // a fill that is an upright rectangle
    std::int32_t fillRgb = -1;  // a fill's own colour
  };
  // A text's place and attributes, so drawing it reads no element.
  struct TextPlace {
    Point at;
    Attributes attr;
  };
  // A run of consecutive items on one layer with the box around them: a paint passes over a run
  // that is hidden or off the area in one step, and draws in the document's order as before.
  struct Run {
    Rect box;
    std::uint32_t begin = 0, end = 0;
    std::uint16_t layerKey = 0;
  };
  void refresh() const;
  // Follows the document's changes since serial_ in place; false when it must be read afresh.
  bool applyChanges() const;
  // The item of an element (false: it draws nothing) and its layer key.
  bool makeItem(const Element& e, Item& it, std::uint16_t& key) const;
  void append(const Item& it, std::uint16_t key, std::int64_t z) const;
  // `followAll`: the whole window's elements are gone through, those outside `area` only
  // followed (see repaint).
  RenderStats paintSome(QPainter& painter, const Viewport& viewport, const RenderOptions& options, const QRectF& area,
                        const std::unordered_set<ElementNo>* only, bool followAll = false) const;

  const Document* doc_;
  mutable std::vector<Item> items_;
  // Per item: its layer, or kLayerCount for a hidden element; read first, so hidden storeys
  // cost a byte each.
  mutable std::vector<std::uint16_t> layerKey_;
  static constexpr std::uint16_t kGone = kLayerCount + 1;  // a deleted element's place
  mutable std::vector<std::int64_t> z_;        // per item: its element's place in the drawing order
  mutable std::vector<std::int32_t> itemOf_;   // by element number: its item, -1 none
  mutable std::int64_t frontZ_ = 0;            // the highest z read
  mutable std::size_t pointsRead_ = 0, textsRead_ = 0;  // the lists' sizes when last read afresh
  mutable std::vector<Rect> changedBoxes_;
  mutable bool readAfresh_ = true;
  mutable std::vector<Point> points_;
  // Texts: the string and its advance at 100 pixels (-1 until measured), by Item::first.
  mutable std::vector<QString> texts_;
  mutable std::vector<double> naturals_;
  mutable std::vector<TextShape> shapes_;  // by Item::first, like texts_
  mutable std::vector<TextPlace> places_;  // by Item::first, like texts_
  // Each string once (the texts share its characters), and by Item::first its place here; per
  // string the glyphs last shaped, which a zoom to a new size shapes once for all its texts.
  mutable QHash<QString, std::uint32_t> stringOf_;
  mutable std::vector<std::uint32_t> stringAt_;
  mutable std::vector<TextShape> stringShapes_;
  mutable std::vector<Run> runs_;
  mutable QString textFamily_;
  mutable std::shared_ptr<Fonts> fonts_;
  static constexpr std::uint64_t kNever = ~std::uint64_t(0);
  mutable std::uint64_t serial_ = kNever;
  mutable std::uint64_t identity_ = 0;  // the document's, when last read
};

}  // namespace platform::cad::view
