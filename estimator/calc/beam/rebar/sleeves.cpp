// Sleeve bars around the pipe openings of a span, into 計算 or, for sleeves totalled with the
// exterior works, into 外構計算.
#include "estimator/calc/beam/rebar/rebar_pass.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/chars.h"
#include "platform/text/width.h"

namespace estimator::calc::beam::rebar {

using result::marume;

// A single space stands for "no grade", both for diameter 0 and for a pair without an entry.
// Callers test the result for blank, so it must not become a visible text.
std::string RebarPass::gradeOf(const std::string& strengthCode, int diameter) const {
  if (diameter == 0) return " ";
  return gradesByStrength_.code(strengthCode, diameter).value_or(" ");
}

void RebarPass::Sleeve_Keisan(const std::string& mark) {
  // The mark is compared by its collation key and not byte by byte. A mark without a list entry
  // leaves a note and writes no bars.
  const auto found = sleeveIndex_.find(platform::text::collationKey(mark));
  if (found == sleeveIndex_.end()) {
    note("記号 " + mark + " のスリーブリストがありません");
    return;
  }
  const auto row = sleeves_[found->second];
  const auto text = [&](const char* column) -> std::string {
    const int i = sleeves_.columnIndex(column);
    // A column the list does not have reads as empty text, the same as a blank cell, so the
    // defaults below cover both.
    return i < 0 ? std::string() : platform::db::asText(row[static_cast<std::size_t>(i)]);
  };
  std::optional<int> exterior;
  const std::string exteriorCode = shell::trimSpaces(text("集計外構"));
  // exterior stays unset for a blank code, which is what keeps the bars in the ordinary results.
  if (!exteriorCode.empty()) exterior = static_cast<int>(listNumber(exteriorCode));
  const HariSpan& s = spanRecord();
  // The build-outs are entered in millimetres, while the section's width and depth are already in
  // metres.
  const auto buildOut = [&](std::size_t f) { return Currency::fromDouble(listNumber(s.text(f)) / 1000.0); };
  const Currency top = buildOut(HariSpan::field("フカシ厚上")), bottom = buildOut(HariSpan::field("フカシ厚下")),
                 left = buildOut(HariSpan::field("フカシ厚左")), right = buildOut(HariSpan::field("フカシ厚右"));
  const Currency D = Currency::fromDouble(listNumber(text("直径")) / 1000.0);
  const Currency width = section().money(HariDanmen::field("梁巾")), depth = section().money(HariDanmen::field("梁成"));
  // The defaults keep their leading space because the code is passed on as it is, untrimmed.
  const std::string lapCode = shell::trimSpaces(text("継手長さ")).empty() ? " 40D" : text("継手長さ");
  const auto codeLength = [&](const std::string& code, int d, const std::string& grade) {
    return marume(fromSingle(ListTeichaku_Len2(tables, code, d, strength(), grade, Currency())), 2);
  };
  struct Kind {
    const char* prefix;
    int item;
  };
  // The last four kinds share item 38, so only their prefix tells them apart when the columns are
  // read.
  static constexpr std::array<Kind, 9> kKinds{{{"斜筋", 33}, {"縦筋", 34}, {"横筋", 35}, {"上縦筋", 36}, {"下縦筋", 37},
                                                {"他筋１", 38}, {"他筋２", 38}, {"他筋３", 38}, {"他筋４", 38}}};
  for (const Kind& k : kKinds) {
    const std::string p = k.prefix;
    // The diameter column switches a kind on: when it is blank, its count and length are not
    // looked at.
    if (shell::trimSpaces(text((p + "径").c_str())).empty()) continue;
    BarRow bar;
    bar.item = k.item;
    bar.grade = text((p + "材種").c_str());
    bar.diameter = static_cast<int>(listNumber(text((p + "径").c_str())));
    if (shell::trimSpaces(bar.grade).empty()) bar.grade = gradeOf(strength(), bar.diameter);
    const std::string countText = text((p + "本数").c_str());
    const bool anchored = p == "斜筋" || p == "横筋";
    if (p == "斜筋") {
      const std::string shape = text("形状コード");
      // For an opening of 0.20, shape A gives 0.40 and shape B or a blank gives 0.20. The listed
      // count is doubled for either.
      if (shape == "A") bar.length = marume(D * std::int64_t{2}, 2);
      else if (shell::trimSpaces(shape).empty() || shape == "B") bar.length = marume(D, 2);
      bar.bars = 2 * static_cast<std::int64_t>(listNumber(countText));
    } else if (p == "縦筋") {
      // This is the perimeter of the section with its build-outs: a beam 0.40 by 0.70 without any
      // gives 1.10 * 2 = 2.20.
      bar.length = marume((depth + width + top + bottom + left + right) * std::int64_t{2}, 2);
      bar.bars = 2 * static_cast<std::int64_t>(listNumber(countText));
    } else if (p == "横筋") {
      bar.length = marume(D, 2);
      bar.bars = 2 * static_cast<std::int64_t>(listNumber(countText));
    } else if (p == "上縦筋" || p == "下縦筋") {
      // A listed length wins. Otherwise the hoop encloses the full width and half the depth left
      // beside the opening: 0.40 by 0.70 with an opening of 0.20 gives (0.40 + 0.25) * 2 = 1.30.
      const std::string lengthText = text((p + "長さ").c_str());
      if (!shell::trimSpaces(lengthText).empty())
        bar.length = marume(Currency::fromDouble(listNumber(lengthText) / 1000.0), 2);
      else
        bar.length = marume(((width + left + right) + ((depth + top + bottom) - D) / Currency::fromInt(2)) * std::int64_t{2}, 2);
      if (!shell::trimSpaces(countText).empty()) {
        bar.bars = static_cast<std::int64_t>(listNumber(countText));
      } else {
        const double pitch = listNumber(text((p + "ピッチ").c_str()));
        if (!(pitch > 0)) {
          // Neither a count nor a pitch: nothing to count the bars by.
          note("記号 " + mark + " のスリーブリストの" + p + "に本数もピッチもありません");
          continue;
        }
        // Diameter and pitch are both in millimetres, so no conversion is needed. 250 at pitch 100
        // is 2.5, rounded up to 3, plus the closing bar makes 4.
        bar.bars = static_cast<std::int64_t>(shell::Marume(listNumber(text("直径")) / pitch, 0, shell::kRoundUp)) + 1;
      }
    } else {
      bar.length = marume(Currency::fromDouble(listNumber(text((p + "長さ").c_str())) / 1000.0), 2);
      bar.bars = static_cast<std::int64_t>(listNumber(countText));
    }
    // Only the diagonal and horizontal bars are anchored. This must come before the joints, which
    // are counted on the length including both anchorages.
    if (anchored) {
      const std::string code = text((p + "定着長さ").c_str());
      const Currency a = codeLength(shell::trimSpaces(code).empty() ? " 35D" : code, bar.diameter, bar.grade);
      bar.anchorLeft = bar.anchorRight = a;
    }
    bar.joints = stockJoints(bar.length + bar.anchorLeft + bar.anchorRight, bar.diameter);
    bar.jointLength = codeLength(lapCode, bar.diameter, bar.grade);
    bar.keepJointLength = true;  // the sleeve list's lap length is written also without joints
    // The mark and sequence are filled in only for rows that go to the exterior works.
    if (exterior) {
      bar.exteriorMark = mark;
      bar.exteriorSeq = shell::trimSpaces(text("ＳＥＱ"));
    }
    writeBar(bar, exterior);
  }
}

}  // namespace estimator::calc::beam::rebar
