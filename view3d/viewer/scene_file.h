// The scene files of zav3d-view: UTF-8 text, one item a line, fields separated by TABs: a leading
// word (plane, line or text) and then the arguments of AddPlane, AddLine or AddTextString in
// their order. Arrays (a plane's x, y and z values, normals and direction vectors) are one field
// of comma-separated numbers; colours are decimal or 0x-hexadecimal 0x00BBGGRR; the text comes
// last and may hold blanks. Blank lines and lines starting with "#" are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace view3d::viewer {

struct SceneRecord {
  enum class Kind { Plane, Line, Text } kind = Kind::Plane;
  int lineNumber = 0;
  uint32_t colour = 0, textColour = 0;
  int16_t floor = 0, type = 0;
  int32_t id = 0;
  int32_t count = 0;
  std::vector<double> x, y, z, vect;  // line: x, y, z hold its two ends
  double height = 0, width = 0;
  double px = 0, py = 0, pz = 0;      // text: its centre
  std::string text;
};

// False with `error` naming the line when any line is malformed; `out` is then left empty.
bool parseSceneText(const std::string& text, std::vector<SceneRecord>& out, std::string& error);
bool readSceneFile(const std::string& path, std::vector<SceneRecord>& out, std::string& error);

// Adds every record to a view offering AddPlane, AddLine and AddTextString; the text argument
// is made by `toText` from UTF-8. False with `error` when the view refuses a record.
template <class View, class ToText>
bool addRecords(View& view, const std::vector<SceneRecord>& records, ToText toText, std::string& error) {
  for (const SceneRecord& r : records) {
    int16_t result = 0;
    switch (r.kind) {
      case SceneRecord::Kind::Plane:
        result = view.AddPlane(r.colour, r.floor, r.type, r.id, r.count, r.x, r.y, r.z, r.vect, r.textColour,
                               r.height, r.width, toText(r.text));
        break;
      case SceneRecord::Kind::Line:
        result = view.AddLine(r.colour, r.floor, r.type, r.id, r.x[0], r.y[0], r.z[0], r.x[1], r.y[1], r.z[1]);
        break;
      case SceneRecord::Kind::Text:
        result = view.AddTextString(r.colour, r.floor, r.type, r.id, r.height, r.width, r.px, r.py, r.pz, r.vect,
                                    toText(r.text));
        break;
    }
    if (result != 0) {
      error = "line " + std::to_string(r.lineNumber) + ": the view refused the item";
      return false;
    }
  }
  return true;
}

}  // namespace view3d::viewer
