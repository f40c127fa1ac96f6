/*
 * Runs a Python script on a workbook through a pipe and parses the bar-separated lines it prints
 * into maps a test can query. readXlsx fills the result in one pass. The lookups then build the
 * same "<sheet>!<ref>" key that the parser stored. A missing cell and an empty one both read as an
 * empty value, so a test that must tell them apart asks for the cell pointer.
 */
#pragma once
// A workbook read back by an independent reader (python3-openpyxl) through
// tests/support/xlsx_read.py.
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_paths.h"

namespace tests {

struct XlsxCell {
  bool number = false;
  std::string value, format, fontSize, align, edges;  // edges: "left,top,bottom,right" styles
};

struct XlsxReadBack {
  bool available = true;  // false: the reader is not installed
  std::string failure;    // the reader's output when it did not finish
  std::vector<std::string> sheets;
  std::map<std::string, XlsxCell> cells;           // "<sheet>!<ref>"
  std::map<std::string, std::string> heights;      // "<sheet>!<row>"
  std::map<std::string, std::string> breaks, pages;  // by sheet

  const XlsxCell* cell(const std::string& sheet, const std::string& ref) const {
    auto it = cells.find(sheet + "!" + ref);
    return it == cells.end() ? nullptr : &it->second;
  }
  std::string value(const std::string& sheet, const std::string& ref) const {
    const XlsxCell* c = cell(sheet, ref);
    return c ? c->value : std::string();
  }
};

// Empty fields are kept: "a||b" gives three fields and an empty line gives one empty field, so the
// parser may read f[0] without a check.
inline std::vector<std::string> splitBar(const std::string& l) {
  std::vector<std::string> f;
  std::string::size_type a = 0;
  for (;;) {
    const auto b = l.find('|', a);
    f.push_back(l.substr(a, b == std::string::npos ? std::string::npos : b - a));
    if (b == std::string::npos) return f;
    a = b + 1;
  }
}

inline XlsxReadBack readXlsx(const std::filesystem::path& file) {
  XlsxReadBack r;
  // Debian's interpreter, where python3-openpyxl installs
  const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  const std::string command =
      python + " " + std::string(VUDADI_SOURCE_DIR) + "/tests/support/xlsx_read.py '" + file.string() + "' 2>&1";
  // The pipe is closed by the unique_ptr on each return path. The exit status is dropped, so
  // success is judged by the SHEETS line alone; stderr is merged into the output and a Python
  // traceback therefore ends up in failure.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string all;
  if (pipe) {
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe.get())) all += buf.data();
  }
  std::istringstream in(all);
  bool sawSheets = false;
  for (std::string l; std::getline(in, l);) {
    if (l == "NO-OPENPYXL") {
      r.available = false;
      return r;
    }
    const auto f = splitBar(l);
    if (f[0] == "SHEETS") {
      sawSheets = true;
      r.sheets.assign(f.begin() + 1, f.end());
    } else if (f[0] == "CELL" && f.size() == 9) {
      // The field count is checked before indexing, so a line that is too short or too long is
      // skipped instead of read out of range.
      r.cells[f[1] + "!" + f[2]] = {f[3] == "n", f[4], f[5], f[6], f[7], f[8]};
    } else if (f[0] == "ROW" && f.size() == 4) {
      r.heights[f[1] + "!" + f[2]] = f[3];
    } else if (f[0] == "BREAKS" && f.size() == 3) {
      r.breaks[f[1]] = f[2];
    } else if (f[0] == "PAGE" && f.size() == 4) {
      r.pages[f[1]] = f[2] + "/" + f[3];
    }
  }
  if (!sawSheets) r.failure = all.empty() ? "no output" : all;
  return r;
}

}  // namespace tests
