#pragma once
// Draws formatted report pages with QPainter. Every device works in twips: the painter is set up
// so that one logical unit is 1/1440 inch from the paper's top-left corner, which on QPdfWriter
// at 1440 dpi is its own unit. Fonts of the layouts map to the fonts installed here: "ＭＳ 明朝"
// is IPAMincho, "ＭＳ ゴシック" IPAGothic (both fixed-pitch, half-width characters at half an em,
// which the byte-width rules of the report texts assume).
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include "platform/report/core/page.h"

namespace platform::report::qt {

// The installed family that stands for a layout's font name.
QString fontFamily(const std::string& layoutFont);
QFont reportFont(const std::string& layoutFont, double points);

// Draws the page; the painter's transform must map twips to the device.
void drawPage(QPainter& painter, const core::Page& page);

// The whole A4 landscape sheet as a picture at the given pixels per inch, white paper.
QImage renderPage(const core::Page& page, double dotsPerInch);

}  // namespace platform::report::qt
