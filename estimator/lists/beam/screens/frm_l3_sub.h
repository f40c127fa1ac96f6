#pragma once
// Frm_L3_Sub ("梁リストサブ"): one beam mark in labelled controls beside the sections of its
// three zones. It reads the mark's two rows of the sheet Frm_L3 and writes them back on "▲"/"▼"
// (then moves), "上書" (then saves the sheet) and every close (MarkDialog's protocol, with the
// beam list's own record codec of beam_mark_form.h); the stirrups are edited in the stirrup
// dialog (Frm_L3_Sub_STRP), the section at the haunch in the haunch dialog (Frm_L3_HANTI). A
// second-layer pitch above 9.99 m is refused on every one of those paths. "基準値表示" shows the
// standard value over each blank field that has one.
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
#include "estimator/lists/common/screens/mark_dialog.h"
#include "estimator/project/screens/screen_context.h"

namespace estimator::lists::beam::screens {

class Frm_L3;
class DetailSections;

class Frm_L3_Sub : public common::screens::MarkDialog {
  Q_OBJECT
 public:
  // Shows the mark of the sheet's active row.
  Frm_L3_Sub(project::screens::ScreenContext& context, Frm_L3& sheet, QWidget* parent = nullptr);
  ~Frm_L3_Sub() override;

  // The stirrup dialog of zone k, and the haunch dialog from the total width (0) or depth (1).
  void openStirrups(int zone);
  void openHaunch(int from);
  // The storey boxes keep what they show, listed or not.
  void refillStoreys() override;

  // A code into a combo picks its entry, else shows the text as it is.
  void setText(std::string_view name, const QString& value) override;
  // The shown panel of a field ("SSPanel3(0)"), nullptr when it is hidden.
  QLabel* panel(std::string_view name) const;
  const SectionBars& bars() const { return bars_; }
  int webBars() const { return webBars_; }

 protected:
  void readMark(const std::vector<std::u32string>& lines) override;
  // Refuses a second-layer pitch above 9.99 m (the message shown, the focus on the pitch).
  bool writeMark(std::vector<std::u32string>& lines) override;
  std::vector<std::pair<std::string, std::string>> shownDefaults(const common::List_DefDisp& tables) override;
  void afterRead() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The controls, in their Tab order.
  void makeControls();
  QLineEdit* addBox(const std::string& name, int length);
  QComboBox* addCombo(const std::string& name, const QStringList& items);
  void fillLists();
  void showCode(std::string_view name, const std::string& code);
  void refreshPicture();
  void refreshTotals();
  // The panel over a field, made the first time; none for no caption.
  void placePanel(const std::string& name, QWidget* over, const std::optional<std::string>& caption,
                  std::vector<std::pair<std::string, std::string>>& shown);
  void hidePanel(const std::string& name);
  MarkFormValues values() const;

  std::map<QObject*, std::string> names_;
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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  StirrupBoxes innerKept_;  // its form, count and pitch, carried unchanged
  std::map<QObject*, std::string> names_;
};

}  // namespace estimator::lists::beam::screens
