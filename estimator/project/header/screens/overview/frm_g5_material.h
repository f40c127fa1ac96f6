#pragma once
// The material dialogs of the bar-material matrix. Frm_G5_S1 ("一括") sets one strength row in two
// diameter ranges: range ① from D6 up to a chosen diameter, range ② the rest, each with its own
// material. Frm_G5_S2 ("単独") sets one cell. Both write the table at once on "ＯＫ" and hand the
// codes back for the caller's grid; "キャンセル" and the close box write nothing.
//
// States: open -> "ＯＫ": a refused choice shows its message and keeps the dialog -> written:
// closed. A failed write shows the error and keeps the dialog with its choices; the table and
// the caller's grid stay as they were.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <string>
#include <vector>

#include "estimator/project/header/overview_page5.h"

namespace estimator::project::header::screens::overview {

// "コンクリート " + the strength code + two blanks + its name.
QString strengthTitle(const std::string& code, const std::string& name);

class Frm_G5_S1 : public QDialog {
  Q_OBJECT
 public:
  Frm_G5_S1(const header::BarMaterialTable& table, const std::vector<header::MaterialChoice>& choices,
            const std::vector<int>& diameters, std::string strengthCode, const QString& title, QWidget* parent = nullptr);

  // The row's codes by diameter after a write; empty when nothing was written.
  const std::vector<std::string>& written() const { return written_; }
  // "ＯＫ": the checks, the write, the close.
  void update();
  // The end of range ① chosen, by its index (the second range follows it).
  void chooseEnd(int index);

  QLabel* Lbl_TITLE = nullptr;
  QComboBox* I_NO_1 = nullptr;
  QLabel* Lbl_I_NO_2 = nullptr;
  QLabel* endLabel = nullptr;  // "～  Ｄ   51" / "～  Ｄ   57"
  std::array<QComboBox*, 2> Cmb_ZAI{};
  QPushButton* Cmd_Update = nullptr;
  QPushButton* Cmd_Cancel = nullptr;

 private:
  std::string code(int range) const;

  header::BarMaterialTable table_;
  std::vector<header::MaterialChoice> choices_;
  std::vector<int> diameters_;
  std::string strength_;
  std::vector<std::string> written_;
};

class Frm_G5_S2 : public QDialog {
  Q_OBJECT
 public:
  Frm_G5_S2(const header::BarMaterialTable& table, const std::vector<header::MaterialChoice>& choices, int diameter,
            std::string strengthCode, std::string currentCode, const QString& title, QWidget* parent = nullptr);

  // The cell's code after the dialog: the chosen one after "ＯＫ", else the current one.
  const std::string& result() const { return result_; }
  void update();

  QLabel* Lbl_TITLE = nullptr;
  QLineEdit* T_NO = nullptr;
  QComboBox* Cmb_ZAI = nullptr;
  QPushButton* Cmd_Update = nullptr;
  QPushButton* Cmd_Cancel = nullptr;

 private:
  header::BarMaterialTable table_;
  std::vector<header::MaterialChoice> choices_;
  int diameter_;
  std::string strength_, current_, result_;
};

// Through the dialog service ("Frm_G5_S1" / "Frm_G5_S2"), modal: the row's codes written
// (empty: cancelled), and the cell's resulting code.
std::vector<std::string> openBulkMaterialDialog(const header::BarMaterialTable& table,
                                                const std::vector<header::MaterialChoice>& choices,
                                                const std::vector<int>& diameters, const std::string& strengthCode,
                                                const QString& title, QWidget* parent);
std::string openSingleMaterialDialog(const header::BarMaterialTable& table, const std::vector<header::MaterialChoice>& choices,
                                     int diameter, const std::string& strengthCode, const std::string& currentCode,
                                     const QString& title, QWidget* parent);

}  // namespace estimator::project::header::screens::overview
