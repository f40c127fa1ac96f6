#pragma once
// New plan data set names about the most a set's name may hold in a root whose file system takes
// names of 255 bytes: 192 bytes, a full-width character (or a half-width kana) taking three, a
// half-width letter or digit one. The ones that fit take every name the set's work and the plan
// editor make of them.
#include <string>
#include <vector>

namespace tests {

struct LongSetName {
  const char* what;
  std::string name;
  bool fits;
};

// What the refusals give as the most a name may hold.
inline constexpr const char* kLongestSetNameWords = "全角・半角カナ64文字（半角英数字192文字）";

inline std::string repeated(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

inline std::vector<LongSetName> longSetNames() {
  return {
      {"192 half-width letters", std::string(192, 'a'), true},
      {"64 full-width characters", repeated("現", 64), true},
      {"40 full-width characters and 72 letters", repeated("現", 40) + std::string(72, 'b'), true},
      {"193 half-width letters", std::string(193, 'a'), false},
      {"65 full-width characters", repeated("現", 65), false},
      {"65 half-width kana", repeated("ｱ", 65), false},
      {"240 half-width letters", std::string(240, 'c'), false},
  };
}

}  // namespace tests
