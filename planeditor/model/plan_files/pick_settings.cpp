/*
 * Saves and reads the pick settings of a member or line kind as keys in one section of an ini
 * file. groupOf maps the kinds to a key group, and keysOf builds that group's keys, each with its
 * own writer and reader. Saving and reading walk the same list, so a key added there is handled
 * both ways. The order of the list matters on reading, because the size rows must exist before
 * their ticks and marks are filled in. The first required key that is missing or refused ends the
 * read.
 */
#include "planeditor/model/plan_files/pick_settings.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>

#include "planeditor/model/member/records.h"
#include "planeditor/model/plan_files/file_io.h"
#include "planeditor/model/plan_files/plan_settings.h"
#include "platform/config/ini_file.h"
#include "platform/text/cp932.h"

namespace planeditor::model::plan_files {

namespace fs = std::filesystem;
using platform::config::IniDocument;

namespace {

enum class Group { None, Footing, Column, Beam, Wall, Grid, Aux };

// The member kind decides first; the line kind counts only when the member kind has no group of
// its own.
Group groupOf(int memberKind, int lineKind) {
  switch (memberKind) {
    case member::kFoundation: return Group::Footing;
    case member::kPillar: return Group::Column;
    case member::kBeam: return Group::Beam;
    case member::kWall: return Group::Wall;
    default: break;
  }
  if (lineKind == member::kXLine) return Group::Grid;
  if (lineKind == member::kAuxAlongY) return Group::Aux;
  return Group::None;
}

// An empty text gives no items, not one empty item. Empty items between or after commas are kept,
// since position carries meaning: "1,,3" gives "1", "" and "3", and "1," gives "1" and "".
std::vector<std::string> split(const std::string& v) {
  std::vector<std::string> out;
  if (v.empty()) return out;
  std::size_t start = 0;
  for (;;) {
    const auto comma = v.find(',', start);
    out.push_back(v.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

template <class T>
std::string join(const std::vector<T>& values, const std::function<std::string(const T&)>& text) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + text(values[i]);
  return out;
}

// The whole text must be a finite number: "12.5" passes, while "12mm", "inf" and an empty text
// give nullopt.
std::optional<double> real(const std::string& t) {
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

template <class T>
std::optional<T> integer(const std::string& t) {
  const auto v = real(t);
  // Goes through double, which holds 16-bit and 32-bit values exactly, and checks the range before
  // the cast, as casting an out-of-range double is undefined. For a 16-bit field "3.0" gives 3,
  // while "3.5" and "40000" are refused.
  if (!v || *v != std::floor(*v) || *v < std::numeric_limits<T>::min() || *v > std::numeric_limits<T>::max())
    return std::nullopt;
  return static_cast<T>(*v);
}

// One key of a group: how it is written, and how it is read (false: the read fails here).
struct Key {
  std::string name;
  std::function<std::string(const PickSetting&)> write;
  std::function<bool(const std::string&, PickSetting&)> read;
  bool optional = false;  // may be missing without stopping the read
};

std::string n(double v) { return shortestReal(v); }

// Bounds of what a stored group may hold: names of at most 255 bytes, at most 257 layer names.
constexpr std::size_t kNameBytes = 255;
constexpr std::size_t kLayerEntries = 257;
// The bound counts bytes, not characters. The optional result lets it serve both as a check and as
// a converter for fixedList.
std::optional<std::string> boundedName(const std::string& t) {
  if (t.size() > kNameBytes) return std::nullopt;
  return t;
}

template <std::size_t N, class T>
bool fixedList(const std::string& v, std::array<T, N>& field, const std::function<std::optional<T>(const std::string&)>& conv) {
  const auto parts = split(v);
  // Too many items refuse the value, but fewer are accepted and leave the remaining fields as they
  // were: "1,2" read into four fields sets the first two. Items before a bad one have already been
  // stored when false is returned.
  if (parts.size() > N) return false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto x = conv(parts[i]);
    if (!x) return false;
    field[i] = *x;
  }
  return true;
}

// Builds the keys in the order they are written and read. The small functions below each make one
// kind of key; tail, sizeRows and lineKeys append directly to k, so the order of their calls is
// the order of the keys.
std::vector<Key> keysOf(Group g) {
  std::vector<Key> k;
  const auto ck = [](const std::string& word) {
    return Key{word + "Ck",
               [](const PickSetting& s) {
                 return join<std::int16_t>({s.ck.begin(), s.ck.end()}, [](const std::int16_t& v) { return std::to_string(v); });
               },
               [](const std::string& v, PickSetting& s) {
                 // A switch that is no number reads as 0.
                 return fixedList<4, std::int16_t>(v, s.ck, [](const std::string& t) {
                   return std::optional<std::int16_t>(integer<std::int16_t>(t).value_or(0));
                 });
               }};
  };
  // A lenient key reads a value that is no 16-bit integer as 0; otherwise such a value stops the
  // read. Either way the key itself must be present unless it is also marked optional.
  const auto single16 = [](const std::string& name, std::int16_t PickSetting::*f, bool lenient = false) {
    return Key{name, [f](const PickSetting& s) { return std::to_string(s.*f); },
               [f, lenient](const std::string& v, PickSetting& s) {
                 const auto x = integer<std::int16_t>(v);
                 if (!x && !lenient) return false;
                 s.*f = x.value_or(0);
                 return true;
               }};
  };
  // Reads the single colour as 32-bit, unlike the 16-bit colour lists of the beam and wall groups.
  const auto color32 = [](const std::string& name) {
    return Key{name, [](const PickSetting& s) { return std::to_string(s.color); },
               [](const std::string& v, PickSetting& s) {
                 const auto x = integer<std::int32_t>(v);
                 if (!x) return false;
                 s.color = *x;
                 return true;
               }};
  };
  const auto list16 = [](const std::string& name, std::vector<std::int16_t> PickSetting::*f) {
    return Key{name,
               [f](const PickSetting& s) { return join<std::int16_t>(s.*f, [](const std::int16_t& v) { return std::to_string(v); }); },
               [f](const std::string& v, PickSetting& s) {
                 // Collected aside and moved in at the end, so a bad item leaves the old list
                 // whole. An empty value gives an empty list.
                 std::vector<std::int16_t> out;
                 for (const auto& p : split(v)) {
                   const auto x = integer<std::int16_t>(p);
                   if (!x) return false;
                   out.push_back(*x);
                 }
                 s.*f = std::move(out);
                 return true;
               }};
  };
  // The closing keys of the footing, column, beam and wall groups. With lenientChange,
  // ChangeOption may be missing, and a bad ChangeOption or SpList reads as 0, though SpList must
  // still be present. CkDef may be missing in all four groups, but a value that is there must be a
  // valid integer.
  const auto tail = [&](const std::string& word, bool lenientChange) {
    Key change = single16(word + "ChangeOption", &PickSetting::changeOption, lenientChange);
    change.optional = lenientChange;
    k.push_back(change);
    k.push_back(single16(word + "SpList", &PickSetting::spList, lenientChange));
    Key def = single16(word + "CkDef", &PickSetting::ckDef);
    def.optional = true;
    k.push_back(def);
  };
  // Keys shared by beams and walls, told apart by the word in front. Size, SizeCk and SizeMark are
  // three parallel lists that together describe the rows.
  const auto sizeRows = [&](const std::string& word) {
    k.push_back({word + "Len", [](const PickSetting& s) { return n(s.len[0]) + "," + n(s.len[1]); },
                 [](const std::string& v, PickSetting& s) { return fixedList<2, double>(v, s.len, real); }});
    k.push_back({word + "Size",
                 [](const PickSetting& s) { return join<PickSizeRow>(s.sizeRows, [](const PickSizeRow& r) { return n(r.size); }); },
                 [](const std::string& v, PickSetting& s) {
                   std::vector<PickSizeRow> rows;
                   for (const auto& p : split(v)) {
                     const auto x = real(p);
                     if (!x) return false;
                     // Size creates the rows afresh with tick 0 and no mark, so it has to be read
                     // before SizeCk and SizeMark, which only fill in rows that exist.
                     rows.push_back({*x, 0, {}});
                   }
                   s.sizeRows = std::move(rows);
                   return true;
                 }});
    k.push_back({word + "SizeCk",
                 [](const PickSetting& s) {
                   return join<PickSizeRow>(s.sizeRows, [](const PickSizeRow& r) { return std::to_string(r.ck); });
                 },
                 [](const std::string& v, PickSetting& s) {
                   const auto parts = split(v);
                   // More ticks than rows are refused; with fewer, the remaining rows keep tick 0.
                   // Sizes "100,150,200" with ticks "1,0" tick the first row only. A tick that is
                   // no integer reads as 0.
                   if (parts.size() > s.sizeRows.size()) return false;
                   for (std::size_t i = 0; i < parts.size(); ++i) s.sizeRows[i].ck = integer<std::int16_t>(parts[i]).value_or(0);
                   return true;
                 }});
    k.push_back({word + "SizeMark",
                 [](const PickSetting& s) { return join<PickSizeRow>(s.sizeRows, [](const PickSizeRow& r) { return r.mark; }); },
                 [](const std::string& v, PickSetting& s) {
                   const auto parts = split(v);
                   if (parts.size() > s.sizeRows.size()) return false;
                   // All marks are checked before the first is stored, so an overlong one leaves
                   // the rows without a partial set.
                   for (const auto& t : parts)
                     if (!boundedName(t)) return false;
                   for (std::size_t i = 0; i < parts.size(); ++i) s.sizeRows[i].mark = parts[i];
                   return true;
                 }});
    k.push_back(ck(word));
    k.push_back(list16(word + "Color", &PickSetting::colorList));
    k.push_back(list16(word + "Type", &PickSetting::typeList));
    k.push_back(list16(word + "Width", &PickSetting::widthList));
    k.push_back({word + "Layer", [](const PickSetting& s) { return join<std::string>(s.layerList, [](const std::string& t) { return t; }); },
                 [](const std::string& v, PickSetting& s) {
                   auto names = split(v);
                   if (names.size() > kLayerEntries) return false;
                   for (const auto& t : names)
                     if (!boundedName(t)) return false;
                   s.layerList = std::move(names);
                   return true;
                 }});
    tail(word, true);
  };
  // Keys of the groups that hold one colour, type, width and layer instead of lists. All five keys
  // are required, and apart from the switches a bad number stops the read.
  const auto lineKeys = [&](const std::string& word) {
    k.push_back(ck(word));
    k.push_back(color32(word + "Color"));
    k.push_back(single16(word + "Type", &PickSetting::type));
    k.push_back(single16(word + "Width", &PickSetting::width));
    k.push_back(single16(word + "Layer", &PickSetting::layer));
  };
  switch (g) {
    case Group::Footing:
      lineKeys("PkFnds");
      // This key is spelled out because its name does not begin with the "PkFnds" used for the
      // rest of the group. A missing name stops the read, but an empty one is accepted.
      k.push_back({"PkFndLayerName", [](const PickSetting& s) { return s.layerName; },
                   [](const std::string& v, PickSetting& s) {
                     if (!boundedName(v)) return false;
                     s.layerName = v;
                     return true;
                   }});
      tail("PkFnds", false);
      break;
    case Group::Column:
      // All four sizes share one key, separated by commas.
      k.push_back({"PkPlrSize",
                   [](const PickSetting& s) { return n(s.size[0]) + "," + n(s.size[1]) + "," + n(s.size[2]) + "," + n(s.size[3]); },
                   [](const std::string& v, PickSetting& s) { return fixedList<4, double>(v, s.size, real); }});
      lineKeys("PkPlr");
      tail("PkPlr", false);
      break;
    case Group::Beam: sizeRows("PkBm"); break;
    case Group::Wall: sizeRows("PkWl"); break;
    case Group::Grid:
      lineKeys("PkBline");
      k.push_back({"PkBlineMark",
                   [](const PickSetting& s) { return s.mark[0] + "," + s.mark[1] + "," + s.mark[2] + "," + s.mark[3]; },
                   [](const std::string& v, PickSetting& s) {
                     return fixedList<4, std::string>(v, s.mark, boundedName);
                   }});
      break;
    case Group::Aux: lineKeys("PkFline"); break;
    case Group::None: break;
  }
  return k;
}

fs::path pickPath(const fs::path& dataFolder) { return dataFolder / kPickSettingsFile; }

}  // namespace

bool savePickSetting(const fs::path& dataFolder, int memberKind, int lineKind, const PickSetting& s) {
  const Group g = groupOf(memberKind, lineKind);
  // Kinds without a group have nothing to store, which counts as success; the file is neither read
  // nor created.
  if (g == Group::None) return true;
  const fs::path file = pickPath(dataFolder);
  IniDocument doc;
  std::error_code ec;
  // The existing file is loaded first, so keys of other groups survive the save. If it is there
  // but cannot be read, the save gives up instead of replacing it with this group alone.
  if (fs::exists(file, ec)) {
    const auto bytes = readBytes(file);
    if (!bytes) return false;
    doc = IniDocument::fromBytes(*bytes);
  }
  try {
    // The keys are set in memory and the file is written once at the end, so an exception while
    // composing them leaves it as it was. Exceptions from composing, converting or writing become
    // false.
    for (const Key& k : keysOf(g)) doc.write(kPickSection, k.name, k.write(s));
    platform::text::writeCp932File(file, doc.text());
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// Fills s key by key, so after false it may hold a mix of new and earlier values; use it only when
// true is returned. Keys that are skipped keep what s held on entry, so pass a fresh PickSetting
// to get the defaults.
bool readPickSetting(const fs::path& dataFolder, int memberKind, int lineKind, PickSetting& s) {
  const fs::path file = pickPath(dataFolder);
  std::error_code ec;
  // Checked before the group, so a kind without one gives false when there is no file and true,
  // with s unchanged, when there is.
  if (!fs::exists(file, ec)) return false;
  const Group g = groupOf(memberKind, lineKind);
  if (g == Group::None) return true;
  const auto bytes = readBytes(file);
  if (!bytes) return false;
  const IniDocument doc = IniDocument::fromBytes(*bytes);
  for (const Key& k : keysOf(g)) {
    std::optional<std::string> v = doc.find(kPickSection, k.name);
    // A value beginning with this marker counts as a missing key: "PkBmChangeOption" is then
    // skipped, being optional, while "PkBmLen" ends the read with false.
    if (v && v->compare(0, 9, "===ERR===") == 0) v.reset();
    if (!v) {
      if (k.optional) continue;
      return false;
    }
    if (!k.read(*v, s)) return false;
  }
  return true;
}

}  // namespace planeditor::model::plan_files
