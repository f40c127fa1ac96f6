#pragma once
// A standards page of choices: one or more groups of option rows (in a frame each where there
// are several), each row a clickable label, and each group's chosen value written to its column
// when the page closes. No checks. A column that holds a value of no option opens with nothing
// chosen in its group and, unless the user chooses, keeps its value.
#include <QLabel>
#include <optional>
#include <vector>

#include "estimator/standards/screens/option_rows.h"
#include "estimator/standards/screens/standards_page.h"

namespace estimator::standards::screens {

struct ChoiceGroup {
  const char* frame;                // its frame's caption; nullptr for a page of one group
  const char* column;
  std::vector<const char*> labels;  // option n + 1 stores n + 1
  // Where a page wants more:
  std::vector<int> values = {};       // option n stores values[n] instead
  std::optional<int> fallback = {};   // chosen when the stored value is of no option
  std::optional<int> unchosen = {};   // written when no option is chosen
  const char* alsoColumn = nullptr;   // written the same value
  std::vector<int> numbers = {};      // the options' and labels' numbers, where they do not run on
  bool blackWithoutChoice = false;    // no option chosen shows every label black, not grey
  const char* note = nullptr;         // a text in the frame before its options
  int frameNumber = 0;                // its frame's number, where it is not the group's place
};

// A framed block titled by a label, holding the frames of consecutive groups side by side.
struct ChoiceBlock {
  const char* title;
  int frame;              // the block's frame number
  int label;              // the title's index among the Label100 labels
  std::size_t first;      // its first group
  std::size_t count;      // and how many follow
};

struct ChoicePageDef {
  const char* form;           // project edition
  const char* masterForm;     // master edition
  const char* caption;        // project edition
  const char* masterCaption;  // master edition
  const char* table;
  std::vector<ChoiceGroup> groups;  // Option and Label numbers run on through the groups
  bool framesSideBySide = false;    // the groups' frames in one row, not one below the other
  std::vector<ChoiceBlock> blocks = {};  // blocks one below the other, holding their groups' frames
};

class ChoicePage : public StandardsPage {
  Q_OBJECT
 public:
  ChoicePage(const ChoicePageDef& def, PageHost host, QWidget* parent = nullptr);

  OptionRows* options(int group = 0) const { return options_.at(static_cast<std::size_t>(group)); }
  // The labels of every group, in their numbers' order.
  QLabel* label(int index) const { return labels_.at(static_cast<std::size_t>(index)); }

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override { return std::nullopt; }
  void savePage(StandardsSave& save) override;

 private:
  const ChoicePageDef& def_;
  std::vector<OptionRows*> options_;
  std::vector<QLabel*> labels_;
};

}  // namespace estimator::standards::screens
