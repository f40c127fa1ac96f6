#pragma once
// Texts fitted to a grid cell's width the way the build-out rows write them: right-aligned for
// numbers and codes, left-aligned for names; a longer text stays whole.
#include <string>

namespace estimator::takeoff::buildout {

inline std::string alignRight(std::string s, std::size_t width) {
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}
inline std::string alignLeft(std::string s, std::size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

}  // namespace estimator::takeoff::buildout
