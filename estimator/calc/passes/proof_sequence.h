#pragma once
// The proof sequence (プルーフＳＥＱ) of the rows the derived and end-formwork passes write.
#include <cstdio>
#include <string>

namespace estimator::calc::passes {

// A proof number as the column holds it: right-aligned in four characters.
inline std::string proofText(int proof) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%4d", proof);
  return buf;
}

}  // namespace estimator::calc::passes
