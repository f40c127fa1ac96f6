#pragma once
// Form_A06_New4 "杭データ作成": the name of a new pile sheet and the two loss rates (kept in the
// workstation's guide file, section "杭工事", as the next defaults). ＯＫ runs the pile sheet and
// opens it calculated in the sheet editor, or says why not: input errors wait in 杭エラーリスト
// for the pile error list of the main screen.
#include <QDialog>
#include <optional>

#include "estimator/earthwork/piles/pile_run.h"
#include "estimator/project/screens/screen_context.h"
#include "estimator/shell/guide/guide_settings.h"

class QLabel;
class QPushButton;

namespace ui {
class TextBox;
}

namespace estimator::earthwork::piles::screens {

inline constexpr const char* kPileSection = "杭工事";
inline constexpr const char* kConcreteLossKey = "コンクリートロス率";
inline constexpr const char* kRebarLossKey = "鉄筋ロス率";

class Form_A06_New4 : public QDialog {
  Q_OBJECT
 public:
  Form_A06_New4(project::screens::ScreenContext& ctx, std::optional<shell::guide::GuideSettings> guide,
                QWidget* parent = nullptr);

  // Display: the stored rates in their boxes, then the dialog (modal).
  void Display();
  // ＯＫ. After it the dialog has closed unless a box was empty.
  void ok();
  // The end of the run of the sheet `name`: the sheet opened, or what stopped it said and the main
  // screen shown again with a fresh list.
  void ended(const PileRunResult& r, const QString& name);
  // The sheet the run opened (0: none).
  int createdKey() const { return created_; }
  // Runs when a run ended without a sheet (the main screen shows a fresh list).
  std::function<void()> refreshed;

  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
  ui::TextBox *imText1, *imText2, *imText3;
  QPushButton *Command1, *Command2;

 private:
  project::screens::ScreenContext& ctx_;
  std::optional<shell::guide::GuideSettings> guide_;
  int created_ = 0;
};

// A stored rate as Guide_Read gives it, as the boxes show it: its digits, "0" for anything else,
// "" when the key is missing.
QString storedRate(const std::string& value);


}  // namespace estimator::earthwork::piles::screens
