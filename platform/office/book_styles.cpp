// The cell formats: every change makes (or finds) the format that differs from the cell's in
// that one respect, so a sheet of many cells shares a handful of formats.
#include <charconv>
#include <sstream>

#include "platform/office/book_parts.h"

namespace platform::office {

namespace {

// This order is the index into Border::style and Border::color, and the edge number withEdge()
// takes. read() and xml() both go through it, so it is also the order in which the edges are
// written.
const char* const kEdges[4] = {"left", "right", "top", "bottom"};

// Formats known by id alone: numFmtId() hands out these ids without adding to numFmts, so xml()
// writes no <numFmt> for them.
const std::map<int, std::string>& builtinFormats() {
  static const std::map<int, std::string> m{
      {0, "General"},       {1, "0"},           {2, "0.00"},         {3, "#,##0"},
      {4, "#,##0.00"},      {9, "0%"},          {10, "0.00%"},       {11, "0.00E+00"},
      {12, "# ?/?"},        {13, "# ?\?/?\?"},    {14, "mm-dd-yy"},    {37, "#,##0 ;(#,##0)"},
      {38, "#,##0 ;[Red](#,##0)"}, {39, "#,##0.00;(#,##0.00)"}, {40, "#,##0.00;[Red](#,##0.00)"},
      {48, "##0.0E+0"},     {49, "@"}};
  return m;
}

}  // namespace

// Joins every field, so two formats share a key just when they agree throughout; a field left out
// would make intern() merge formats that differ in it. A default Xf gives "0|0|0|0|0|||0".
std::string Xf::key() const {
  std::ostringstream o;
  o << numFmt << '|' << font << '|' << fill << '|' << border << '|' << xfId << '|' << halign << '|' << valign
    << '|' << wrap;
  return o.str();
}

// The result is a position in xfs, which cells hold as their xf. Formats are therefore only
// appended, never moved or removed.
std::uint32_t Styles::intern(const Xf& x) {
  const std::string k = x.key();
  auto it = xfIndex.find(k);
  if (it != xfIndex.end()) return it->second;
  const auto id = static_cast<std::uint32_t>(xfs.size());
  xfs.push_back(x);
  xfIndex.emplace(k, id);
  return id;
}

// Looks among the built-in codes first, then the book's own, and otherwise adds the code one past
// the highest id in use, from 164 up. With own ids 164 and 170, a new code gets 171.
int Styles::numFmtId(const std::string& code) {
  for (const auto& [id, c] : builtinFormats())
    if (c == code) return id;
  int next = 164;
  for (const auto& [id, c] : numFmts) {
    if (c == code) return id;
    next = std::max(next, id + 1);
  }
  numFmts.emplace(next, code);
  return next;
}

// The book's own formats come first, so a file that defines a built-in id itself gets its own code
// back. An unknown id reads as "General".
std::string Styles::numFmtCode(int id) const {
  if (auto it = numFmts.find(id); it != numFmts.end()) return it->second;
  if (auto it = builtinFormats().find(id); it != builtinFormats().end()) return it->second;
  return "General";
}

// Results are remembered in derived under the source format, a slot and the value as text: slot 0
// is the font size, 1 the number format, 2 to 5 the four edges. A repeated request thus skips
// parsing the font's XML. An xf outside the list throws from at().
std::uint32_t Styles::withFontSize(std::uint32_t xf, double points) {
  auto key = std::make_tuple(xf, 0, shortest(points));
  if (auto it = derived.find(key); it != derived.end()) return it->second;
  // A copy, because changing the entry in place would restyle every cell that shares it.
  Xf x = xfs.at(xf);
  pugi::xml_document d;
  d.load_string(fonts.at(static_cast<std::size_t>(x.font)).c_str());
  pugi::xml_node font = d.child("font");
  pugi::xml_node sz = font.child("sz");
  if (!sz) sz = font.prepend_child("sz");
  // Setting a value on a missing attribute does nothing in pugixml, so the attribute has to exist
  // first.
  if (!sz.attribute("val")) sz.append_attribute("val");
  sz.attribute("val").set_value(shortest(points).c_str());
  // Fonts are compared as text; read() stores them through nodeXml() too, so a font already in the
  // book can be found again instead of added twice.
  const std::string text = nodeXml(font);
  int id = -1;
  for (std::size_t i = 0; i < fonts.size(); ++i)
    if (fonts[i] == text) id = static_cast<int>(i);
  if (id < 0) {
    id = static_cast<int>(fonts.size());
    fonts.push_back(text);
  }
  x.font = id;
  return derived[key] = intern(x);
}

// Any other alignment clears the horizontal setting, and xml() then leaves the attribute out;
// vertical alignment and wrapping stay as they were.
std::uint32_t Styles::withAlign(std::uint32_t xf, Align a) {
  Xf x = xfs.at(xf);
  x.halign = a == Align::Left ? "left" : a == Align::Center ? "center" : a == Align::Right ? "right" : "";
  return intern(x);
}

std::uint32_t Styles::withNumFmt(std::uint32_t xf, const std::string& code) {
  auto key = std::make_tuple(xf, 1, code);
  if (auto it = derived.find(key); it != derived.end()) return it->second;
  Xf x = xfs.at(xf);
  x.numFmt = numFmtId(code);
  return derived[key] = intern(x);
}

// The edge must be 0 to 3, as nothing here checks it. A line drawn over an existing one keeps that
// line's colour.
std::uint32_t Styles::withEdge(std::uint32_t xf, int edge, Line l) {
  auto key = std::make_tuple(xf, 2 + edge, std::to_string(static_cast<int>(l)));
  if (auto it = derived.find(key); it != derived.end()) return it->second;
  Xf x = xfs.at(xf);
  Border b = borders.at(static_cast<std::size_t>(x.border));
  b.style[edge] = l == Line::Thin ? "thin" : l == Line::Dotted ? "dotted" : "";
  // The colour goes with the line, so a border whose last edge is removed equals a plain one and
  // can share its entry.
  if (l == Line::None) b.color[edge].clear();
  else if (b.color[edge].empty()) b.color[edge] = "<color indexed=\"64\"/>";
  int id = -1;
  for (std::size_t i = 0; i < borders.size() && id < 0; ++i)
    if (borders[i] == b) id = static_cast<int>(i);
  if (id < 0) {
    id = static_cast<int>(borders.size());
    borders.push_back(b);
  }
  x.border = id;
  return derived[key] = intern(x);
}

// Expects empty lists: fontId, fillId and borderId in the file are positions, and match only if
// reading starts at 0.
void Styles::read(const pugi::xml_node& ss) {
  for (auto f : ss.child("numFmts").children("numFmt"))
    numFmts[f.attribute("numFmtId").as_int()] = f.attribute("formatCode").value();
  for (auto f : ss.child("fonts").children("font")) fonts.push_back(nodeXml(f));
  for (auto f : ss.child("fills").children("fill")) fills.push_back(nodeXml(f));
  for (auto b : ss.child("borders").children("border")) {
    Border x;
    for (auto a : b.attributes()) x.attributes += std::string(" ") + a.name() + "=\"" + xmlEscape(a.value(), true) + "\"";
    for (int e = 0; e < 4; ++e) {
      // A missing edge gives a null node, whose attributes read as "", the value for no line.
      pugi::xml_node n = b.child(kEdges[e]);
      x.style[e] = n.attribute("style").value();
      if (auto c = n.child("color")) x.color[e] = nodeXml(c);
    }
    if (auto dg = b.child("diagonal")) x.diagonal = nodeXml(dg);
    borders.push_back(x);
  }
  for (auto c : ss.child("cellXfs").children("xf")) {
    Xf x;
    x.numFmt = c.attribute("numFmtId").as_int();
    x.font = c.attribute("fontId").as_int();
    x.fill = c.attribute("fillId").as_int();
    x.border = c.attribute("borderId").as_int();
    x.xfId = c.attribute("xfId").as_int();
    if (auto al = c.child("alignment")) {
      x.halign = al.attribute("horizontal").value();
      x.valign = al.attribute("vertical").value();
      x.wrap = al.attribute("wrapText").as_bool();
    }
    // kept one for one, so the cells' indexes stay valid even where two read alike
    xfIndex.emplace(x.key(), static_cast<std::uint32_t>(xfs.size()));
    // emplace() keeps the first index of a key. If formats 3 and 7 read alike, intern() answers 3
    // while cells using 7 still find their entry.
    xfs.push_back(x);
  }
  for (const char* n : {"cellStyleXfs", "cellStyles", "dxfs", "tableStyles", "colors", "extLst"})
    if (auto node = ss.child(n)) rest.push_back({n, nodeXml(node)});
  // From here on, empty lists get an entry so that index 0 exists in each for the default format.
  if (fonts.empty()) fonts.push_back("<font><sz val=\"11\"/><name val=\"Calibri\"/></font>");
  if (fills.empty()) fills = {"<fill><patternFill patternType=\"none\"/></fill>", "<fill><patternFill patternType=\"gray125\"/></fill>"};
  if (borders.empty()) borders.push_back({});
  if (xfs.empty()) intern(Xf{});
}

// Starts the lists of a book not read from a file. The fonts and borders must be empty beforehand,
// since Xf{} refers to item 0 of each.
void Styles::makeDefault() {
  fonts.push_back("<font><sz val=\"11\"/><name val=\"Noto Sans CJK JP\"/><family val=\"3\"/><charset val=\"128\"/></font>");
  fills = {"<fill><patternFill patternType=\"none\"/></fill>", "<fill><patternFill patternType=\"gray125\"/></fill>"};
  borders.push_back({});
  intern(Xf{});
  rest.push_back({"cellStyleXfs", "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"});
  rest.push_back({"cellStyles", "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"});
}

// The schema fixes the order of the sections, which is why cellStyleXfs is taken from rest before
// cellXfs and the others after it. Fonts, fills and the parts in rest are already XML and go in
// unescaped.
std::string Styles::xml() const {
  std::string o =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
  if (!numFmts.empty()) {
    o += "<numFmts count=\"" + std::to_string(numFmts.size()) + "\">";
    for (const auto& [id, code] : numFmts)
      o += "<numFmt numFmtId=\"" + std::to_string(id) + "\" formatCode=\"" + xmlEscape(code, true) + "\"/>";
    o += "</numFmts>";
  }
  o += "<fonts count=\"" + std::to_string(fonts.size()) + "\">";
  for (const auto& f : fonts) o += f;
  o += "</fonts><fills count=\"" + std::to_string(fills.size()) + "\">";
  for (const auto& f : fills) o += f;
  o += "</fills><borders count=\"" + std::to_string(borders.size()) + "\">";
  for (const Border& b : borders) {
    // read() escaped these attributes and put a space before each, so they follow the tag name
    // directly.
    o += "<border" + b.attributes + ">";
    for (int e = 0; e < 4; ++e) {
      if (b.style[e].empty() && b.color[e].empty()) {
        o += std::string("<") + kEdges[e] + "/>";
        continue;
      }
      o += std::string("<") + kEdges[e];
      if (!b.style[e].empty()) o += " style=\"" + b.style[e] + "\"";
      o += ">" + b.color[e] + "</" + kEdges[e] + ">";
    }
    o += b.diagonal.empty() ? "<diagonal/>" : b.diagonal;
    o += "</border>";
  }
  o += "</borders>";
  auto restPart = [&](const char* n) {
    for (const XmlPart& p : rest)
      if (p.name == n) o += p.xml;
  };
  restPart("cellStyleXfs");
  o += "<cellXfs count=\"" + std::to_string(xfs.size()) + "\">";
  for (const Xf& x : xfs) {
    o += "<xf numFmtId=\"" + std::to_string(x.numFmt) + "\" fontId=\"" + std::to_string(x.font) + "\" fillId=\"" +
         std::to_string(x.fill) + "\" borderId=\"" + std::to_string(x.border) + "\" xfId=\"" + std::to_string(x.xfId) + "\"";
    if (x.numFmt) o += " applyNumberFormat=\"1\"";
    if (x.font) o += " applyFont=\"1\"";
    if (x.border) o += " applyBorder=\"1\"";
    // Only a format with some alignment needs a child element; the others close at once.
    const bool aligned = !x.halign.empty() || !x.valign.empty() || x.wrap;
    if (!aligned) {
      o += "/>";
      continue;
    }
    o += " applyAlignment=\"1\"><alignment";
    if (!x.halign.empty()) o += " horizontal=\"" + x.halign + "\"";
    if (!x.valign.empty()) o += " vertical=\"" + x.valign + "\"";
    if (x.wrap) o += " wrapText=\"1\"";
    o += "/></xf>";
  }
  o += "</cellXfs>";
  for (const char* n : {"cellStyles", "dxfs", "tableStyles", "colors", "extLst"}) restPart(n);
  o += "</styleSheet>";
  return o;
}

}  // namespace platform::office
