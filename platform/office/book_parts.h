#pragma once
// The book's inner model, shared by its reader, its operations and its writer.
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "platform/files/disk/scratch_file.h"
#include "platform/office/book.h"

namespace platform::office {

struct Cell {
  enum Type : std::uint8_t { Blank, Number, Text, Bool };
  std::uint16_t col = 0;
  Type type = Blank;
  std::uint32_t xf = 0;
  union {
    double num;
    std::uint32_t str;
  };
  Cell() : num(0) {}
};

struct Row {
  float height = 0;  // points; 0: the sheet's default
  bool customFormat = false;
  std::uint32_t style = 0;
  std::vector<Cell> cells;  // ordered by column
  bool empty() const { return cells.empty() && height == 0 && !customFormat; }
};

struct ColumnSpan {
  int min = 1, max = 1;
  double width = 0;  // 0: the default width
  bool customWidth = false, hidden = false;
  std::uint32_t style = 0;
  bool hasStyle = false;
};

// The first rows of a sheet that have left memory (Sheet::finishRows): written as the save writes
// them, in order, into a work file of the process's own in the system's temporary folder
// (platform/files/disk ScratchFile: never opened through a link planted there, and no name of it
// left behind however the process ends).
struct WrittenRows {
  files::disk::ScratchFile file;
  int rows = 0;           // rows 1 to rows are written
  int last = 0;           // the last of them that holds something; 0 when none
  std::size_t cells = 0;  // their cells
};

// A sheet-level element kept as its XML text, in schema order.
struct XmlPart {
  std::string name;
  std::string xml;
};

struct Sheet::Data {
  std::string name;
  std::string rootAttributes;  // of <worksheet>, namespaces included
  std::vector<XmlPart> head;      // sheetPr, sheetViews, sheetFormatPr
  std::vector<ColumnSpan> cols;
  std::vector<XmlPart> tail;      // everything after sheetData (margins, page set-up, …)
  std::string rels;            // the sheet's relationships file, verbatim; "" when none
  std::vector<XmlPart> localNames;  // <definedName> of this sheet, without localSheetId
  std::vector<Row> rows;         // index = row − 1 − the rows written
  std::vector<int> breaks;
  bool breaksSet = false;
  std::shared_ptr<WrittenRows> written;  // none until rows are finished

  int writtenRows() const { return written ? written->rows : 0; }

  Row& row(int r);
  const Row* findRow(int r) const;
  Cell& cell(int r, int c, std::uint32_t defaultXf);
  const Cell* findCell(int r, int c) const;
  std::uint32_t defaultXf(int r, int c) const;
};

struct Border {
  std::string style[4];  // left, right, top, bottom: "" none
  std::string color[4];  // the edge's <color .../> element, "" none
  std::string diagonal;  // the <diagonal> element as read
  std::string attributes;
  bool operator==(const Border&) const = default;
};

struct Xf {
  int numFmt = 0, font = 0, fill = 0, border = 0, xfId = 0;
  std::string halign, valign;
  bool wrap = false;
  std::string key() const;
};

struct Styles {
  std::map<int, std::string> numFmts;  // the book's own formats (id ≥ 164 mostly)
  std::vector<std::string> fonts;      // <font> elements
  std::vector<std::string> fills;
  std::vector<Border> borders;
  std::vector<Xf> xfs;
  std::unordered_map<std::string, std::uint32_t> xfIndex;
  // cellStyleXfs, cellStyles, dxfs, tableStyles, colors, extLst as read
  std::vector<XmlPart> rest;
  std::map<std::tuple<std::uint32_t, int, std::string>, std::uint32_t> derived;

  std::uint32_t intern(const Xf& x);
  int numFmtId(const std::string& code);
  std::string numFmtCode(int id) const;
  std::uint32_t withFontSize(std::uint32_t xf, double points);
  std::uint32_t withAlign(std::uint32_t xf, Align a);
  std::uint32_t withNumFmt(std::uint32_t xf, const std::string& code);
  std::uint32_t withEdge(std::uint32_t xf, int edge, Line l);
  std::string xml() const;
  void read(const pugi::xml_node& styleSheet);
  void makeDefault();
};

struct Book::Data {
  std::vector<std::unique_ptr<Sheet>> sheets;
  Styles styles;
  std::vector<std::string> strings;
  std::unordered_map<std::string, std::uint32_t> stringIndex;
  pugi::xml_document workbook;
  std::vector<XmlPart> globalNames;
  std::vector<std::pair<std::string, std::string>> workbookRels;  // kept: (type, xml)
  std::vector<std::pair<std::string, std::string>> otherParts;    // zip name, bytes
  std::vector<std::pair<std::string, std::string>> contentDefaults;  // extension, type
  std::vector<std::pair<std::string, std::string>> contentOverrides;  // part, type (kept ones)

  std::uint32_t string(std::string_view s);
  Sheet* find(std::string_view name);
  std::size_t indexOf(std::string_view name) const;
};

// Writes rows as the sheet's XML has them, the first of them numbered firstRow; empty ones
// are left out.
void writeRows(std::ostream& o, const Row* rows, std::size_t count, int firstRow);

// Puts an element after the cells in its place, replacing one of the same name.
void putTail(std::vector<XmlPart>& tail, XmlPart p);

std::string xmlEscape(std::string_view s, bool attribute = false);
std::string shortest(double v);
std::string nodeXml(const pugi::xml_node& n);

}  // namespace platform::office
