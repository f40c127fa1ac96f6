#pragma once
// Frm_L2_Sub ("柱リストサブ"): one mark of the column list sheet in labelled controls beside its
// drawn section. It reads the mark's two sheet rows and writes them back (never the table):
// on "▲"/"▼" before moving to the previous or next mark, on "上書" before the sheet saves, and
// when it closes (MarkDialog's protocol, with the column list's own record codec of mark_form.h).
// The hoop-type boxes take their letter from the pickers (double-click or F1). Each box takes
// the characters of its field (dialogKey, a refusal said), Enter and Shift+Enter go round
// dialogEnterOrder, and the mark, the storeys and the column kind are tidied when left.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <map>
#include <string>

#include "estimator/lists/column/mark_form.h"
#include "estimator/lists/common/screens/mark_dialog.h"
#include "estimator/standards/section_picture.h"
#include "estimator/project/screens/screen_context.h"

namespace estimator::lists::column::screens {

class Frm_L2;
class SectionWidget;

class Frm_L2_Sub : public common::screens::MarkDialog {
  Q_OBJECT
 public:
  // Shows the mark of the sheet's active row.
  Frm_L2_Sub(project::screens::ScreenContext& context, Frm_L2& sheet, QWidget* parent = nullptr);

  // A code into a combo picks the entry that begins with it, or shows the code bare.
  void setText(std::string_view column, const QString& text) override;

  // The section as the dialog draws it now.
  const standards::SectionPicture& picture() const;

  QComboBox* Combo3 = nullptr;       // the reference
  QCheckBox* chkSignOnly = nullptr;  // 記号のみ印刷
  QPushButton* Close = nullptr;      // 閉じる (the base's Command1)

 protected:
  void readMark(const std::vector<std::u32string>& lines) override;
  bool writeMark(std::vector<std::u32string>& lines) override;
  std::vector<std::pair<std::string, std::string>> shownDefaults(const common::List_DefDisp& tables) override;
  void afterRead() override { redraw(); }
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The floor lists from the open storey table (as it stands, saved or not), else from the
  // stored one; each floor box keeps the first two characters of its text.
  void refillStoreys() override;

 private:
  void fillLists();
  void redraw();
  void pickType(std::string_view column);
  MarkForm form() const;

  SectionWidget* section_ = nullptr;
  MarkForm read_;  // the mark as read: a stored value the user leaves is written back as it was
  std::map<QObject*, std::string> watched_;  // a box (a combo and its editor too) and its column
  std::map<QObject*, std::string> panelOf_;  // a default panel and its box's column
};

}  // namespace estimator::lists::column::screens
