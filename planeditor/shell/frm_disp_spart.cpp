/*
 * Edits which figures, marks and IDs are shown, with nine boxes in each of three rows. The boxes
 * are loaded from the context's switches and written back only by confirm, so cancelling leaves
 * the switches alone. boxes_ is indexed by row and then box, the switches by family and then row,
 * with familyOfBox between the two. figureClicked opens a family's mark and ID only while its
 * figure is ticked.
 */
#include "planeditor/shell/frm_disp_spart.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace planeditor::shell {

namespace {
constexpr const char* kCaptions[] = {"基礎", "連続基礎", "礎版", "床", "柱", "梁", "壁", "ﾊﾟﾗﾍﾟｯﾄ", "階段"};
constexpr const char* kFrames[] = {"部位図形", "部位記号", "部位ID"};
}  // namespace

// Box 3 (床) is family 5 and box 7 (ﾊﾟﾗﾍﾟｯﾄ) is family 8. An index outside 0 to 8 gives -1, which
// must not be used to index the switches.
int frmDispSpart::familyOfBox(int index) {
  // The switches keep the families in another order: footings, continuous footings, footing
  // slabs, columns, beams, floors, walls, stairs, parapets.
  constexpr int kFamily[] = {0, 1, 2, 5, 3, 4, 6, 8, 7};
  return index >= 0 && index < 9 ? kFamily[index] : -1;
}

frmDispSpart::frmDispSpart(model::EditorContext& context, std::function<void()> applied, QWidget* parent)
    : QDialog(parent), context_(context), applied_(std::move(applied)) {
  setObjectName(QStringLiteral("frmDispSpart"));
  setWindowTitle(QStringLiteral("部位選択表示"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  for (int r = 0; r < 3; ++r) {
    auto* frame = new QGroupBox(QString::fromUtf8(kFrames[r]), this);
    auto* row = new QHBoxLayout(frame);
    for (int i = 0; i < 9; ++i) {
      boxes_[r][i] = new QCheckBox(QString::fromUtf8(kCaptions[i]), frame);
      row->addWidget(boxes_[r][i]);
    }
    layout->addWidget(frame);
  }
  for (int i = 0; i < 9; ++i) {
    const auto& flags = context_.spDispSw.flags[familyOfBox(i)];
    for (int r = 0; r < 3; ++r) boxes_[r][i]->setChecked(flags[r] != 0);
    // New boxes are enabled, so only a family without its figure needs closing.
    if (!boxes_[0][i]->isChecked()) figureClicked(i);
    connect(boxes_[0][i], &QCheckBox::clicked, this, [this, i] { figureClicked(i); });
  }
  auto* buttons = new QHBoxLayout;
  const std::pair<const char*, void (frmDispSpart::*)()> kButtons[] = {{"ID/ALL解除", &frmDispSpart::clearIds},
                                                                       {"ALL選択", &frmDispSpart::selectAll},
                                                                       {"ALL解除", &frmDispSpart::clearFigures},
                                                                       {"確定", &frmDispSpart::confirm},
                                                                       {"取消し", &QDialog::reject}};
  for (const auto& [caption, slot] : kButtons) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    connect(b, &QPushButton::clicked, this, slot);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
}

// Ticking a figure opens its mark and ID again but does not tick them.
void frmDispSpart::figureClicked(int i) {
  if (boxes_[0][i]->isChecked()) {
    if (!boxes_[1][i]->isEnabled()) boxes_[1][i]->setEnabled(true), boxes_[2][i]->setEnabled(true);
    return;
  }
  if (boxes_[1][i]->isChecked()) boxes_[1][i]->setChecked(false), boxes_[2][i]->setChecked(false);
  boxes_[1][i]->setEnabled(false);
  boxes_[2][i]->setEnabled(false);
}

void frmDispSpart::clearIds() {
  for (auto* b : boxes_[2]) b->setChecked(false);
}

void frmDispSpart::selectAll() {
  for (auto& row : boxes_)
    for (auto* b : row) b->setChecked(true), b->setEnabled(true);
}

void frmDispSpart::clearFigures() {
  for (int i = 0; i < 9; ++i) {
    boxes_[0][i]->setChecked(false);
    // setChecked does not emit clicked, so figureClicked has to be called by hand.
    figureClicked(i);
  }
}

// Shown is stored as -1 and hidden as 0. All 27 switches are written before applied_ runs, so it
// finds the complete set.
void frmDispSpart::confirm() {
  for (int i = 0; i < 9; ++i)
    for (int r = 0; r < 3; ++r) context_.spDispSw.flags[familyOfBox(i)][r] = boxes_[r][i]->isChecked() ? -1 : 0;
  if (applied_) applied_();
  accept();
}

}  // namespace planeditor::shell
