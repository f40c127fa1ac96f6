/*
 * Builds the form that edits one parapet mark at a time in simple mode, with its boxes, section
 * picture and mark list. Values go from the sheet through Get_Ssp into mark_, which the boxes are
 * tied to, and back through SSP_PRN; ListDisplay then rereads the sheet for the list. Pic_Show
 * derives the picture and the greyed boxes from mark_. The constructor builds and wires the face,
 * and Sub2_Show loads the mark. Control names tie the parts together: the layout, the Enter order
 * in kBoxes, the captions and the left-out rule all go by them.
 */
#include "estimator/lists/parapet/screens/frm_l14_h222.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>

#include "estimator/lists/common/screens/face_blocks.h"
#include "estimator/lists/common/screens/list_commands.h"
#include "estimator/lists/common/screens/scrolled_face.h"
#include "estimator/lists/parapet/parapet_overview.h"
#include "estimator/lists/parapet/screens/frm_l14.h"
#include "estimator/lists/parapet/screens/parapet_sketch.h"
#include "estimator/lists/parapet/simple_parapet.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"
#include "ui/services/message_service.h"

namespace estimator::lists::parapet::screens {

namespace {

using ::estimator::shell::window_helpers::qt;

// The section picture's size on the face.
const QSize kSectionSize(140, 160);

// The box table holds the key class as an int; classKey casts it back to ParapetKey.
constexpr int key(ParapetKey k) { return int(k); }
constexpr int kMark = key(ParapetKey::Mark), kStorey = key(ParapetKey::Storey), kSize = key(ParapetKey::Size),
              kDigits = key(ParapetKey::Digits), kShape = key(ParapetKey::Shape), kLayers = key(ParapetKey::Layers),
              kInstruction = key(ParapetKey::Instruction);

// The boxes in their Enter order, wrapping at 記号; the boxes shape and layers leave out are
// passed over.
const common::screens::FaceBox kBoxes[] = {
    {"imTxt_Kigou", "記号", kMark, true},
    {"imTxt_Kai(0)", "階(1)", kStorey, true},
    {"imTxt_Kai(1)", "階(1)", kStorey, true},
    {"imTxt_Keijou", "形状", kShape, true},
    {"imTxt_Danmen(0)", "断面寸法", kSize, true},
    {"imTxt_Danmen(1)", "断面寸法", kSize, true},
    {"imTxt_Danmen(2)", "断面寸法", kSize, true},
    {"imTxt_Danmen(3)", "断面寸法", kSize, true},
    {"imTxt_Danmen(4)", "断面寸法", kSize, true},
    {"imTxt_Danmen(5)", "断面寸法", kSize, true},
    {"imTxt_Tatekin", "SWT", kLayers, true},
    {"imTxt_TatekinShiji", "縦筋指示", kInstruction, true},
    {"imTxt_Kei(0)", "縦主筋(外側)", kDigits, true},
    {"imTxt_Kei(1)", "縦主筋(外側)", kDigits, true},
    {"imTxt_Pitch(0)", "縦主筋(外側)", kSize, true},
    {"imTxt_Kei(2)", "縦主筋(外側)", kDigits, true},
    {"imTxt_Kei(3)", "縦主筋(外側)", kDigits, true},
    {"imTxt_Pitch(1)", "縦主筋(外側)", kSize, true},
    {"imTxt_Kei(4)", "横主筋①", kDigits, true},
    {"imTxt_Honsuu(0)", "横主筋①", kDigits, true},
    {"imTxt_Kei(5)", "横主筋①", kDigits, true},
    {"imTxt_Honsuu(1)", "横主筋①", kDigits, true},
    {"imTxt_Kei(6)", "上横補強筋①", kDigits, true},
    {"imTxt_Honsuu(2)", "上横補強筋①", kDigits, true},
    {"imTxt_Kei(7)", "上横補強筋①", kDigits, true},
    {"imTxt_Honsuu(3)", "上横補強筋①", kDigits, true},
    {"imTxt_Kei(8)", "下横補強筋①", kDigits, true},
    {"imTxt_Honsuu(4)", "下横補強筋①", kDigits, true},
    {"imTxt_Kei(9)", "下横補強筋①", kDigits, true},
    {"imTxt_Honsuu(5)", "下横補強筋①", kDigits, true},
    {"imTxt_Kei(10)", "ｺｰﾅｰ補強①", kDigits, true},
    {"imTxt_Honsuu(6)", "ｺｰﾅｰ補強①", kDigits, true},
};

}  // namespace

Frm_L14_H222::Frm_L14_H222(project::screens::ScreenContext& context, Frm_L14& sheet,
                           std::optional<shell::guide::GuideSettings> guide, QWidget* parent)
    : SimpleListFace(QStringLiteral("Frm_L14_H222"), context, sheet, std::move(guide), "ﾊﾟﾗﾍﾟｯﾄ", parent) {
  setWindowTitle(QStringLiteral("パラペットリスト（簡易モード）"));
  // A window smaller than the design size scrolls.
  auto* body = new QHBoxLayout(common::screens::scrolledFace(*this, common::screens::kFaceDesignTwips));
  common::screens::FaceBlocks blocks(*this);
  // Ties a box to mark_ by its control name. Shape, layers and instruction make up the picture's
  // name, so a change in one of them redraws the section and greys the boxes again.
  const auto makeBox = [this](std::string_view control) -> QWidget* {
    return addMarkBox(simpleParapetLayout(), control, mark_, [this](const std::string& name) {
      if (name == "imTxt_Keijou" || name == "imTxt_Tatekin" || name == "imTxt_TatekinShiji") Pic_Show();
    });
  };

  body->addWidget(markListBlock(blocks, "パラペットリスト一覧", markColumns({"No", "記号", "階1", "階2", "SEQ"}), 250));

  // Middle: the mark, its shape and sizes beside the section; then the bars.
  auto* middle = new QVBoxLayout;
  QGroupBox* sectionBlock = blocks.block("断面情報");
  auto* sb = new QHBoxLayout(sectionBlock);
  // The section's boxes and the bars' boxes stand on panels of their own (配色05).
  sectionInputs_ = new QWidget(sectionBlock);
  sectionInputs_->setObjectName(QStringLiteral("SSPnl_Danmen_Panel"));
  auto* keys = new QGridLayout(sectionInputs_);
  keys->setContentsMargins(2, 2, 2, 2);
  keys->setVerticalSpacing(2);
  SSPnl_SEQ = blocks.seqPanel();
  keys->addWidget(blocks.label("SEQ"), 0, 0);
  keys->addWidget(SSPnl_SEQ, 0, 1, 1, 3);
  keys->addWidget(blocks.label("記号"), 1, 0);
  keys->addWidget(makeBox("imTxt_Kigou"), 1, 1);
  keys->addWidget(blocks.label("形状"), 1, 2);
  keys->addWidget(makeBox("imTxt_Keijou"), 1, 3);
  keys->addWidget(blocks.label("最下階"), 2, 0);
  keys->addWidget(makeBox("imTxt_Kai(0)"), 2, 1);
  keys->addWidget(blocks.label("最上階"), 2, 2);
  keys->addWidget(makeBox("imTxt_Kai(1)"), 2, 3);
  // The sizes in pairs under their group's caption, each caption greyed with its box.
  keys->addWidget(blocks.label("断面寸法(mm)"), 3, 0, 1, 4);
  // Each caption is stored with its box's control name, so that Pic_Show can ask parapetBoxLeftOut
  // about the box and grey the caption by the answer.
  const auto pair = [&](int row, int col, const char* caption, const char* control) {
    QLabel* l = blocks.label(caption);
    keys->addWidget(l, row, col);
    keys->addWidget(makeBox(control), row, col + 1);
    captions_.emplace_back(control, l);
  };
  pair(4, 0, "厚", "imTxt_Danmen(0)");
  pair(4, 2, "高さ", "imTxt_Danmen(1)");
  pair(5, 0, "巾①", "imTxt_Danmen(2)");
  pair(5, 2, "高①", "imTxt_Danmen(3)");
  pair(6, 0, "巾②", "imTxt_Danmen(4)");
  pair(6, 2, "高②", "imTxt_Danmen(5)");
  keys->setRowStretch(7, 1);
  sb->addWidget(sectionInputs_);
  section_ = new ParapetSectionView(this);
  section_->setObjectName(QStringLiteral("SSPnl_Danmen_Picture"));
  section_->setFixedSize(kSectionSize);
  sb->addWidget(section_);
  middle->addWidget(sectionBlock);

  QGroupBox* barsBlock = blocks.block("鉄筋情報");
  barInputs_ = new QWidget(barsBlock);
  barInputs_->setObjectName(QStringLiteral("SSPnl_Fe_Panel"));
  auto* barsFrame = new QVBoxLayout(barsBlock);
  barsFrame->setContentsMargins(9, 2, 9, 2);
  barsFrame->addWidget(barInputs_);
  auto* bg = new QGridLayout(barInputs_);
  bg->setContentsMargins(2, 2, 2, 2);
  bg->setVerticalSpacing(2);
  common::screens::BoxRows rows(blocks, bg, makeBox);
  rows.line("縦筋(SWT)", "", {"imTxt_Tatekin"});
  // rows.line has already moved on to the next row, so row() - 1 puts the instruction on the SWT
  // line just made.
  bg->addWidget(blocks.label("縦筋指示"), rows.row() - 1, 3, 1, 2, Qt::AlignRight);
  bg->addWidget(makeBox("imTxt_TatekinShiji"), rows.row() - 1, 5);
  rows.head({"径①", "径②", "ﾋﾟｯﾁ(mm)"});
  rows.line("縦主筋", "外側", {"imTxt_Kei(0)", "imTxt_Kei(1)", "imTxt_Pitch(0)"});
  // The widgets returned for this line are all stored under imTxt_Kei(2), so that one box's answer
  // from parapetBoxLeftOut decides for them together.
  for (QWidget* w : rows.line("", "内側", {"imTxt_Kei(2)", "imTxt_Kei(3)", "imTxt_Pitch(1)"})) captions_.emplace_back("imTxt_Kei(2)", w);
  // The first and second sets of a bar kind one under the other.
  rows.head({"径", "本数"});
  rows.line("横主筋", "鉄筋①", {"imTxt_Kei(4)", "imTxt_Honsuu(0)"});
  rows.line("", "鉄筋②", {"imTxt_Kei(5)", "imTxt_Honsuu(1)"});
  rows.line("上部横補強筋", "①", {"imTxt_Kei(6)", "imTxt_Honsuu(2)"});
  rows.line("", "②", {"imTxt_Kei(7)", "imTxt_Honsuu(3)"});
  rows.line("下部横補強筋", "①", {"imTxt_Kei(8)", "imTxt_Honsuu(4)"});
  rows.line("", "②", {"imTxt_Kei(9)", "imTxt_Honsuu(5)"});
  rows.line("ｺｰﾅｰ補強筋", "", {"imTxt_Kei(10)", "imTxt_Honsuu(6)"});
  bg->setColumnStretch(6, 1);
  middle->addWidget(barsBlock);
  middle->addStretch();
  body->addLayout(middle, 1);

  // Right: 詳細 and 閉じる, the shape buttons, the guidance.
  auto* right = new QVBoxLayout;
  auto* tab = new QTabWidget(this);
  tab->setObjectName(QStringLiteral("SSTab_Keijou"));
  auto* page = new QWidget(this);
  tab_ = page;
  auto* pg = new QGridLayout(page);
  // i + 1 is the section type parapetCardType gives the letter without a second chin, and the
  // buttons stand three to a row: E (i = 4) draws type 5 and goes to row 1, column 1.
  for (int i = 0; i < 5; ++i) {
    const QString letter(QChar(u'A' + i));
    auto* b = new QPushButton(letter, page);
    b->setObjectName(QStringLiteral("SSCmd_Keijou%1").arg(i));
    // A click leaves the focus in the box being edited.
    b->setFocusPolicy(Qt::NoFocus);
    QPixmap icon(40, 48);
    icon.fill(Qt::white);
    {
      // The inner braces end the painter before the pixmap is made into an icon.
      QPainter p(&icon);
      paintParapetSection(p, icon.rect().adjusted(2, 2, -2, -2), i + 1, false);
    }
    b->setIcon(QIcon(icon));
    b->setIconSize(icon.size());
    pg->addWidget(b, i / 3, i % 3);
    shapeButtons_.push_back(b);
    addFolderButton(b, "Keijou_" + letter.toStdString() + ".gif");
    connect(b, &QPushButton::clicked, this, [this, letter] {
      box("imTxt_Keijou")->setText(letter);
      // The mark must reach the sheet before ListDisplay, which reads the sheet's rows and not
      // mark_.
      SSP_PRN();
      ListDisplay();
      RowPositionSet();
    });
  }
  tab->addTab(page, QStringLiteral("形状"));
  // 詳細 and 閉じる on top, where a window lower than the face still shows them.
  right->addLayout(closeButtons(false));
  right->addWidget(tab);
  right->addWidget(blocks.guideBlock(SSPnl_Guid_String, 170), 1);
  body->addLayout(right);
  headers_ = blocks.headers();

  declareBoxes(kParapetGuideSection, kBoxes);
  wireFace();
  offerOnlyMiscTakeoffs(false);  // its manual's item is not shown
  // The shape buttons' and the sections' pictures from the workstation's folder: a section by
  // shape, layers and vertical-bar instruction.
  std::vector<DrawnPicture> drawn;
  // 5 × 2 × 3 = 30 combinations, but parapetPicture may give several the same name; the first one
  // with a name is kept and the rest are skipped.
  for (const char* shape : {"A", "B", "C", "D", "E"})
    for (const char* layers : {"S", "W"})
      for (const char* instruction : {"1", "2", "3"}) {
        const std::string name = parapetPicture(shape, layers, instruction) + ".gif";
        if (std::any_of(drawn.begin(), drawn.end(), [&name](const DrawnPicture& d) { return d.file == name; })) continue;
        // The file name takes no account of a second chin, so the plain section is drawn, types
        // 1-5.
        const int type = parapetCardType(shape, false);
        const bool single = std::string_view(layers) == "S";
        // The instruction's digit becomes a number, "2" to 2; shape B is drawn without one.
        const int bend = std::string_view(shape) == "B" ? 0 : instruction[0] - '0';
        // Captured by value, since the function is stored and outlives these loop variables.
        drawn.push_back({name, [type, single, bend] {
                           QImage image(kSectionSize, QImage::Format_RGB32);
                           QPainter p(&image);
                           paintParapetPicture(p, image.rect(), type, single, bend);
                           return image;
                         }});
      }
  usePictureFolder("GIF_PARAPET", drawn);
}

Frm_L14_H222::~Frm_L14_H222() = default;


void Frm_L14_H222::seedGuideTexts() { seedGuide(parapetGuideTexts()); }

// With a sheet present Get_Ssp ends in Pic_Show, so the boxes are greyed for the loaded mark
// before the panels are coloured.
void Frm_L14_H222::Sub2_Show() {
  loadAllowed_ = true;
  Get_Ssp();
  paintFaceColours(headers_, tab_);
  paintBoxPanels({sectionInputs_, barInputs_});
  showButtonPictures();
}

// Without a sheet the mark, the picture and the greying stay as they were.
void Frm_L14_H222::Get_Ssp() {
  if (!sheet_) return;
  readMark(simpleParapetLayout(), mark_);
  Pic_Show();
}

// The counterpart of Get_Ssp, through the same layout, so both agree on which cells a box stands
// for. The shape buttons call ListDisplay after it to refresh the list.
void Frm_L14_H222::SSP_PRN() {
  writeMark(simpleParapetLayout(), mark_);
}

// Rebuilds the list in full from the sheet, so edits held only in mark_ are not in it until
// SSP_PRN has written them.
void Frm_L14_H222::ListDisplay() {
  if (!sheet_) return;
  const std::vector<ParapetListRow> list = parapetMarkList(common::screens::sheetRowImages(*sheet_));
  std::vector<QStringList> rows;
  for (const ParapetListRow& m : list) rows.push_back({QString::number(m.number), qt(m.mark), qt(m.from), qt(m.to), qt(m.seq)});
  fillMarkList(rows);
}

// Chooses between two sources: without a picture folder the section is drawn from the mark's
// values, otherwise the file for the name is shown. Greying follows in both cases, also when the
// file is missing.
void Frm_L14_H222::Pic_Show() {
  const std::string shape = shell::trimSpaces(mark_.text("imTxt_Keijou")), layers = mark_.text("imTxt_Tatekin");
  const std::string name = parapetPicture(shape, layers, mark_.text("imTxt_TatekinShiji"));
  if (!picturesFromFolder()) {
    // The drawn section: the shape (with its second chin where 高② holds one), the layers and,
    // but for shape B, the vertical bars' instruction the picture's name ends in.
    const int bend = std::isdigit(static_cast<unsigned char>(name.back())) ? name.back() - '0' : 0;
    section_->setSection(parapetCardType(shape, !shell::isBlankText(mark_.text("imTxt_Danmen(5)"))),
                         shell::trimSpaces(layers) == "S", bend);
    picture_ = name;
  } else if (const QPixmap shown = folderPicture(name + ".gif"); !shown.isNull()) {
    section_->showPicture(shown);
    // picture_ changes only along with the picture, so after a missing file it still names the one
    // on view.
    picture_ = name;
  }  // else said missing; the picture shown stays
  // Boxes the shape or the layers leave out: greyed with their captions, values kept.
  greyBoxes([&](std::string_view control) { return parapetBoxLeftOut(control, shape, layers); });
  for (const auto& [control, caption] : captions_) caption->setEnabled(!parapetBoxLeftOut(control, shape, layers));
}

void Frm_L14_H222::listFocused() { SSPnl_Guid_String->clear(); }

void Frm_L14_H222::boxEntered(std::string_view control) { showGuidance(control); }

// Decides by mark_ as it stands at the call, so the Enter order follows a changed shape or layer
// text without any list of skipped boxes to keep up to date.
bool Frm_L14_H222::passedOver(std::string_view control) const {
  return parapetBoxLeftOut(control, mark_.text("imTxt_Keijou"), mark_.text("imTxt_Tatekin"));
}

std::optional<char32_t> Frm_L14_H222::classKey(int keyClass, char32_t typed) const {
  return simpleParapetKey(ParapetKey(keyClass), typed);
}

bool Frm_L14_H222::Kani_Check() {
  // The check gets the mark by non-const reference, so it is able to change it; markLines() and
  // storeys_ are read when the check runs, not when the lambda is made.
  return checkMark(mark_, kParapetCheckSection,
                   [this](common::SimpleMark& m) { return simpleParapetCheck(m, markLines(), storeys_); });
}

// Points into the shared layout, the one readMark and writeMark are given, and not at a copy owned
// by the form.
const std::vector<common::MarkField>* Frm_L14_H222::markFields() const { return &simpleParapetLayout().fields; }

}  // namespace estimator::lists::parapet::screens
