#pragma once
// What every member property screen shares without its widgets: reading the member (or the
// members of an area) into the initial record, the working record the controls write into, the
// section items of its combo box, the section choice, the area merge of the section and the
// posting of the result to the running command.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/member/edit_record.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/start/start_data.h"
#include "planeditor/properties/offsets.h"
#include "platform/cad/document.h"

namespace planeditor::properties {

using model::member::I2;
using model::member::I4;
using model::member::SpartInf;
using model::member::SpEditInf;
using model::member::SpSectionRef;

// Where a screen reads its members and posts its result.
struct FormContext {
  FormContext(platform::cad::Document& d, model::member::SpProperty& p, const model::start::StartData& s,
              model::member::SpEditResults& r)
      : drawing(d), property(p), data(s), results(r) {}
  platform::cad::Document& drawing;
  model::member::SpProperty& property;
  const model::start::StartData& data;
  model::member::SpEditResults& results;
  int floor = 0;  // the current storey
  model::member::SpGroupIndex* index = nullptr;
  // Tells the running command that a result was posted (its "_InfDlgOkEnd").
  std::function<void()> okEnd;
};

// The section part of the kind's record in the edit record; null for the slab openings.
SpSectionRef* sectionOf(SpEditInf& e, int kind);
const SpSectionRef* sectionOf(const SpEditInf& e, int kind);

// The kind's section entry at the index; null outside the list.
const model::start::SectionEntry* sectionEntry(const model::start::StartData& data, int kind, int listIdx);
// The entry's i-th size, 0 when it has none.
double sizeOf(const model::start::SectionEntry& e, std::size_t i);

// The sizes of a member drawn as a closed four-sided outline (its first polygon of five
// points): its first and second edge. Nullopt for any other outline.
std::optional<Sizes> outlineSizes(const platform::cad::Document& d, const std::string& group);
inline constexpr const char* kUndefinedItem = "*未定義部位*";
// The refusals of an undecided member's item: chosen anew, and kept at OK.
inline constexpr const char* kUndefinedKept =
    "『未定義』部位のままプロパティ変更することは出来ません\n[断面リスト]にて部位リスト定義を行ってください。";
inline constexpr const char* kUndefinedChosen = "『未定義』部位へ設定することは出来ません";

// A column entry's sizes along its own axes: A and B (kept third), a round one A both ways.
Sizes columnSizes(const model::start::SectionEntry& e);
// A column entry's item: kind code, symbol, then "φ" and the diameter of a round section or the
// two sides joined by "×".
std::string columnItemText(const model::start::SectionEntry& e);

// One member read for a screen: its edit record (group names, section index and the kind's
// record), its summary and its id.
struct MemberRead {
  SpEditInf edit;
  SpartInf summary;
  I4 id = 0;
  // Point members: the plan sizes along the member's axes and whether it is turned; the column
  // under a footing (its summary) when their angles agree up to a quarter turn.
  Sizes sizes;
  bool turned = false;
  std::optional<SpartInf> column;
};
// The member of the group when it is of one of the kinds and its record and section entry can
// be read: the first figure that is neither a group head nor a fill stands for it.
std::optional<MemberRead> readMember(FormContext& c, const std::string& group, const std::vector<int>& kinds);

// One item of the section combo box.
struct SectionItem {
  std::string kindCode;
  std::string symbol;
  int shape = 0;
  std::string text;
};

// What OK refuses with: the text and whether the box carries the screen's title ("設定値 入力不正";
// the take-off entry's refusal has no title of its own).
struct FormRefusal {
  std::string text;
  bool titled = true;
  bool plain = false;  // a bare box: no icon
};
// Adds a message to a refusal's text, an empty line between two.
void addRefusal(std::string& text, const char* message);

class PropertyForm {
 public:
  // The kind posted and the kinds the screen reads (the wall opening's two); the items are the
  // kind's section entries of the current storey (every fitting and sleeve: they have none).
  PropertyForm(FormContext& c, int kind, std::vector<int> reads);
  virtual ~PropertyForm() = default;

  bool SetInitialInf(const std::string& group);
  // True for a count above 0, even when no member could be read.
  bool SetInitialAreaInf(const std::vector<std::string>& groups);
  // Sets the working record up from the initial one, choosing its section item; false when the
  // screen has nothing to show (it then closes without a word).
  virtual bool SetInitialSpart();
  // The area's working record: the members' shared values. False without a member.
  bool mergeArea();
  // Posts member i of the area with what the screen holds laid over it; false outside the area.
  bool GetEditAreaInf(int index);
  // Posts the working record and tells the command.
  void post();

  // The last item of the section list's key (case and width aside); -1 none.
  int lastItemOf(const std::string& kindCode, const std::string& symbol) const;
  // The item chosen: its entry's index, kind code and symbol into the working record. False
  // (nothing changed) when the entry is not found.
  bool choose(int item);

  FormContext& context() const { return c_; }
  int kind() const { return kind_; }
  bool areaMode() const { return areaMode_; }
  // While SetInitialAreaInf reads the members.
  bool readingArea() const { return readingArea_; }
  int areaCount() const { return static_cast<int>(area_.size()); }
  const std::vector<SpEditInf>& area() const { return area_; }
  const std::vector<MemberRead>& areaReads() const { return areaReads_; }
  const MemberRead& read() const { return read_; }
  const std::vector<SectionItem>& items() const { return items_; }
  int chosen() const { return chosen_; }
  // The member's id as the label shows it; empty in area mode.
  const std::string& idText() const { return idText_; }

  SpEditInf initial;
  SpEditInf working;
  int undefinedItem = -1;  // the "*未定義部位*" item; -1 none

 protected:
  // The kind's own parts of the steps; the defaults are the frame's.
  virtual bool readMore(MemberRead&) { return true; }
  // Called by readMore: a member that refuses the whole area when an area is read (a "未" of a
  // kind that needs a section, an undecided member that cannot be measured); no effect alone.
  void refuseWholeArea() { areaRefused_ = true; }
  virtual bool setUp() { return true; }
  // The area merge: the first member's record is the working one; each further member merges
  // into it; then the screen shows what is shared.
  virtual void mergeFirst(const MemberRead& first) { (void)first; }
  virtual void mergeMore(const SpEditInf& other, const MemberRead& read) { (void)other, (void)read; }
  virtual void mergeDone() {}
  // Member i of the area as posted; false posts nothing.
  virtual bool lay(SpEditInf& member, int index);
  virtual void chosenMore(int item) { (void)item; }
  // The section entry of the working record's index.
  const model::start::SectionEntry* entry() const;
  // The take-off entry's check and completion with the kind's default target and the section's
  // symbol (single mode).
  std::optional<FormRefusal> completeMisc(model::member::SpZatuInf& z) const;

  void setChosen(int item) { chosen_ = item; }
  // The "*未定義部位*" item at the end of the list, once.
  void addUndefinedItem();
  // The items' texts from their entries (the current storey's, in list order).
  void nameItems(const std::function<std::string(const model::start::SectionEntry&)>& text);
  std::vector<SectionItem> items_;
  int sectionList_ = -1;

 private:
  FormContext& c_;
  int kind_;
  std::vector<int> reads_;
  bool areaMode_ = false;
  bool readingArea_ = false;
  bool areaRefused_ = false;
  std::vector<SpEditInf> area_;
  std::vector<MemberRead> areaReads_;
  MemberRead read_;
  int chosen_ = -1;
  std::string idText_;
};

}  // namespace planeditor::properties
