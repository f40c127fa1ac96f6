/*
 * Builds the rows that the export dialogs open and close with, and splits the folder off a path.
 * The widgets get the dialog as parent, which deletes them with itself; the layouts come back
 * without a parent, so the caller must add them to a layout of its own. Only cancel is connected
 * here: browse and OK do nothing until the caller connects them.
 */
#include "estimator/output/csv/screens/export_dialog_parts.h"

#include <QLabel>
#include <QRegularExpressionValidator>

namespace estimator::output::csv::screens {

ExportFileRows exportFileRows(QDialog* dialog, const QString& outputCaption, const std::string& projectName, bool fileName) {
  ExportFileRows r{new QGridLayout, new QLineEdit(QString::fromStdString(projectName), dialog), new QLineEdit(dialog),
                   new QPushButton(QStringLiteral("参照"), dialog)};
  r.grid->addWidget(new QLabel(QStringLiteral("物件ﾌｧｲﾙ名"), dialog), 0, 0);
  r.project->setObjectName(QStringLiteral("imText1"));
  r.project->setReadOnly(true);
  r.grid->addWidget(r.project, 0, 1, 1, 2);
  r.grid->addWidget(new QLabel(outputCaption, dialog), 1, 0);
  r.output->setObjectName(QStringLiteral("imText2"));
  // Colon and backslash stay allowed, so that a full path can be typed.
  if (fileName)
    r.output->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"*;<>?|]*")), r.output));
  r.grid->addWidget(r.output, 1, 1);
  r.browse->setObjectName(QStringLiteral("Command2"));
  r.grid->addWidget(r.browse, 1, 2);
  r.grid->setColumnStretch(1, 1);
  return r;
}

QHBoxLayout* okCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  ok = new QPushButton(QStringLiteral("OK"), dialog);
  ok->setObjectName(QStringLiteral("Command3"));
  cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), dialog);
  cancel->setObjectName(QStringLiteral("Command4"));
  row->addWidget(ok);
  row->addWidget(cancel);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return row;
}

// The last separator of either kind counts: "C:\out/a.csv" gives "C:\out/".
std::string folderPart(const std::string& path) {
  const auto at = path.find_last_of("/\\");
  return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

}  // namespace estimator::output::csv::screens
