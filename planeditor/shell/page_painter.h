#pragma once
// Paints an area of a document into a rectangle of a QPainter: on the screen on the drawing's
// background colour, on paper on white with the colours that would vanish there (white and the
// background's) in black; black and white paints every line and text black and every fill in
// the paper's white. The palette is read, never changed.
#include <QPainter>

#include "platform/cad/document.h"

namespace planeditor::shell {

struct PaintMode {
  bool paper = false;
  bool mono = false;
};

void paintDocument(QPainter& painter, const platform::cad::Document& doc, const platform::cad::Rect& area,
                   const QRectF& target, PaintMode mode);

}  // namespace planeditor::shell
