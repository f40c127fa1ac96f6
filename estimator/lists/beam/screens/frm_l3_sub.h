#pragma once
// Frm_L3_Sub ("梁リストサブ"): one beam mark in labelled controls beside the sections of its
// three zones. It reads the mark's two rows of the sheet Frm_L3 and writes them back on "▲"/"▼"
// (then moves), "上書" (then saves the sheet) and every close; the stirrups are edited in the
// stirrup dialog (Frm_L3_Sub_STRP), the section at the haunch in the haunch dialog
// (Frm_L3_HANTI). A second-layer pitch above 9.99 m is refused on every one of those paths.
// "基準値表示" shows the standard value over each blank field that has one.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <map>
#include <string>

#include "estimator/lists/beam/beam_detail.h"
#include "estimator/lists/beam/beam_mark_form.h"
#include "estimator/lists/beam/beam_section.h"
#include "estimator/project/screens/screen_context.h"
#include "ui/frame/screen.h"

namespace estimator::lists::beam::screens {

class Frm_L3;
class DetailSections;

class Frm_L3_Sub : public ui::Screen {
  Q_OBJECT
 public:
  Frm_L3_Sub(project::screens::ScreenContext& context, Frm_L3& sheet, QWidget* parent = nullptr);
  ~Frm_L3_Sub() override;

  // The mark of the sheet's active row into the controls.
  void Get_Ssp();
  // The controls into the mark's rows; false (the message shown) when the pitch is refused.
  bool SSP_PRN();
  void previousMark();
  void nextMark();
  void overwrite();
  void showStandards();
  void hideStandards();
  // The stirrup dialog of zone k, and the haunch dialog from the total width (0) or depth (1).
  void openStirrups(int zone);
  void openHaunch(int from);
  // Enter (back: Shift+Enter) in control `name`: the focus to the next (previous) control of the
  // Enter order.
  void Focus_Move(std::string_view name, bool back);
  // The storey lists filled anew, each storey box keeping its first two characters; the screen
  // does this whenever it becomes active, so storeys edited meanwhile are offered.
  void refillStoreys();

  QWidget* field(std::string_view name) const;
  QString text(std::string_view name) const;
  void setText(std::string_view name, const QString& value);
  // The shown panel of a field ("SSPanel3(0)"), nullptr when it is hidden.
  QLabel* panel(std::string_view name) const;
  const SectionBars& bars() const { return bars_; }
  int webBars() const { return webBars_; }

  // False over the simple-mode screen: no moves and no save of its own.
  bool moves = true;

  QPushButton* Command1 = nullptr;  // 閉じる
  QPushButton* Command2 = nullptr;  // 上書
  QPushButton* Command3 = nullptr;  // 基準値表示
  QPushButton* Command4 = nullptr;  // 非表示
  QPushButton* Cmd_Pre = nullptr;   // ▲
  QPushButton* Cmd_Next = nullptr;  // ▼
  QLabel* SEQ = nullptr;            // Label1(53)

 signals:
  // The sheet's active mark changed or was written back.
  void markChanged();

 protected:
  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void onActivate() override;

 private:
  QLineEdit* addBox(const std::string& name, int length);
  QComboBox* addCombo(const std::string& name, const QStringList& items);
  void fillLists();
  void showCode(std::string_view name, const std::string& code);
  void refreshPicture();
  void refreshTotals();
  void updateMoveButtons();
  void putPanel(const std::string& name, QWidget* over, const std::optional<std::string>& caption);
  void hidePanel(const std::string& name);
  bool refusePitch(const std::string& message);
  int markRow() const;
  MarkFormValues values() const;

  project::screens::ScreenContext& ctx_;
  QPointer<Frm_L3> sheet_;
  std::map<std::string, QWidget*, std::less<>> fields_;
  std::map<QObject*, std::string> names_;
  std::map<std::string, QLabel*, std::less<>> panels_;
  QLineEdit* totals_[2] = {};
  QLineEdit* summaries_[3] = {};
  DetailSections* sections_ = nullptr;
  QStringList diameters_;
  BeamStandardDefaults standards_;
  SectionBars bars_;
  int webBars_ = 0;
  std::array<std::uint32_t, 3> outlines_{};
  bool filling_ = false;
};

// Frm_L3_HANTI ("ハンチ断面寸法入力"): the section at the haunch as B × D; "閉じる" works out the
// haunch and writes it into the detail screen, or refuses a width or depth it cannot give.
class Frm_L3_HANTI : public QDialog {
  Q_OBJECT
 public:
  Frm_L3_HANTI(QWidget* parent = nullptr);
  QLineEdit* Text1[2] = {};
  QPushButton* Command1 = nullptr;
  // Set by the opener: the beam's own width and depth and whether the haunch is on one side.
  HaunchInput input;
  std::function<void(const HaunchResult&)> accepted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Frm_L3_Sub_STRP ("スターラップ 外端" ...): the outer and inner hoops' stirrups of one zone.
class Frm_L3_Sub_STRP : public QDialog {
  Q_OBJECT
 public:
  Frm_L3_Sub_STRP(int zone, const QStringList& materials, const QStringList& diameters, QWidget* parent = nullptr);
  void setBoxes(const StirrupBoxes& outer, const StirrupBoxes& inner);
  StirrupBoxes outer() const;
  StirrupBoxes inner() const;
  // The form picker (double-click or F1 in the form box).
  void pickForm();

  QComboBox* Combo1 = nullptr;  // outer material
  QComboBox* Combo2 = nullptr;  // outer diameter
  QLineEdit* Text1 = nullptr;   // outer form
  QLabel* Label2 = nullptr;     // outer count
  QLineEdit* Text2 = nullptr;   // outer pitch
  QLineEdit* Text6 = nullptr;   // outer length
  QComboBox* Combo3 = nullptr;  // inner material
  QComboBox* Combo4 = nullptr;  // inner diameter
  QLineEdit* Text7 = nullptr;   // inner length
  // False over the simple-mode screen: no moves and no save of its own.
  bool moves = true;

  QPushButton* Command1 = nullptr;  // 閉じる
  int zone = 0;

  // Enter (back: Shift+Enter) in box `name` ("Combo1" … "Text7"): the focus round the boxes.
  void Focus_Move(std::string_view name, bool back);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  StirrupBoxes innerKept_;  // its form, count and pitch, carried unchanged
  std::map<QObject*, std::string> names_;
};

}  // namespace estimator::lists::beam::screens
