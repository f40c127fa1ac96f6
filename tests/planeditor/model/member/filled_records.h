/*
 * Walks a record's layout and writes a value made from a running counter through each field's
 * accessor. Because the layout drives it, the tests follow a changed record without edits here.
 * The same type and seed give the same record, so a test can call it again for the expected value.
 */
#pragma once
// Records with every stored field set to a value of its own (texts in Japanese and in ASCII, of
// varying lengths), so a field read from the wrong place shows.
#include <string>

#include "planeditor/model/member/record_layout.h"

namespace tests::members {

using namespace planeditor::model::member;

inline const char* const kTexts[] = {"ＳＬ－基礎底", "F1", "柱脚Ｈ", "", "ｺﾝｸﾘｰﾄ強度", "900", "鉄筋不要", "G12"};

template <class R>
R filledRecord(int seed = 0) {
  R r{};
  // The vertices must exist before the walk, as the accessors reach into them.
  if constexpr (requires { r.VtxCount; }) {
    r.VtxCount = 3;
    r.Vertex.resize(3);
  }
  int n = seed;
  for (const Block<R>& block : layoutOf<R>().blocks) {
    const int repeat = block.repeat == kVertexCount ? 3 : block.repeat;
    for (int i = 0; i < repeat; ++i)
      for (const FieldDesc<R>& f : block.fields) {
        // A bit mask over the repeats: a value of 2 keeps the field for repeat 1 only, and -1 for
        // all.
        if (f.onlyFor != -1 && !(f.onlyFor & (1 << i))) continue;
        if (std::string_view(f.name) == "VtxCount") continue;
        ++n;
        const FieldRef v = f.at(r, i);
        switch (f.width) {
          case Width::I2: {
            // Runs from -50 to 249; n = 1 gives -49. Flags and checked fields get values of their
            // own below.
            I2 x = static_cast<I2>(n % 300 - 50);
            if (f.flag != Flag::Plain) x = n % 2 ? kTrue : kFalse;
            if (f.check == Check::SlabType) x = 2;
            if (f.check == Check::Below9) x = 6;
            *std::get<I2*>(v) = x;
            break;
          }
          case Width::I4: *std::get<I4*>(v) = 100000 + n; break;
          case Width::R8: *std::get<double*>(v) = f.check == Check::AtLeast1 ? 100 + n : 1.25 * n - 17.5; break;
          case Width::Str: {
            std::string t = kTexts[n % 8];
            if (t.empty() && f.check != Check::None) t = "無";
            *std::get<std::string*>(v) = t + std::to_string(n % 7 == 0 ? n : 0).substr(n % 7 == 0 ? 0 : 1);
            break;
          }
        }
      }
  }
  return r;
}

}  // namespace tests::members
