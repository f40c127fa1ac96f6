#include "estimator/lists/opening/screens/frm_l9.h"

#include "estimator/lists/opening/opening_list.h"
#include "estimator/shell/records/record_layout.h"
#include "ui/grid/grid.h"
#include "ui/services/message_service.h"

namespace estimator::lists::opening::screens {

using shell::codingsheet::SheetLayout;

SheetLayout Frm_L9::openingSheetLayout() {
  SheetLayout l = common::screens::listSheetLayout(openingRecordLayout());
  l.sheetCode = QString::fromUtf8(kOpeningSheetCode);
  l.seqCode = QStringLiteral("W5");
  l.markerCell = 60;
  l.undoNumber = 9;
  l.designRows = 0;  // an empty table opens as the blank rows alone
  l.blankRowsAfterLoad = kOpeningBlankRowsAfterLoad;
  l.minimumRows = kOpeningMinimumRows;
  l.colourLine = 0;  // the colour of an opening is that of its row's first cell
  l.cellsPasteFromActiveLine = true;
  return l;
}

namespace {

common::screens::ListSheetSpec openingSpec() {
  common::screens::ListSheetSpec s;
  s.formName = QStringLiteral("Frm_L9");
  s.caption = QStringLiteral("建具開口リスト");
  s.table = &openingTable();
  s.heading = openingHeading();
  s.lock = kOpeningLock;
  s.code = kOpeningSheetCode;
  return s;
}

}  // namespace

Frm_L9::Frm_L9(project::screens::ScreenContext& context, QWidget* parent)
    : ListSheet(context, openingSpec(), openingSheetLayout(), parent) {
  Command2->hide();  // the opening list has no overview
  Command4 = addButton(QStringLiteral("建具作成"));
  connect(Command4, &QPushButton::clicked, this, &Frm_L9::createOpenings);
}

Frm_L9::~Frm_L9() = default;

void Frm_L9::createOpenings() {
  if (ui::ask(QStringLiteral("壁拾いから建具を自動作成しますか？"), ui::Buttons::OkCancel) != ui::Answer::Ok) return;
  std::vector<std::string> marks;
  try {
    marks = takeoffOpeningMarks(context().project);
  } catch (const std::exception& e) {
    ui::messages().show({ui::kErrorTitle, QString::fromUtf8(e.what()), ui::Icon::Critical});
    return;
  }
  // The cells as they stand: a full-width mark a run placed is a mark here too (the saved image
  // would hold blanks for it).
  std::vector<std::u32string> rows;
  for (int r = 1; r <= SS->rowCount(); ++r) {
    std::u32string row;
    for (int c = 1; c <= 36; ++c) {
      const std::u32string t = SS->text(r, c).toStdU32String();
      row.push_back(t.empty() ? U' ' : t.front());
    }
    rows.push_back(std::move(row));
  }
  for (const NewOpening& o : placeMissingOpenings(rows, marks)) {
    while (o.row > SS->rowCount()) sheet()->addRows();
    const std::u32string cps = shell::records::codePoints(o.mark);
    for (int c = 0; c < 8; ++c)
      SS->setText(o.row, 3 + c, std::size_t(c) < cps.size() ? QString::fromStdU32String(cps.substr(std::size_t(c), 1)) : QString());
  }
}

}  // namespace estimator::lists::opening::screens
