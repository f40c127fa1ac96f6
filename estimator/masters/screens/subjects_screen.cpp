/*
 * Edits the subject table of the master or of the open project in a grid of code, name and MR7
 * code. project_ decides the mode: when null, own_ holds a connection opened in onLoad() and
 * released on unload; otherwise the caller's connection is used and must outlive the screen. Data
 * goes from readSubjects() into the grid and back through rows(), which checkEdits() and
 * writeEdits() both call. ok_ is what lets a close write.
 */
#include "estimator/masters/screens/subjects_screen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/input/refusal.h"
#include "ui/services/message_service.h"

namespace estimator::masters::screens {

using estimator::shell::window_helpers::qt;

SubjectsScreen::SubjectsScreen(std::function<platform::db::Connection()> openMaster, QWidget* parent)
    : ui::EditScreen(QStringLiteral("Form_M06"), parent), open_(std::move(openMaster)) {
  build();
}

SubjectsScreen::SubjectsScreen(platform::db::Connection& project, QWidget* parent)
    : ui::EditScreen(QStringLiteral("Form_M06"), parent), project_(&project) {
  build();
}

SubjectsScreen::~SubjectsScreen() = default;

void SubjectsScreen::build() {
  setWindowTitle(QStringLiteral("科目ﾏｽﾀｰﾒﾝﾃ"));
  auto* layout = new QVBoxLayout(this);
  SS = new ui::Grid(this);
  SS->setObjectName(QStringLiteral("SS"));
  SS->setColumnCount(3);
  SS->setRowCount(15);
  SS->setHeadersVisible(true, true);
  SS->setHeaderText(1, QStringLiteral("コード"));
  SS->setHeaderText(2, QStringLiteral("科目名称"));
  SS->setHeaderText(3, QStringLiteral("MR7用科目コード"));
  const int lengths[] = {3, 24, 4};
  const double widths[] = {5, 20, 15.58};
  for (int c = 1; c <= 3; ++c) {
    ui::CellStyle s;
    s.kind = ui::CellKind::Text;
    s.maxLength = lengths[c - 1];
    s.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    SS->setColumnStyle(c, s);
    SS->setColumnWidthChars(c, widths[c - 1]);
  }
  // The code and the MR7 code are typed as digits: anything else is refused as it is typed.
  SS->onKeyPress = [this](ui::KeyPress& k) {
    const int col = SS->activeCell().col;
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // Characters below 0x20, such as Backspace and Enter, pass, so cells can still be edited. 'A'
    // is refused in columns 1 and 3 and accepted in the name; a full-width １ is refused too, as
    // only '0' to '9' count.
    if ((col == 1 || col == 3) && k.ch.unicode() >= 0x20 && !digit(k.ch)) {
      ui::refuseTyped(k.ch, QString(), digit);
      k.refused = true;
      return ui::KeyResult::Swallow;
    }
    return ui::KeyResult::Pass;
  };
  layout->addWidget(SS, 1);
  ok = new QPushButton(QStringLiteral("O K"), this);
  ok->setObjectName(QStringLiteral("Cmd(0)"));
  cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cancel->setObjectName(QStringLiteral("Cmd(1)"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* b : {ok, cancel}) {
    b->setAutoDefault(false);
    b->setMinimumWidth(96);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  resize(360, 520);
  connect(ok, &QPushButton::clicked, this, [this] {
    // Set before the request, since holdsEdits() reads it for the close. A refused close resets
    // it; otherwise ｷｬﾝｾﾙ afterwards would write.
    ok_ = true;
    if (!requestClose(CloseReason::Code)) ok_ = false;
  });
  connect(cancel, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
}

bool SubjectsScreen::onLoad() {
  try {
    if (!project_) own_.emplace(open_());
    const std::vector<SubjectRow> subjects = readSubjects(db());
    // Ten spare rows, and at least 15 rows in all: 3 subjects give 15, 12 give 22.
    SS->setRowCount(std::max(int(subjects.size()) + 10, 15));
    for (std::size_t i = 0; i < subjects.size(); ++i)
      SS->setBlock(int(i) + 1, 1, {{qt(subjects[i].code), qt(subjects[i].name), qt(subjects[i].mr7)}});
  } catch (const std::exception& e) {
    own_.reset();
    ui::messages().show({ui::kErrorTitle, qt(e.what()), ui::Icon::Critical});
    setLoadFailed(true);
    return false;
  }
  SS->setActiveCell({1, 1});
  return true;
}

// Blank rows are kept, so that entry i stays grid row i + 1, which checkEdits() needs to find the
// refused row.
std::vector<SubjectRow> SubjectsScreen::rows() const {
  std::vector<SubjectRow> out;
  for (int r = 1; r <= SS->rowCount(); ++r)
    out.push_back({SS->text(r, 1).toStdString(), SS->text(r, 2).toStdString(), SS->text(r, 3).toStdString()});
  return out;
}

bool SubjectsScreen::save() { return canSave() && checkAndWrite(); }

// The rows are checked by themselves first, then, in a project, against the subjects still in use.
// A check that throws counts as a refusal, so nothing is written unchecked.
bool SubjectsScreen::checkEdits() {
  const std::vector<SubjectRow> now = rows();
  if (const auto refusal = checkSubjects(now)) {
    ui::messages().show({QStringLiteral("入力エラー"), qt(refusal->text), ui::Icon::Exclamation});
    SS->setFocus();
    SS->setActiveCell({refusal->row + 1, 1});
    return false;
  }
  if (!project_) return true;
  try {
    if (const auto unregistered = unregisteredSubjects(*project_, now)) {
      ui::messages().show({QString(), qt(*unregistered), ui::Icon::None});
      return false;
    }
  } catch (const std::exception& e) {
    ui::messages().show({ui::kErrorTitle, qt(e.what()), ui::Icon::Critical});
    return false;
  }
  return true;
}

void SubjectsScreen::writeEdits() { saveSubjects(db(), rows()); }

// In project mode own_ is empty, so this leaves the caller's connection open.
void SubjectsScreen::onUnload() { own_.reset(); }

}  // namespace estimator::masters::screens
