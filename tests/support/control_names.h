#pragma once
// Names no file, folder or register row takes as the user gave them: each holds a control
// character (C0, DEL, C1) or a byte that is no UTF-8, inside the name or at its end.
#include <string>
#include <vector>

namespace tests {

struct ControlName {
  const char* what;
  std::string name;
  bool utf8;  // whether a text box (a QString) can hold it
};

inline std::vector<ControlName> controlNames(const std::string& stem = "新") {
  return {
      {"a tab", stem + "\t名", true},
      {"a line feed", stem + "\n名", true},
      {"a carriage return", stem + "\r名", true},
      {"U+0085", stem + "\u0085名", true},
      {"DEL", stem + "\x7f名", true},
      {"U+0001", stem + "\x01名", true},
      {"a byte that is no UTF-8", stem + "\xff名", false},
      {"a cut sequence", stem + "\xe6\x96", false},
  };
}

}  // namespace tests
