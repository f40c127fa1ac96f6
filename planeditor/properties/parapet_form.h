#pragma once
// The parapet screen's form: on the line members' offsets (a box without a number keeps the
// ends, without a word), the corner and chin-stop places, the connection symbols, 集計階 and
// 躯体区分; a parapet of no section ("未") cannot be opened.
#include <optional>
#include <string>

#include "planeditor/properties/line_form.h"

namespace planeditor::properties {

class ParapetForm : public LineForm {
 public:
  explicit ParapetForm(FormContext& c);

  bool SetInitialSpart() override;
  // A places count typed or shown: kept only when it is a number, else emptied.
  static std::string places(const std::string& text);
  std::optional<FormRefusal> confirmChecks();
  model::member::SpParapetInf& parapet() { return working.ParapetEdit; }

 protected:
  bool readMore(MemberRead& r) override;
  void mergeMore(const SpEditInf& other, const MemberRead& read) override;
  bool lay(SpEditInf& member, int index) override;
};

}  // namespace planeditor::properties
