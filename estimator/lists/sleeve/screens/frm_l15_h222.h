#pragma once
// Frm_L15_H222 ("スリーブリスト"): the sleeve list's one screen. The list of every sleeve mark
// (grid TSS, one mark a row) with its row commands; beside it the active row's fields, the
// shape buttons and a picture of the item being entered, and the guidance of the focused field.
// Every field left writes the panel into the active row. The screen writes スリーブリスト itself,
// in one transaction: when it closes and, while the simple check is on, whenever a row that
// passes the check is left. A save that fails keeps the screen, its list and lock 56; the lock
// is given back only after a save that succeeded.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "estimator/lists/common/screens/row_list_face.h"
#include "estimator/lists/sleeve/sleeve_list.h"
#include "estimator/project/screens/screen_context.h"
#include "estimator/shell/guide/guide_settings.h"

class QGroupBox;

namespace ui {
class Grid;
class RowSelection;
}  // namespace ui

namespace estimator::lists::sleeve::screens {

inline constexpr int kSleeveLock = 56;
inline constexpr const char* kSleeveCode = "L15";

// A face without a coding sheet: the list, its rows and their commands on RowListFace, the
// table its own.
class Frm_L15_H222 : public common::screens::RowListFace<kSleeveColumns> {
  Q_OBJECT
 public:
  // guide: the workstation's guide file; none: no guidance texts and the check switched off.
  Frm_L15_H222(project::screens::ScreenContext& context, std::optional<shell::guide::GuideSettings> guide,
               QWidget* parent = nullptr);
  ~Frm_L15_H222() override;

  void Get_Ssp();
  void SSP_PRN();
  // Replaces the table by the list's rows; false after a failure, which has been shown.
  bool Data_Output();

  // The field's widget by its screen name ("imTxt_Kigou", "Cmb_Joge(1)").
  QWidget* field(std::string_view name) const;
  QString fieldText(std::string_view name) const;
  // The name of the picture the panel shows ("00", "12t" ...).
  const QString& pictureName() const { return picture_; }
  ui::RowSelection* rowSelection = nullptr;
  QLabel* SSPnl_Danmen_Picture = nullptr;
  QLabel* SSPnl_Guid_Form = nullptr;
  QPushButton* SSCmd_Keijou[3] = {};
  QFrame* SSPnl_Keijou_From = nullptr;  // the frame behind the shape buttons
  // The field captions of the section panel and of the bars panel.
  QLabel* SSPnl_Danmen_Panel[3] = {};
  QLabel* SSPnl_Fe_Panel[7] = {};

 protected:
  bool onLoad() override;
  bool closeRefused() override;
  void storeActiveRow() override { SSP_PRN(); }
  bool saveRows() override { return Data_Output(); }
  void unloading() override;
  void onActivate() override;

 public:
  bool loadFailed() const { return !loaded_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void listFocused() override;
  void boxEntered(std::string_view name) override;
  void boxLeft(std::string_view name) override;
  void enterPressed(std::string_view name, bool backward) override;
  std::optional<char32_t> keyTaken(std::string_view name, char32_t typed) const override;
  void seqKey() override { SeqSerch(false); }
  void showRow() override { Get_Ssp(); }
  int findSeqRow(const std::vector<SleeveRow>& all, const std::string& typed) const override { return findSleeveSeq(all, typed); }
  std::array<const char*, 5> menuCaptions() const override;

 private:
  void buildPanel(QGroupBox* section, QGroupBox* bars);
  QLineEdit* addBox(const std::string& name, int length);
  QComboBox* addCombo(const std::string& name);
  void Zu_Set(const std::string& name);
  void Guide_Set(const std::string& name);
  void applyScreenColours();
  void shapeChosen(int shape);
  bool checkOn() const;
  // 0 nothing missing, 1 missing and go on, 2 missing and go back.
  int KaniCheck();

  std::map<std::string, QWidget*, std::less<>> fields_;
  std::vector<std::string> materials_;
  QString picture_ = QStringLiteral("00");
  QGroupBox* listPanel_ = nullptr;
  QGroupBox* sectionPanel_ = nullptr;
  QGroupBox* barsPanel_ = nullptr;
  QGroupBox* guidePanel_ = nullptr;
};

}  // namespace estimator::lists::sleeve::screens
