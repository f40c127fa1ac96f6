#pragma once
// Texts fitted to a grid cell's width the way the build-out rows write them: right-aligned for
// numbers and codes, left-aligned for names; a longer text stays whole. A width counts the code
// page's bytes, as the cells do: a half-width kana one, a full-width character two.
#include <string>

#include "estimator/shell/sjis_text.h"

namespace estimator::takeoff::buildout {

inline std::string alignRight(std::string s, std::size_t width) {
  const auto w = std::size_t(shell::Len_B(s));
  if (w < width) s.insert(0, width - w, ' ');
  return s;
}
inline std::string alignLeft(std::string s, std::size_t width) {
  const auto w = std::size_t(shell::Len_B(s));
  if (w < width) s.append(width - w, ' ');
  return s;
}

}  // namespace estimator::takeoff::buildout
