#pragma once
// What the export dialogs share: the project and output rows they open with, the OK and cancel
// row they close with, and the folder part of a path they keep.
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <string>

namespace estimator::output::csv::screens {

struct ExportFileRows {
  QGridLayout* grid;
  QLineEdit* project;   // imText1, read only
  QLineEdit* output;    // imText2
  QPushButton* browse;  // Command2 "参照"
};
// "物件ﾌｧｲﾙ名" and the output row (outputCaption) with "参照"; a file name drops the characters no
// file name may hold as they are typed ("/" separates folders here).
ExportFileRows exportFileRows(QDialog* dialog, const QString& outputCaption, const std::string& projectName, bool fileName);

// "OK" (Command3) and "ｷｬﾝｾﾙ" (Command4) at the right; cancel rejects the dialog.
QHBoxLayout* okCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel);

// The folder part of a path, its separator included; "" without one.
std::string folderPart(const std::string& path);

}  // namespace estimator::output::csv::screens
