#pragma once
// The plans the drawing writers' tests export.
#include "platform/cad/document.h"
#include "platform/cad/line_styles.h"

namespace platform::cad::drawings {

// A small plan: a grid layer with a centre line and a dimension, a member layer with a circle,
// an arc, a polyline, a fill and a Japanese text, a hidden layer, and an element hidden on its own.
inline Document samplePlan() {
  Document doc;
  doc.setPaletteColor(3, 0x112233);
  doc.setLayerInfo(1, "通り芯層", true, true, true);
  doc.attributes().lineColor = 3;
  doc.attributes().lineType = kCentreLine;
  doc.addLine({0, 0}, {6000, 0});
  doc.attributes().lineType = 1;
  doc.attributes().textHeight = 250;
  doc.attributes().textWidth = 250;
  doc.addDimension({0, 0}, {6000, 0}, {0, 700});
  doc.setLayerInfo(2, "柱層", true, true, true);
  doc.attributes().lineColor = 1;
  doc.addCircle({1000, 1000}, 300);
  doc.addArc({2000, 2000}, 500, 0, 90);
  doc.addPoly({{0, 0}, {100, 0}, {100, 100}}, true);
  doc.addFillRgb({{10, 10}, {50, 10}, {50, 50}}, 0xA0B0C0);
  doc.attributes().textColor = 3;
  const ElementNo text = doc.addText({300, 400}, "C1 柱①");
  (void)text;
  doc.addPoint({5, 6});
  const ElementNo hidden = doc.addLine({9, 9}, {99, 99});
  doc.setVisible(hidden, false);
  doc.setLayerInfo(3, "参照層", true, false, true);
  doc.addLine({-10, -10}, {-20, -20});
  return doc;
}

// A wider plan: every line type, widths 1-6 and palette entries in turn, texts at the nine
// alignments turned, with a backslash and quotes (one before a comma), open and closed polylines, a
// dimension with its own text, a fill in a palette colour, an unnamed layer and a hidden one.
inline Document widePlan() {
  Document doc;
  doc.setLayerInfo(5, "ライン's", true, true, true);
  for (int t = 0; t < kLineTypeCount; ++t) {
    doc.attributes().lineType = static_cast<std::int16_t>(t);
    doc.attributes().lineWidth = static_cast<std::int16_t>(1 + t % 6);
    doc.attributes().lineColor = static_cast<std::int16_t>(t * 3 % kPaletteSize);
    doc.addLine({t * 1000.0, 0}, {t * 1000.0 + 750.25, 333.125});
    doc.addArc({t * 1000.0, 2000}, 400 + t, 10.0 * t, 350 - 7.5 * t);
  }
  doc.setLayerInfo(7, "", true, true, true);
  doc.attributes().lineType = 1;
  doc.attributes().lineWidth = 1;
  doc.addPoly({{0, 5000}, {1200.5, 5000}, {1200.5, 6000.75}}, false);
  doc.addPoly({{2000, 5000}, {3000, 5000}, {3000, 6000}, {2000, 6000}}, true);
  doc.addCircle({-5000, -5000}, 1234.567891);
  doc.addFill({{0, -100}, {100, -100}, {100, -200}}, 4);
  doc.addPoint({-1.5, 2.25});
  doc.attributes().textHeight = 300;
  doc.attributes().textWidth = 280;
  doc.attributes().textColor = 5;
  doc.addDimension({0, 0}, {3000, 4000}, {-800, 600});
  const char* texts[] = {"通り芯 X1", "\\100", "it's \"A\"", "a',b)'", "柱 C1①", "表示ソ能", "half ｶﾅ", "A,B)", "ｘ", "9"};
  for (int p = 0; p < 10; ++p) {
    doc.attributes().textPosition = static_cast<std::int16_t>(p % 9);
    doc.attributes().textAngle = p * 40.0;
    doc.addText({p * 700.0, 9000}, texts[p]);
  }
  doc.setLayerInfo(9, "隠し層", true, false, true);
  doc.addLine({1, 1}, {2, 2});
  return doc;
}

}  // namespace platform::cad::drawings
