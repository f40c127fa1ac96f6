#pragma once
// The readings the body-bar routines share: the list row's fields, bar field groups, counts.
#include <string>

#include "estimator/calc/wall/body/body_bars.h"
#include "estimator/calc/wall/wall_text.h"
#include "estimator/shell/rounding.h"

namespace estimator::calc::wall::body {

using platform::db::asCurrency;
using platform::db::asInt;

struct BodyBars::Quantities {
  Currency length, left, right, joints, lap;
  std::int64_t bars = 0;
  bool deduction = false;  // the total takes the anchorage and laps away
};

namespace detail {

// An anchorage over its ends: half at each of two; one end's whole in its column.
inline void splitAnchorage(BodyBars::Quantities& q, Currency all, int ends, bool singleOnLeft) {
  if (ends == 2) {
    q.left = all / Currency::fromInt(2);
    q.right = all - q.left;
  } else if (ends == 1) {
    (singleOnLeft ? q.left : q.right) = all;
  }
}

inline const platform::db::Value& field(const WallRecord& w, const std::string& column) {
  static const platform::db::Value kNull;
  if (!w.rows) return kNull;
  return (*w.rows)[w.at][column];
}
inline std::string text(const WallRecord& w, const std::string& column, std::size_t width = 1) { return fit(field(w, column), width); }
inline int whole(const WallRecord& w, const std::string& column) { return static_cast<int>(asInt(field(w, column))); }
// Pitches are stored in millimetres.
inline Currency pitch(const WallRecord& w, const std::string& column) { return millimetres(asInt(field(w, column))); }

// A bar field group of the list (縦筋外, 横筋内 …): its two sets and the pitch.
struct FieldGroup {
  BarSet one, two;
  bool twoDiameters() const { return two.diameter != 0; }
  // The first set of a pair: set 1 unless the second diameter is the larger.
  const BarSet& first() const { return two.diameter <= one.diameter ? one : two; }
  const BarSet& second() const { return two.diameter <= one.diameter ? two : one; }
  bool empty() const {
    return one.grade == " " && two.grade == " " && one.diameter == 0 && two.diameter == 0 && one.pitch == Currency();
  }
  bool operator==(const FieldGroup& o) const {
    return one.grade == o.one.grade && one.diameter == o.one.diameter && two.grade == o.two.grade &&
           two.diameter == o.two.diameter && one.pitch == o.one.pitch;
  }
};

inline FieldGroup fieldGroup(const WallRecord& w, const std::string& prefix) {
  const Currency p = pitch(w, prefix + "ピッチ");
  return {{text(w, prefix + "材種１"), whole(w, prefix + "径１"), p}, {text(w, prefix + "材種２"), whole(w, prefix + "径２"), p}};
}

// up(x): rounded up on one decimal, so 10.04 is 10 and 10.1 is 11.
inline std::int64_t up(Currency length, Currency divisor) {
  return static_cast<std::int64_t>(shell::Marume(length.toDouble() / divisor.toDouble(), 0, shell::kRoundUp));
}

inline std::int64_t barCount(int countType, Currency length, Currency p, int adjust) {
  const Currency twice = p * std::int64_t{2};
  switch (countType) {
    case 1: return 2 * up(length, twice) + adjust;
    case 2: return up(length, p) + adjust;
    case 3: return up(length, twice) + adjust;
    case 4: return up(length, twice);
    default: return 0;
  }
}

inline bool blankOrWall(const std::string& c) { return c == " " || c == "W"; }

// The width-stop pitch is kept in hundredths of a metre.
inline Currency widthStopPitch(const WallRecord& w) { return Currency::fromInt(whole(w, "巾止ピッチ")) / Currency::fromInt(100); }

// The top and bottom bars of one face (上下外… or 上下内…).
struct EndFields {
  int type;
  BarSet set;
  Currency length;
  bool operator==(const EndFields&) const = default;
};
inline EndFields endFields(const WallRecord& w, const std::string& face) {
  return EndFields{whole(w, "上下" + face + "タイプ"),
                   {text(w, "上下" + face + "材種"), whole(w, "上下" + face + "径"), pitch(w, "上下" + face + "ピッチ")},
                   asCurrency(field(w, "上下" + face + "長さ"))};
}
// The faces of the end bars by ＳＷＴ: the outer one; for "W" both as one (factor 2) when equal,
// else each.
template <class Pass>
inline void endBarFaces(const WallRecord& w, Pass pass) {
  const EndFields outer = endFields(w, "外"), inner = endFields(w, "内");
  if (text(w, "ＳＷＴ") != "W") pass(outer, 1);
  else if (!(outer == inner)) pass(outer, 1), pass(inner, 1);
  else pass(outer, 2);
}

// The main bar sets of one direction by ＳＷＴ, each followed by its weld row.
template <class Add>
inline void mainBars(const WallRecord& w, const std::string& outerPrefix, const std::string& innerPrefix, int item, Add add) {
  const std::string swt = text(w, "ＳＷＴ");
  const FieldGroup outer = fieldGroup(w, outerPrefix), inner = fieldGroup(w, innerPrefix);
  auto sets = [&](const FieldGroup& g, int bar, int factor, bool half) {
    auto at = [&](BarSet s) {
      if (half) s.pitch = s.pitch / Currency::fromInt(2);
      return s;
    };
    if (!g.twoDiameters()) {
      add(bar, at(g.one), half ? 1 : 2, factor);
    } else {
      add(bar, at(g.first()), 3, factor);
      add(bar, at(g.second()), 4, factor);
    }
  };
  if (swt == "T") sets(outer, item, 1, true);
  else if (swt == "S") sets(outer, item, 1, false);
  else if (swt == "W" && (inner.empty() || inner == outer)) sets(outer, item, 2, false);
  else if (swt == "W") {
    sets(outer, item + 1, 1, false);
    sets(inner, item + 2, 1, false);
  }
}

}  // namespace detail

}  // namespace estimator::calc::wall::body
