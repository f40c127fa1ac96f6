#pragma once
// A standards page that is one choice: a column of option rows, each a clickable label, and the
// chosen row's value written to one column when the page closes. No checks. A row that holds a
// value of no option opens with nothing chosen and, unless the user chooses, keeps its value.
#include <QLabel>
#include <vector>

#include "estimator/standards/screens/option_rows.h"
#include "estimator/standards/screens/standards_page.h"

namespace estimator::standards::screens {

struct ChoicePageDef {
  const char* form;           // project edition
  const char* masterForm;     // master edition
  const char* caption;        // project edition
  const char* masterCaption;  // master edition
  const char* table;
  const char* column;
  std::vector<const char*> labels;  // option n + 1 stores n + 1
};

class ChoicePage : public StandardsPage {
  Q_OBJECT
 public:
  ChoicePage(const ChoicePageDef& def, PageHost host, QWidget* parent = nullptr);

  OptionRows* options() const { return options_; }
  QLabel* label(int index) const { return labels_.at(static_cast<std::size_t>(index)); }

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override { return std::nullopt; }
  void savePage(StandardsSave& save) override;

 private:
  const ChoicePageDef& def_;
  OptionRows* options_ = nullptr;
  std::vector<QLabel*> labels_;
};

}  // namespace estimator::standards::screens
