#pragma once
// The continuous footing's screen form: on the line members' offsets (a box without a number
// keeps the ends, without a word), the level below SL, the end types with what they connect to,
// the connections' divisions, the formwork of the two faces and the two connections, 集計階 and
// 躯体区分; a footing of no section ("未") cannot be opened, nor an area holding one.
#include <array>
#include <optional>
#include <string>

#include "planeditor/properties/formwork_items.h"
#include "planeditor/properties/line_form.h"

namespace planeditor::properties {

// The end types by their stored position; 片持 connects to a size, the others to a mark.
inline constexpr std::array<const char*, 5> kFootingEndTypes = {"    ", "Ｌ字", "Ｔ字", "＋字", "片持"};
inline constexpr int kCantileverEnd = 4;

class AreaFootingForm : public LineForm {
 public:
  explicit AreaFootingForm(FormContext& c);

  bool SetInitialSpart() override;
  // The storey height negated: the level shown for a footing without one.
  std::string defaultLevel() const;
  // The level box committed: both ends take it when it is a number, else both are emptied.
  void commitLevel();
  // A 接続寸法 typed: kept only when it is a number.
  static std::string connectSize(const std::string& text);
  // Whether an end of this type takes a size (片持) rather than a mark.
  static bool takesSize(int endType) { return endType == kCantileverEnd; }
  std::optional<FormRefusal> confirmChecks();

  model::member::SpAreaFoundationInf& footing() { return working.AreaFndEdit; }
  std::string level;  // txtSL
  FormworkItems formwork;

 protected:
  bool readMore(MemberRead& r) override;
  void mergeFirst(const MemberRead& first) override;
  void mergeMore(const SpEditInf& other, const MemberRead& read) override;
  void mergeDone() override;
  bool lay(SpEditInf& member, int index) override;

 private:
  // A footing's own level as the merge compares it: its level when a number, else the default.
  double levelOf(const model::member::SpAreaFoundationInf& f) const;
};

}  // namespace planeditor::properties
