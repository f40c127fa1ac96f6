#pragma once
// Drawing files of the readers' tests, written as text.
#include <string>
#include <vector>

#include "platform/text/cp932.h"

namespace platform::cad::drawings {

// An SFC file of the features, one comment each (feature k's text on line 9 + 3k, numbered
// #20, #30, ...), as CP932; `whole` false leaves its end off.
inline std::string sfcText(const std::vector<std::string>& features, bool whole = true) {
  std::string s =
      "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\n"
      "FILE_NAME('t.sfc','2026-12-30T00:00:00',(''),(''),'SCADEC_API_Ver3.30$$3.1','t','');\n"
      "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\nENDSEC;\nDATA;\n";
  int n = 10;
  for (const auto& f : features) s += "/*SXF\n#" + std::to_string(n += 10) + " = " + f + "\nSXF*/\n";
  if (whole) s += "ENDSEC;\nEND-ISO-10303-21;\n";
  return text::utf8ToCp932(s);
}

// A DXF file of the blocks (the BLOCKS section left out when there are none) and the entities
// (the first entity's first value on line 8 without blocks).
inline std::string dxfFileText(const std::string& blocks, const std::string& entities) {
  return (blocks.empty() ? std::string() : "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n") +
         "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

}  // namespace platform::cad::drawings
