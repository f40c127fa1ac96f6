#pragma once
// Frm_Print ("印刷設定"): the report choice, ranges, date, output, page-number position and
// options of a print run. Opening fills the lists from the project and restores the stored row
// of 印刷情報 (or the defaults); "Ｏ Ｋ" and "一式印刷" check the entries in order (one message
// titled "印刷設定", the focus on the control, nothing stored), store every choice as the one row
// of 印刷情報 in one transaction (a failed store says so and keeps the old row), set the print
// state and start the run, or the workbook with the output "Excel". Reports whose builders the
// program does not have yet stay disabled (with "Excel": those without workbook sheets too).
// Closing releases lock 38 and gives the frame "ZZ", 0.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <array>
#include <functional>
#include <vector>

#include "estimator/output/print/choice_rules.h"
#include "estimator/output/print/print_run.h"
#include "estimator/output/print/print_settings.h"
#include "estimator/output/print/screens/print_dialogs.h"
#include "estimator/project/screens/screen_context.h"
#include "ui/frame/screen.h"

namespace estimator::output::print::screens {

// What the dialog needs besides the screen context.
struct PrintScreensEnv {
  const shell::element_names::ElementNames& names;
  PrintState& state;
  const BuilderRegistry& builders;
  PrinterSetup printerSetup;                // the print dialog of "プリンタ" (true: confirmed)
  std::function<void(PrintState&)> startRun;  // the print run, after the row is stored
  bool excelOffered = false;                // the output "Excel" is offered (the program: always)
  std::function<void(PrintState&)> startExcel;  // the output "Excel", after the row is stored
};

class Frm_Print : public ui::Screen {
  Q_OBJECT
 public:
  Frm_Print(project::screens::ScreenContext& context, PrintScreensEnv env, QWidget* parent = nullptr);

  // PRT_OK_Click: 0 "Ｏ Ｋ", 1 "一式印刷". Tests may answer the print order dialog.
  void confirm(int index);
  std::function<int(PrintState&, const std::array<bool, kReportCount>&)> printOrderDialog;

  // The checks of the confirm; false after the message (focus and tab set).
  bool validate();
  // The row the confirm stores (completing the storey and division ranges into the lists).
  ColumnValues buildRow();
  // A report box clicked (the choice rules applied).
  void clickReport(int code, bool ticked);
  void chooseOutput(int option);  // 0 プリンタ, 1 画面, 2 Excel
  void selectAll();
  void clearAll();

  QTabWidget* SSTab1 = nullptr;
  std::array<QCheckBox*, kReportCount> B_P{};
  QCheckBox* B_H1 = nullptr;
  QComboBox* B_H2 = nullptr;
  QLineEdit *B_H3 = nullptr, *B_H4 = nullptr, *B_H5 = nullptr;
  QRadioButton *B_I1 = nullptr, *B_I2 = nullptr, *B_I3 = nullptr;
  QRadioButton *OpPageNo1 = nullptr, *OpPageNo2 = nullptr, *OpPageNo3 = nullptr;
  std::array<QCheckBox*, 10> Check3{};
  QCheckBox* Check4 = nullptr;
  // ranges: [1], [2] of the floor-by-mark total and the calculation sheet; [0], [1] of the others
  QCheckBox* B_P1_1 = nullptr;
  QComboBox* B_P1_2 = nullptr;
  QLineEdit *B_P1_3 = nullptr, *B_P1_4 = nullptr;
  QCheckBox* B_P11_1 = nullptr;
  std::array<QComboBox*, 3> B_P11_2{}, B_P11_3{}, B_P11_4{};
  QLineEdit* B_P11_5 = nullptr;
  QCheckBox* B_P12_1 = nullptr;
  std::array<QComboBox*, 3> B_P12_2{}, B_P12_3{}, B_P12_4{};
  QLineEdit* B_P12_5 = nullptr;
  QCheckBox* B_P13_1 = nullptr;
  std::array<QComboBox*, 3> B_P13_2{};
  QCheckBox* B_P14_1 = nullptr;
  std::array<QComboBox*, 2> B_P14_2{};
  QLineEdit* B_P14_3 = nullptr;
  QCheckBox* B_P15_1 = nullptr;
  std::array<QComboBox*, 2> B_P15_2{}, B_P15_3{}, B_P15_4{};
  QLineEdit* B_P15_5 = nullptr;
  std::array<QCheckBox*, 5> B_P16{};  // [1] 範囲指定, [2] 大集計, [3] 部位別, [4] 階別
  QCheckBox* B_P17_1 = nullptr;
  std::array<QComboBox*, 2> B_P17_2{};
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command4 = nullptr, *CANCEL = nullptr;
  std::array<QPushButton*, 2> PRT_OK{};

  int storeyCount() const { return static_cast<int>(storeyV_.size()); }

 protected:
  bool onLoad() override;
  void onUnload() override;

 private:
  void build();
  void fillLists();
  void restore();
  void applyChoice();
  void enableGroups();
  void fillStoreys(QComboBox* element, QComboBox* from, QComboBox* to, bool exterior);
  bool refuse(const QString& text, QWidget* focus, int tab = -1);
  void storeyDefaults(QComboBox* element, QComboBox* from, QComboBox* to, bool exterior, int& first, int& last);

  project::screens::ScreenContext& ctx_;
  PrintScreensEnv env_;
  ReportChoice choice_;
  std::vector<QString> storeyV_, storeyH_;
  bool applying_ = false;
};

}  // namespace estimator::output::print::screens
