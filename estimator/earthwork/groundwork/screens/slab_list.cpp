#include "estimator/earthwork/groundwork/screens/slab_list.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "estimator/earthwork/screens/sheet_editor_open.h"
#include "estimator/project/connection_state.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"
#include "ui/input/focus_ring.h"
#include "ui/input/text_box.h"
#include "ui/services/message_service.h"

namespace estimator::earthwork::groundwork::screens {

using shell::window_helpers::qt;

void setUpSlabGrid(ui::Grid* grid, const std::vector<SlabMark>& marks) {
  grid->setColumnCount(2);
  grid->setRowCount(static_cast<int>(marks.size()));
  ui::CellStyle tick;
  tick.kind = ui::CellKind::Check;
  grid->setColumnStyle(1, tick);
  ui::CellStyle mark;
  mark.kind = ui::CellKind::Text;
  mark.maxLength = 0;
  mark.locked = true;
  mark.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  grid->setColumnStyle(2, mark);
  grid->setHeaderText(1, QStringLiteral("土間"));
  grid->setHeaderText(2, QStringLiteral("記号"));
  grid->setColumnWidthChars(1, 4);
  grid->setColumnWidthChars(2, 12);
  grid->setMinimumWidth(200);
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    grid->setText(r, 1, marks[i].part == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    grid->setText(r, 2, qt(marks[i].shown()));
  }
}

std::vector<SlabMark> slabGridMarks(const ui::Grid* grid, std::vector<SlabMark> marks) {
  for (std::size_t i = 0; i < marks.size(); ++i) marks[i].part = grid->text(static_cast<int>(i) + 1, 1) == "1" ? 1 : 0;
  return marks;
}

namespace {

// Until the user edits it, the proposed name is selected by every click into the box (the
// click that gives the box the focus, or one into it while it has it already, or that brings
// its window back), so the name typed replaces it.
class ProposedName : public QObject {
 public:
  explicit ProposedName(QLineEdit& box) : QObject(&box), box_(box) {
    connect(&box, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    box.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (edited_ || event->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
      return false;
    // The press places no cursor: it gives the focus and selects the whole name.
    box_.setFocus(Qt::MouseFocusReason);
    box_.selectAll();
    return true;
  }

 private:
  QLineEdit& box_;
  bool edited_ = false;
};

}  // namespace

QLineEdit* sheetNameBox(QWidget* parent, QPushButton* ok) {
  auto* box = new ui::TextBox(parent);
  box->setText(QStringLiteral("土工事"));
  box->setSelectAllOnFocus(true);
  new ProposedName(*box);
  box->setObjectName(QStringLiteral("imText1"));
  box->setMaxLength(40);
  // Shift+Enter keeps the focus in the box.
  ui::FocusRing::link(box, box, ok);
  ui::FocusRing::serve(box);
  return box;
}

std::optional<platform::db::Connection> earthworkMaster(project::screens::ScreenContext& ctx) {
  if (!ctx.openMaster) return std::nullopt;
  // A master that cannot be opened is the caller's to tell: a sheet without the company's
  // additional rows would pass for a whole one.
  return ctx.openMaster(project::kEarthworkMaster);
}

GeneratorButtons generatorButtons(QWidget* dialog) {
  auto button = [dialog](const char* caption, const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(caption), dialog);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    return b;
  };
  return {button("ＯＫ", "Command1"), button("ｷｬﾝｾﾙ", "Command2"), button("注意事項", "Command3")};
}

QHBoxLayout* buttonRow(const GeneratorButtons& b) {
  auto* row = new QHBoxLayout;
  row->addWidget(b.note);
  row->addStretch(1);
  row->addWidget(b.ok);
  row->addWidget(b.cancel);
  return row;
}

std::optional<int> makeSheet(project::screens::ScreenContext& ctx, QDialog* dialog, const QString& name,
                             const std::function<int(platform::db::Connection* master)>& make) {
  int key = 0;
  try {
    std::optional<platform::db::Connection> master = earthworkMaster(ctx);
    shell::codingsheet::BusyCursor busy;
    key = make(master ? &*master : nullptr);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return std::nullopt;
  }
  if (key == 0) return 0;
  dialog->accept();
  earthwork::screens::openSheetEditor(ctx, key, name, true);
  return key;
}

void exclaim(const QString& text) { ui::messages().show({QString(), text, ui::Icon::Exclamation}); }

}  // namespace estimator::earthwork::groundwork::screens
