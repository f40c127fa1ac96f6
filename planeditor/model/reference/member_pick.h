#pragma once
// The settings screens of the footing and column conversions beside the shared selection frame:
// the conversion pattern ("自動", "断面リスト選択", "変換無し（属性変換のみ）"), the storey's
// section lines, "「未定義」作成不可", and for columns the size window.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/member/records.h"
#include "planeditor/model/reference/ref_pick.h"

namespace planeditor::model::reference {

// The pick rows of the footing (102) and column (103) conversions.
extern const PickKind kFootingPick;
extern const PickKind kColumnPick;

inline constexpr const char* kEmptySize = "拾い対象のサイズを入力してください";
inline constexpr const char* kKeepFailed = "データの保持に失敗しました";

struct MemberPickForm {
  PickFrameForm frame;
  int memberKind = member::kFoundation;  // isolated footings or columns (kPillar)
  int pattern = 0;     // optChgPt
  std::vector<std::string> sections;                              // cmbSpPart
  std::vector<std::pair<std::string, std::string>> sectionKeys;   // kind code, symbol per line
  int sectionLine = 0;
  bool noUndefined = false;                                       // chkNoMakeDef
  std::array<std::string, 4> sizes;  // columns: X from, X to, Y from, Y to, as typed
  friend bool operator==(const MemberPickForm&, const MemberPickForm&) = default;
};

// The section line of an entry: kind code and symbol, a space, size 1 × size 2, and for the
// shapes with cuts their cut sizes (footings: both but for type 9; columns above type 4).
std::string memberSectionLine(int memberKind, const start::SectionEntry& e);

// The screen as it loads: the frame, pattern "自動", the storey's section lines (the first
// chosen), and for columns the upper bounds from the largest sizes.
MemberPickForm newMemberPickForm(const EditorContext& context, PickFrameForm frame, int memberKind);

// The command's own choices kept between showings.
struct MemberChoices {
  int pattern = 0;
  int sectionLine = 0;
  std::string sectionText;
  int chosen = -1;
  bool noUndefined = false;
  std::array<double, 4> sizes{};  // X from, X to, Y from, Y to
};
// The form filled from the kept choices (after a sample pick): the section line of the same text
// (without regard to case), else the first; the no-undefined box stays cleared; sizes above 0.
void fillMemberForm(MemberPickForm& form, const MemberChoices& kept);
// The form filled from the stored settings: columns' sizes first (only when they add up to 1 or
// more), the pattern, the section line, the box (footings: the section line before the pattern);
// a line the list does not have stops the filling there.
struct StoredMemberChoices {
  int pattern = 0;       // "…ChangeOption"
  int sectionLine = 0;   // "…SpList"
  int noUndefined = 0;   // "…CkDef"
  std::array<double, 4> sizes{};  // "PkPlrSize"
};
void fillMemberFormStored(MemberPickForm& form, const StoredMemberChoices& stored, bool frameWhole);
// The choices the form gives (whatever closed the screen).
MemberChoices readMemberForm(const EditorContext& context, const MemberPickForm& form);

// The check of "確定": the size boxes of columns filled, and a chosen section for the pattern
// "断面リスト選択". The message when it fails.
std::optional<std::string> checkMemberForm(const MemberPickForm& form);

// The number at the start of a size box (0 when there is none).
double sizeValue(const std::string& text);

}  // namespace planeditor::model::reference
