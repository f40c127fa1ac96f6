#pragma once
// Printing the current storey of the plan: the print frame and factor (a paper-sized area at a
// chosen scale from a clicked origin, or the visible area fitted to the paper), the title texts
// and their band added as temporary elements, the page painted by the caller's painter, and the
// plan left as it was. Black and white is a flag handed to the painter: the palette is never
// changed for it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/editor_context.h"

namespace planeditor::commands {

struct PrintOptions {
  model::SpDispSw switches;  // figure, mark and ID per family, as the dialog's boxes give them
  bool title = true;         // "物件名"
  double titleSize = 3;      // 1 to 10, a size typed between them too
  bool reference = false;    // "参照図"
  bool mono = false;         // "モノクロ"
  bool byScale = false;      // "縮尺指定" (else "表示領域")
  double scale = 50;         // the number after "1/"
};

// What is printed: the drawing area from origin, factor paper millimetres per drawing unit.
struct PrintArea {
  platform::cad::Rect frame;     // the paper-sized area (scale) or the visible area (view)
  platform::cad::Point origin;   // the lower-left corner of the page: the frame's x, the band's lower edge - 10
  double factor = 0;             // paper mm per drawing unit
};

// A paper of w × h mm at 1/s from the origin: the frame w × s by h × s, the factor 1 / s.
PrintArea scaleArea(platform::cad::Point origin, double paperW, double paperH, double s);
// The visible area fitted to the paper: the factor that fits both width and height.
PrintArea viewArea(const platform::cad::Rect& view, double paperW, double paperH);

// The drawing a print goes onto and what it adds beyond the plan name: the plan prints its storey
// title and lays its band in the background entry 12; another drawing (the earthwork drawing)
// names its own entries and adds its own temporary elements (a legend) through extras, which
// answers nullopt when it could not make them (nothing is printed then).
struct PrintTarget {
  platform::cad::Document* drawing = nullptr;  // nullptr: the plan
  bool floorTitle = true;
  int titleColor = 11;
  int bandColor = 12;
  std::function<std::optional<std::vector<platform::cad::ElementNo>>(const PrintArea& area)> extras;
};

// The floor title of the current storey and the title texts added for a print; their element
// numbers in order (the plan name first, when asked for).
std::vector<platform::cad::ElementNo> addPrintTitle(model::EditorContext& context, const PrintOptions& options,
                                                    double factor, platform::cad::Point origin,
                                                    const PrintTarget& target = {});

// The page painter: paints the area of the plan (drawing units) onto the page at the factor.
using PagePainter = std::function<bool(const platform::cad::Rect& area, double factor, bool mono)>;

// How a print ended: on the page, given up by the user before anything was printed (the PDF file
// a print without a printer goes to not chosen), or refused. Only a refused print is told.
enum class PrintEnd { Printed, GivenUp, Failed };

// Prints the current storey: the members as options.switches show them, titles and band, the
// page (under the progress window), then every temporary element deleted and the display
// switches put back. paperW, paperH: the printable size in millimetres. False
// when nothing was printed.
bool printPlan(model::EditorContext& context, const PrintOptions& options, double paperW, double paperH,
               const std::optional<platform::cad::Point>& origin, const platform::cad::Rect& visible,
               const PagePainter& paint);

// The same print on the target's drawing. Everything it adds or changes (titles, band, extras and
// whatever extras hides) is one reverted batch, so the drawing is left as it was.
bool printDrawing(model::EditorContext& context, const PrintTarget& target, const PrintOptions& options,
                  double paperW, double paperH, const std::optional<platform::cad::Point>& origin,
                  const platform::cad::Rect& visible, const PagePainter& paint);

}  // namespace planeditor::commands
