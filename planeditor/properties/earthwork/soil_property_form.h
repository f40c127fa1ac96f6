#pragma once
// What every earthwork property screen shares without widgets: the part records (one part or an
// area of parts of one kind), the edited record the boxes write into, the apply flags that decide
// which fields an area edit writes into every part, the box entry rules, the margin questions and
// the colour choice. The quantities of each kind are in soil_quantities.h.
//
// The record a screen posts is the model's SoilSpartInf: a screen edits only its kind's values.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/earthwork/soil_records.h"
#include "planeditor/model/earthwork/soil_standards.h"
#include "planeditor/model/start/start_data.h"

namespace planeditor::properties::earthwork {

namespace ew = model::earthwork;

// The fields a screen shows in boxes and check boxes.
enum class SoilField : int {
  Depth,      // ＧＬ－基礎下 / ＧＬ－梁天端 / ＧＬ－床天端 / 根切り深さ
  Margin1,    // ①
  Margin2,    // ②
  Margin3,    // ③
  Margin4,    // ④
  Conc,       // 捨ｺﾝｸﾘｰﾄ厚
  Gravel,     // 砂利地業厚
  Over,       // 出幅
  Finish,     // 仕上厚
  PileDia,    // 杭径
  PileCount,  // 杭本数
  AllRoot,    // 総掘－基礎下
  WallMark,   // 壁記号
  RupFlag,    // ラップルコンクリート 計算する
  RupHeight,
  RupDehaba,
  RupYohaba,
  RupX,
  RupY,
  HenkeiFlag,   // 変形基礎は外周面積を掘削数量とする
  RetainQty,    // 山留め数量を計上する
  RetainName,   // 名称
  EmptyVolume,  // 空m3で計上する
  Height,       // 高さ (footing slab: the void volume's height)
  GravExist,    // 地業不要 (continuous-footing and beam roots)
  Count
};
inline constexpr int kSoilFieldCount = static_cast<int>(SoilField::Count);

// How a box takes its text.
enum class SoilEntry {
  NeverEmpty,        // an emptied box becomes "0" and stores 0
  ClearedWhenEmpty,  // an emptied box leaves the field unwritten in an area edit
  IgnoreEmpty,       // an emptied box changes nothing
  AsTyped,           // the text is stored as it stands, also empty (the wall mark, the name)
};

// The fields shown as check boxes, 1 ticked and 0 not: the rubble flag, the irregular footing,
// the retaining quantity, the void volume and 地業不要.
bool soilCheckField(SoilField field);

// The entry rule of a field on the screen of a kind (the floor's GL box never stays empty).
SoilEntry soilEntryOf(int screenKind, SoilField field);

// The screen kind a part kind opens: 30, 31, 32/33 (own kind), 34, 36 (also for 38), 3, 4; 0 for
// a kind that has no screen.
int soilScreenKind(int partKind);
// The caption of the screen of a part kind ("独立基礎プロパティ" ...); empty when none.
std::string soilScreenCaption(int partKind);

// Half up to the given decimals, steadied against the binary representation (2.675 → 2.68).
double roundHalfUp(double value, int decimals);
// "####0" and "####0.00".
std::string formatWhole(double value);
std::string formatTwo(double value);
// A number as plain text: up to 15 significant digits, no trailing zeros (150.5, 100).
std::string formatPlain(double value);
// "####0.0#": one decimal at least, two at most (12 → "12.0", 1.4773 → "1.48").
std::string formatOneTwo(double value);

// An item of the skimming's floor or footing-slab mark combo: the entry's kind code and symbol
// and the text shown ("S1 150": code, symbol, a blank, its first size). The blank item has all
// empty.
struct SoilMarkItem {
  std::string code, symbol, text;
};
// The blank item, then one per entry of the storey (in list order).
std::vector<SoilMarkItem> soilMarkItems(const std::vector<model::start::SectionEntry>& entries, int floor);

// The skimming's two marks.
enum class SoilMark : int { Floor = 0, Slab = 1 };

class SoilPropertyForm {
 public:
  // screenKind as soilScreenKind gives it.
  explicit SoilPropertyForm(int screenKind);

  int kind() const { return kind_; }
  // Opens one part; false for a part of another kind (36 takes a retaining line too).
  bool openOne(const ew::SoilSpartInf& part);
  // Opens an area; parts of other kinds are passed over. False when none is left.
  bool openArea(const std::vector<ew::SoilSpartInf>& parts);
  bool areaMode() const { return area_; }
  int count() const { return area_ ? static_cast<int>(parts_.size()) : (start_ ? 1 : 0); }
  // "選択数：n".
  std::string countLabel() const;

  const ew::SoilSpartInf& edited() const { return edited_; }
  const ew::SoilSpartInf& starting() const { return start_ ? *start_ : edited_; }

  // The text a box shows: empty where the parts of an area differ (flag cleared) or for a
  // disabled margin (−1); lengths "####0", the texts as stored.
  std::string shown(SoilField field) const;
  bool applies(SoilField field) const { return flags_[static_cast<int>(field)]; }
  // A margin stored as −1 has no box (the member's end meets another): shown empty, disabled,
  // never written, and the margin questions pass it over.
  bool marginDisabled(int index) const;

  // The box's text changed. A text that is not a number keeps the field's value and clears its
  // flag, so an area edit does not write the kept value into every part. Returns the text the
  // box is to show ("0" for an emptied never-empty box; empty for an end margin of a root along
  // a member that is not a number, a sign alone being a number still typed).
  std::string enter(SoilField field, const std::string& text);
  // An adjustment cell (row 0 to 4, column 0 X, 1 Y, 2 depth): a number from −999.99 to 999.99,
  // kept with two decimals ("1.234" → "1.23", "5" → "5.00"), or empty; false otherwise and nothing
  // changes.
  bool enterCell(int row, int column, const std::string& text);
  std::string cell(int row, int column) const;

  // The colour buttons; a used button always applies in an area edit. Where the parts of an area
  // differ the buttons show the table's first colour and black, on a beam root's screen the first
  // part's colours.
  void setLineColour(ew::I2 index);
  void setFillColour(ew::I4 rgb);
  ew::I2 lineColour() const;
  ew::I4 fillColour() const;

  // The margin question on leaving the GL box: asked unless the box is empty, the value is
  // within 1 of the last accepted one, or the overall-excavation box holds a non-zero number.
  bool asksOnDepthLeave(const std::string& depthBox, const std::string& allRootBox) const;
  // Asked on leaving the overall-excavation box when its text differs from the last accepted
  // (an area asks nothing for an empty box or 0).
  bool asksOnAllRootLeave(const std::string& allRootBox) const;
  // The margins a Yes puts in the boxes (disabled ones left alone); each goes through enter.
  void fillMargins(const ew::SoilMargins& margins);
  // The rubble check box of a footing root ticked (on) or not: the flag stored, the levelling
  // concrete and gravel 0 while it is ticked and back to what they were before it was ticked when
  // it is unticked, and the four margins the defaults for the GL value with those thicknesses.
  // False (nothing changed) when the flag holds that value already or the kind has none.
  bool setRubble(bool on, const ew::SoilStandSetting& stand);
  void acceptDepth() { lastDepth_ = depthValue(); }
  // Yes to the overall-excavation question: the box's text becomes the part's, also an emptied
  // box, whose entry alone changes nothing. A text that is no number is not taken.
  void takeAllRoot(const std::string& text);
  // After the question, either answer: the part's own text is the last accepted, so an emptied
  // box answered No asks again each time it is left.
  void acceptAllRoot();

  // The record posted for part index of an area: its own record with every applying field, the
  // colours and the applying cells of the edited record; nullopt out of range.
  std::optional<ew::SoilSpartInf> areaRecord(int index) const;
  // What 確定 posts for one part.
  const ew::SoilSpartInf& posted() const { return edited_; }

  // Skimming: the combo item showing the mark (case ignored), -1 for none: the mark is not among
  // the items, or the parts of an area differ in it.
  int markItem(SoilMark mark, const std::vector<SoilMarkItem>& items) const;
  // An item chosen: its code and symbol become the mark, which then applies to every part of an
  // area; the blank item empties the mark (the mark stays when the combo has no other item).
  void chooseMark(SoilMark mark, const std::vector<SoilMarkItem>& items, int item);
  bool markApplies(SoilMark mark) const { return plowMarkFlags_[static_cast<int>(mark)]; }

  // Footing slab and floor: the slab's kind code and symbol, "-----" where the parts of an area
  // differ.
  std::string slabMark() const;

  double depthValue() const;
  double margin(int index) const;

 private:
  int kind_;
  bool area_ = false;
  std::optional<ew::SoilSpartInf> start_;
  std::vector<ew::SoilSpartInf> parts_;
  ew::SoilSpartInf edited_;
  std::array<bool, kSoilFieldCount> flags_{};
  std::array<bool, 2> colourFlags_{};
  bool markFlag_ = true;
  std::array<bool, 2> plowMarkFlags_{};  // the skimming's floor and footing-slab marks
  std::array<std::array<bool, 3>, ew::kSoilAdjustRows> cellFlags_{};
  double lastDepth_ = 0;
  std::string lastAllRoot_;
  std::pair<double, double> beforeRubble_{};  // levelling concrete and gravel before the tick

  void resetFlags(bool to);
  void merge(const ew::SoilSpartInf& other);
};

// The fields the screen of the kind shows, in its merge order.
const std::vector<SoilField>& soilFieldsOf(int screenKind);
// The entry rule of a field.
SoilEntry soilEntryOf(SoilField field);

// The colour screen: the option chosen when it opens for a kind at a line colour index (the
// kind's default index for the default option, 16 to 31 for a user colour; an index outside 0
// to 31 chooses 16); nullopt for a kind outside 30 to 34, which the screen refuses.
std::optional<int> soilColourChoice(int kind, int index);
// The default line colour index of a kind (30 → 0 … 34 → 4); −1 for others.
int soilDefaultColour(int kind);
inline constexpr const char* kSoilColourRefusal = "情報が不正です。削除し再作成する事をお勧めします";

}  // namespace planeditor::properties::earthwork
