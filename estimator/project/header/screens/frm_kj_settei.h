#pragma once
// Frm_KJ_Settei ("計算条件設定"): the project's calculation conditions (計算情報) on four tabs,
// "共通", "部位別", "部位別２" and "その他". Every edit stays in the controls; closing checks the
// stock-length bands, the pitches, the slit tie length and the box-haunch material, and then
// writes the row in one transaction.
//
// States: loaded (the row read into the controls; lock 37 held by the opener) -> editing ->
// closing: a refused check shows its message, puts the focus on the field and keeps the screen
// open with nothing written; a save that fails shows the error and keeps it open; a save that
// succeeds unloads it, which releases lock 37 and gives the frame "ZZ", 0. The screen has no
// way to close without saving.
#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <array>
#include <map>
#include <string>

#include "estimator/project/header/calculation_conditions.h"
#include "estimator/project/screens/screen_context.h"
#include "ui/frame/screen.h"
#include "ui/grid/grid.h"
#include "ui/input/combo_box.h"
#include "ui/input/number_box.h"
#include "ui/input/text_box.h"
#include "ui/widgets/option_group.h"
#include "ui/widgets/tab_pages.h"

namespace ui {
class FocusRing;
}

namespace estimator::project::header::screens {

using ScreenContext = estimator::project::screens::ScreenContext;

class Frm_KJ_Settei : public ui::Screen {
  Q_OBJECT
 public:
  explicit Frm_KJ_Settei(ScreenContext& context, QWidget* parent = nullptr);
  ~Frm_KJ_Settei() override;

  // The controls' state, and back.
  header::ConditionsForm form() const;
  void setForm(const header::ConditionsForm& form);

  ui::TabPages* SSTab1 = nullptr;
  QPushButton* Command1 = nullptr;  // 閉じる
  QPushButton* Command2 = nullptr;  // 名称設定
  ui::OptionGroup* floorCalc = nullptr;     // Option1 .. Option3: 床計算 1 .. 3
  ui::OptionGroup* stockLength = nullptr;   // Option4 しない, Option5 する
  ui::OptionGroup* reference = nullptr;     // Option6, Option7
  ui::OptionGroup* decimals = nullptr;      // Option8, Option9
  ui::OptionGroup* Option10 = nullptr;      // 鉄筋集計単位
  ui::OptionGroup* Option11 = nullptr;      // 連続梁両側継手判断
  ui::OptionGroup* Option12 = nullptr;      // 柱主筋材種判断
  ui::OptionGroup* Option13 = nullptr;      // 壁指示縦補強判断
  ui::OptionGroup* Option14 = nullptr;      // Ｈ22梁定着フラグ
  ui::OptionGroup* Option15 = nullptr;      // 基礎梁ハンチ長フラグ
  ui::OptionGroup* SlitOption = nullptr;    // スリット厚自動計算フラグ
  std::array<ui::TextBox*, 5> Text1{};      // band limits
  std::array<ui::TextBox*, 5> Text2{};      // band steps
  std::array<QLabel*, 4> Label11{};         // lower bounds of bands 2 to 5
  ui::TextBox* Text3 = nullptr;             // 編集最小長さ
  ui::TextBox* Text4 = nullptr;             // 編集最大長さ
  std::map<std::string, QCheckBox*> checks; // by flag column
  ui::NumberBox* imNumber1 = nullptr;       // Ｈ22梁余長
  ui::NumberBox* imSlitNumber = nullptr;    // スリット固定厚
  ui::TextBox* Slittotunagi_imText = nullptr;
  ui::NumberBox* Tetu_Hasibu_imNumber = nullptr;
  ui::NumberBox* Tetu_Kankaku_imNumber = nullptr;
  ui::NumberBox* Kan_Hasibu_imNumber = nullptr;
  ui::NumberBox* Kan_Kankaku_imNumber = nullptr;
  ui::NumberBox* Koukata_imNumber = nullptr;
  ui::NumberBox* Ryou_imNumber = nullptr;
  ui::NumberBox* Hako_Honsu_imNumber = nullptr;
  ui::ComboBox* Hako_Zaisyu_Combo = nullptr;
  ui::ComboBox* Hako_Kei_Combo = nullptr;
  ui::Grid* Sonota_fpSpread1 = nullptr;

  // "閉じる": the reminder to calculate again, then the close (checks and save).
  virtual void closeButton();

 protected:
  // The controls alone, for a screen that edits another row of the same columns; `context` is
  // null when no project is open.
  Frm_KJ_Settei(const QString& formName, ScreenContext* context, QWidget* parent);

  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  // Closing runs the check and the save only, nothing asked after a refused key.
  std::optional<ui::UnfinishedEntry> unfinishedEntry() override { return std::nullopt; }
  void onUnload() override;
  void onActivate() override;
  // Writes the checked form's assignments in one transaction; throws when the write fails.
  virtual void saveForm(const std::vector<std::pair<std::string, platform::db::Value>>& assignments);
  // Whether a save that failed (said, rolled back) keeps the screen open with its edits.
  virtual bool keepsTheScreenAfterAFailedSave() const { return true; }

  // The controls a variant of the screen changes.
  QGroupBox* haunchFrame_ = nullptr;   // the frame of Option15
  QVBoxLayout* commonLayout_ = nullptr;  // the "共通" tab's groups, a stretch last

 private:
  QWidget* buildCommon();
  QWidget* buildByElement();
  QWidget* buildWalls();
  QWidget* buildOther();
  QCheckBox* check(const std::string& column, const QString& caption, QWidget* parent);
  ui::NumberBox* numberBox(const QString& name, int digits, QWidget* parent);
  void bandsEnabled(bool on);
  void limitLeft(int i);
  void focusOn(const header::ConditionsRefusal& refusal);

  ScreenContext* ctx_;
  ui::FocusRing* ring_ = nullptr;
};

}  // namespace estimator::project::header::screens
