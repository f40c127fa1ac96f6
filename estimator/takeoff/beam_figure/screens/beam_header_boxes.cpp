/*
 * Builds the boxes that edit the beam line's own values and carries what is typed there into the
 * line, its spans, the list's cells and the drawn page. header_ ties a text box to either a
 * BeamLine string or a haunch index; showLineValues fills the boxes through it and headerLeft
 * writes back through it. Spans hold copies of the values they inherit, so a change to such a
 * value is also copied to the spans whose own flag is clear. While showing_ is set the handlers
 * take nothing from the boxes. A typed beam count goes through beamCountChanged, which may append
 * spans or put the old count back.
 */
#include "estimator/takeoff/beam_figure/screens/beam_figure_screen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/lookups/loaded_sheets.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/takeoff/beam_figure/beam_sheet.h"
#include "estimator/takeoff/beam_figure/screens/beam_screen_parts.h"
#include "ui/services/message_service.h"

namespace estimator::takeoff::beam_figure::screens {

using estimator::shell::window_helpers::qt;
using estimator::shell::window_helpers::s8;

namespace fg = figure;

// --- the header's boxes: the line's values ----------------------------------------------------------

void BeamFigureScreen::buildHeaderExtras(QHBoxLayout* row) {
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(captionBar(QStringLiteral("代表スパン情報"), QStringLiteral("Imlbl(0)"), box));
  // The values of the whole line above; below, on the tab strip, the length, column width,
  // slabs and haunch sizes (標準) or the ends the main bars are anchored at from the column's
  // outer face.
  const auto rowOf = [](QBoxLayout* into) {
    auto* r = new QHBoxLayout;
    r->setSpacing(4);
    into->addLayout(r);
    return r;
  };
  // Stands above the tabs, so its boxes stay in view whichever page is chosen.
  QHBoxLayout* common = rowOf(column);
  TabT = new QTabWidget(box);
  TabT->setObjectName(QStringLiteral("TabT"));
  column->addWidget(TabT);
  auto* standard = new QWidget(TabT);
  auto* standardRows = new QVBoxLayout(standard);
  standardRows->setContentsMargins(2, 2, 2, 2);
  standardRows->setSpacing(2);
  QHBoxLayout* values = rowOf(standardRows);
  QHBoxLayout* haunches = rowOf(standardRows);
  auto* anchored = new QWidget(TabT);
  auto* anchoredRows = new QVBoxLayout(anchored);
  anchoredRows->setContentsMargins(2, 2, 2, 2);
  QHBoxLayout* ends = rowOf(anchoredRows);
  TabT->addTab(standard, QStringLiteral("標  準"));
  TabT->addTab(anchored, QStringLiteral("主筋を柱の外側から定着"));
  // One text box to build. row and parent must belong to the same page, and an empty caption gets
  // no label, as for a value box that stands right after its instruction box.
  struct H {
    const char* name;
    const char* caption;
    std::string BeamLine::*value;
    int chars;
    QHBoxLayout* row;
    QWidget* parent;
  };
  // The order here is the order on screen, since boxes are appended to their rows as the loop
  // meets them. The names matter too: showLineValues, setMarkInput and chooseEnd find or tell
  // boxes by them, and a findChild that misses skips its step without a message.
  const std::vector<H> boxes = {
      {"imTMei", "通り名", &BeamLine::name, 12, common, box},
      {"imTKai(0)", "階", &BeamLine::storey1, 2, common, box},
      {"imTKai(1)", "～", &BeamLine::storey2, 2, common, box},
      {"imTBSuu", "倍数", &BeamLine::multiplier, 2, common, box},
      {"imTHSuu", "梁数", &BeamLine::beams, 2, common, box},
      {"imShukei", "集計階", &BeamLine::totals, 2, common, box},
      {"imSupanT", "代表スパン長", &BeamLine::spanLength, 5, values, standard},
      {"imHashiraHabaKsT", "柱巾", &BeamLine::columnInstr, 1, values, standard},
      {"imHashiraHabaKT", "", &BeamLine::columnWidth, 8, values, standard},
      {"ImSKKT", "", &BeamLine::slab, 8, values, standard},
      {"ImFSKKT", "", &BeamLine::foot, 8, values, standard},
      {"imTanbuKsT(0)", "左端", &BeamLine::leftInstr, 1, ends, anchored},
      {"imTanbuKT(0)", "", &BeamLine::leftMark, 8, ends, anchored},
      {"imTanbuKsT(1)", "右端", &BeamLine::rightInstr, 1, ends, anchored},
      {"imTanbuKT(1)", "", &BeamLine::rightMark, 8, ends, anchored},
  };
  // The junction letters stand before their slab boxes.
  const auto junction = [&](const char* name, const char* caption) {
    values->addWidget(new QLabel(QString::fromUtf8(caption), standard));
    auto* l = new QLabel(QStringLiteral("両"), standard);
    l->setObjectName(QString::fromUtf8(name));
    l->setFixedSize(30, 20);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    l->setPalette(QPalette(QColor(255, 255, 255)));
    l->installEventFilter(this);
    values->addWidget(l);
    return l;
  };
  for (const H& h : boxes) {
    if (h.value == &BeamLine::slab) LblSTT = junction("LblSTT", "スラブ");
    if (h.value == &BeamLine::foot) {
      LblFSTT = junction("LblFSTT", "礎版");
      LblFSTT->setToolTip(QStringLiteral("礎版"));
    }
    if (*h.caption) h.row->addWidget(new QLabel(QString::fromUtf8(h.caption), h.parent));
    auto* t = new ui::TextBox(h.parent);
    t->setObjectName(QString::fromUtf8(h.name));
    t->setLimit(h.chars);
    // At least two characters wide, so a one-letter instruction box is 12 + 8 * 2 = 28 pixels and
    // an eight-character value box 76.
    t->setFixedWidth(12 + 8 * std::max(h.chars, 2));
    t->installEventFilter(this);
    h.row->addWidget(t);
    // Index -1 says the value is reached through the member pointer; the haunch boxes below do the
    // reverse, with a null pointer and an index from 0 to 7.
    header_.push_back({t, h.value, -1});
    if (h.value == &BeamLine::leftMark) {
      // The line's column width, echoed between the ends it separates.
      ends->addWidget(new QLabel(QStringLiteral("柱巾"), anchored));
      imHashiraHabaKTSub = new QLabel(anchored);
      imHashiraHabaKTSub->setObjectName(QStringLiteral("imHashiraHabaKTSub"));
      imHashiraHabaKTSub->setFixedWidth(12 + 8 * 8);
      imHashiraHabaKTSub->setFrameShape(QFrame::Box);
      imHashiraHabaKTSub->setAutoFillBackground(true);
      ends->addWidget(imHashiraHabaKTSub);
    }
  }
  ends->addStretch();
  anchoredRows->addStretch();
  common->addWidget(new QLabel(QStringLiteral("SEQ"), box));
  lblTSeq = new QLabel(box);
  lblTSeq->setObjectName(QStringLiteral("lblTSeq"));
  lblTSeq->setFixedWidth(44);
  lblTSeq->setFrameShape(QFrame::Box);
  lblTSeq->setAutoFillBackground(true);
  lblTSeq->setPalette(QPalette(QColor(224, 224, 224)));
  common->addWidget(lblTSeq);
  common->addStretch();
  cmdDataUpd = addTopButton(QStringLiteral("最新の情報に更新"), "cmdDataUpd");
  connect(cmdDataUpd, &QPushButton::clicked, this, [this] { refreshStoreys(); });
  values->addWidget(new QLabel(QStringLiteral("ﾌﾟﾚｰﾄ"), standard));
  auto* plate = new QComboBox(standard);
  plate->setObjectName(QStringLiteral("cmbPlate"));
  plate->addItems({QStringLiteral(" :一般階"), QStringLiteral("1:最上階")});
  plate->installEventFilter(this);
  values->addWidget(plate);
  values->addStretch();
  // activated comes only from the user's choice, not from setCurrentIndex. plateTop is always
  // written as one character, '1' or a blank, and showLineValues takes anything but "1" as the
  // first entry.
  connect(plate, &QComboBox::activated, this, [this](int i) {
    if (showing_) return;
    line_.plateTop.assign(1, i == 1 ? '1' : ' ');
  });
  // The line's haunch sizes h i j k, left then right.
  const char* haunch[] = {"imTanbuLhT", "imTanbuLiT", "imTanbuLjT", "imTanbuLkT",
                          "imTanbuRhT", "imTanbuRiT", "imTanbuRjT", "imTanbuRkT"};
  const char* captions[] = {"左ｈ", "ｉ", "ｊ", "ｋ", "右ｈ", "ｉ", "ｊ", "ｋ"};
  for (int i = 0; i < 8; ++i) {
    if (i == 4) haunches->addSpacing(12);
    haunches->addWidget(new QLabel(QString::fromUtf8(captions[i]), standard));
    auto* t = new ui::TextBox(standard);
    t->setObjectName(QString::fromUtf8(haunch[i]));
    t->setLimit(5);
    t->setFixedWidth(52);
    t->installEventFilter(this);
    haunches->addWidget(t);
    // i is the place in line_.haunch, so the name and caption arrays must keep that order: 1 is
    // the left ｉ, 5 the right ｉ. headerLeft also relies on even places being ｈ or ｊ and odd ones ｉ
    // or ｋ.
    header_.push_back({t, nullptr, i});
  }
  haunches->addStretch();
  // A tab brings its first box: the footing slab on 標準, the left end on the other.
  connect(TabT, &QTabWidget::currentChanged, this, [this](int page) {
    // Connected after both tabs were added, so building the tab widget does not move the focus.
    // The footing box is hidden while its junction is 無, and then the focus stays where it is.
    if (auto* w = findChild<QWidget*>(page == 0 ? QStringLiteral("ImFSKKT") : QStringLiteral("imTanbuKsT(0)")))
      if (w->isVisible()) w->setFocus(Qt::OtherFocusReason);
  });
  // Runs once header_ holds both the member boxes and the haunch boxes, so one pass wires them
  // all.
  for (const HeaderBox& h : header_) {
    auto* t = static_cast<ui::TextBox*>(h.box);
    // A size box of the header asks the line's instruction before it at each key.
    const std::string BeamLine::*instr = h.value == &BeamLine::columnWidth ? &BeamLine::columnInstr
                                         : h.value == &BeamLine::leftMark  ? &BeamLine::leftInstr
                                         : h.value == &BeamLine::rightMark ? &BeamLine::rightInstr
                                                                           : nullptr;
    // instr is a member pointer, not a value: line_ is read when a key arrives, so a changed
    // instruction counts at once. Boxes without an instruction pass true, the same as a blank one.
    filterBox(t, [this, t, instr] {
      return headerKeys(s8(t->objectName()), !instr || shell::isBlankText(line_.*instr));
    });
    // h is captured by copy; a reference into header_ would dangle if the vector ever moved its
    // elements.
    connect(t, &ui::TextBox::left, this, [this, h] { headerLeft(h); });
  }
  // textChanged fires for setText as well as for typing, so the echo also follows showLineValues,
  // which itself sets only the label's colour and alignment.
  if (auto* width = findChild<ui::TextBox*>(QStringLiteral("imHashiraHabaKT")))
    connect(width, &QLineEdit::textChanged, imHashiraHabaKTSub, &QLabel::setText);
  row->addWidget(box, 1);
}

void BeamFigureScreen::showLineValues() {
  // headerLeft and the plate handler return at once while this is set, so filling the boxes is not
  // taken for an edit. It must be cleared again at the end, or later edits would be dropped.
  showing_ = true;
  for (const HeaderBox& h : header_) {
    auto* t = static_cast<ui::TextBox*>(h.box);
    t->setText(shownText(h.value ? line_.*h.value : line_.haunch[std::size_t(h.index)]));
  }
  if (auto* plate = findChild<QComboBox*>(QStringLiteral("cmbPlate"))) plate->setCurrentIndex(line_.plateTop == "1");
  // A mark-or-dimension box of the header: a mark pink and left, a dimension cyan and right; the
  // slab the storey gives light green.
  const auto form = [this](const char* name, bool mark, bool storeys) {
    auto* t = findChild<ui::TextBox*>(QString::fromUtf8(name));
    if (!t) return;
    QPalette pal = t->palette();
    // The storey's colour wins over the mark and dimension colours; the alignment below still
    // tells the form.
    pal.setColor(QPalette::Base, storeys ? kFollows : mark ? kMark : kDimension);
    t->setPalette(pal);
    t->setAlignment(mark ? Qt::AlignLeft : Qt::AlignRight);
  };
  form("ImSKKT", line_.slabMark, !line_.slabGiven);
  form("ImFSKKT", line_.footMark, false);
  form("imHashiraHabaKT", !shell::isBlankText(line_.columnInstr), false);
  {
    const bool mark = !shell::isBlankText(line_.columnInstr);
    QPalette pal = imHashiraHabaKTSub->palette();
    // A label paints its background from Window, where the text boxes use Base.
    pal.setColor(QPalette::Window, mark ? kMark : kDimension);
    imHashiraHabaKTSub->setPalette(pal);
    imHashiraHabaKTSub->setAlignment((mark ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
  }
  form("imTanbuKT(0)", !shell::isBlankText(line_.leftInstr), false);
  form("imTanbuKT(1)", !shell::isBlankText(line_.rightInstr), false);
  LblSTT->setText(joinText(line_.slabJoin));
  LblFSTT->setText(joinText(line_.footJoin));
  lblTSeq->setText(shownText(line_.seq));
  // A junction of 無 has no slab value to give.
  if (auto* slab = findChild<QWidget*>(QStringLiteral("ImSKKT"))) slab->setVisible(line_.slabJoin != "2");
  // Only the box is hidden: the footing value stays in line_ and shows again when the junction
  // moves on from 無.
  if (auto* foot = findChild<QWidget*>(QStringLiteral("ImFSKKT"))) {
    foot->setEnabled(true);
    foot->setVisible(line_.footJoin != "2");
  }
  showing_ = false;
}

void BeamFigureScreen::cycleSlabJoin() {
  // 両 (blank) → ① → ② → 無 → 両; the spans that follow the line follow it.
  const std::string next = nextJoin(line_.slabJoin);
  // The codes do not run in step with the signs: "1" (①) is followed by "3" (②), then "2" (無),
  // then a blank (両).
  line_.slabJoin = next;
  // A span whose junction was set by itself keeps it until useLineJoin clears its own flag.
  for (Span& s : spans_)
    if (!s.own[kSlabJoin]) s.at("スラブ取合") = next;
  showLineValues();
  showPage();
}

void BeamFigureScreen::cycleFootJoin() {
  const std::string next = nextJoin(line_.footJoin);
  // Same rule as for the slab junction, with the footing's own flag and column.
  line_.footJoin = next;
  for (Span& s : spans_)
    if (!s.own[kFootJoin]) s.at("礎版取合") = next;
  showLineValues();
  showPage();
}

void BeamFigureScreen::refreshStoreys() {
  const shell::codingsheet::BusyCursor busy;
  try {
    // An open storey table writes its grid first.
    shell::lookups::saveOpenStoreyGrids(context().project, 1, shell::lookups::loadedListSheets());
    // Read after the save, so what was just written from an open table is included. If either call
    // throws, storeys_ keeps its former contents and the line's slab is left alone.
    storeys_ = readSlabStoreys(context().project);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return;
  }
  // useStoreySlab looks the slab up again for storey1, hands it to the following spans and
  // redraws. A slab given on the line is not replaced.
  if (!line_.slabGiven) useStoreySlab();
}

void BeamFigureScreen::headerLeft(const HeaderBox& h) {
  if (showing_) return;
  const std::string text = s8(static_cast<ui::TextBox*>(h.box)->text());
  // A reference into line_, so assigning to value below changes the line itself.
  std::string& value = h.value ? line_.*h.value : line_.haunch[std::size_t(h.index)];
  // Trailing blanks do not count as a change: "G1" against a stored "G1  " ends here. Passing
  // through the slab box therefore does not make the slab the line's own.
  if (shell::trimRight(value) == shell::trimRight(text)) return;
  if (h.value == &BeamLine::beams) {
    // Stored first because beamCountChanged reads the wanted count from line_.beams, and puts the
    // spans' total back there when the change is refused or declined.
    line_.beams = text;
    beamCountChanged();
    showLineValues();
    return;
  }
  const bool storey = h.value == &BeamLine::storey1 || h.value == &BeamLine::storey2 || h.value == &BeamLine::totals;
  // Must be taken before the assignment below, which overwrites what value refers to.
  const bool wasBlank = shell::isBlankText(value);
  value = storey ? fg::storeyText(text) : h.index >= 0 ? typedSize(text, h.index % 2 == 0 ? 2 : 3) : text;
  // A foundation storey typed on a new line without spans: its beams have no slab.
  if (h.value == &BeamLine::storey1 && wasBlank && value == "F " && spans_.empty()) line_.slabJoin = "2";
  // A typed slab is the line's own; its form (mark or thickness) stays as 記号入力 / 寸法入力 or
  // the storey gave it.
  if (h.value == &BeamLine::slab) line_.slabGiven = true;
  // Any change in the slab box, even to blank, has set slabGiven, so from then on a new storey no
  // longer replaces the slab until useStoreySlab clears the flag.
  if (h.value == &BeamLine::storey1 && !line_.slabGiven) {
    line_.slab = defaultSlabMark(storeys_, text);
    line_.slabMark = slabIsMark(line_.slab);
  }
  // The spans that follow the line take the new value.
  for (int i = 0; i < kInheritCount; ++i) {
    const std::string& lineValue = line_.inherited(Inherit(i));
    // Addresses are compared, not texts, to find which inherited value this box edits; inherited
    // must return a reference into line_ for that. A changed storey1 also lets the slab through,
    // as it may just have been looked up anew.
    if (&lineValue != &value && !(h.value == &BeamLine::storey1 && i == kSlab)) continue;
    for (Span& s : spans_)
      if (!s.own[std::size_t(i)]) {
        s.at(inheritColumns()[std::size_t(i)]) = lineValue;
        // The form goes with the value; otherwise the span would hold a mark flagged as a
        // thickness, or the reverse.
        if (i == kSlab) s.slabMark = line_.slabMark;
        if (i == kFoot) s.footMark = line_.footMark;
      }
  }
  if (h.value == &BeamLine::storey1) setListCell("階１", qt(value));
  if (h.value == &BeamLine::storey2) setListCell("階２", qt(value));
  if (h.value == &BeamLine::multiplier) setListCell("通り倍数", qt(text));
  if (h.value == &BeamLine::totals) setListCell("集計階", qt(value));
  if (h.value == &BeamLine::name) setListCell("記号", qt(text));
  showLineValues();
  showPage();
}

void BeamFigureScreen::beamCountChanged() {
  // A larger count appends spans (asked); a smaller one is refused: spans go by the span bar.
  const auto wanted = shell::parseNumericText(line_.beams);
  // Counted as beamTotal counts, which need not be the number of spans. No spans, or a total that
  // does not parse, gives 0.
  const int now = int(spans_.size()) == 0 ? 0 : int(shell::parseNumericText(beamTotal(spans_)).value_or(0));
  // Text that is not a number counts as 0: on a line with 3 beams a blank is a reduction and is
  // refused, while on a line without spans it changes nothing.
  const int target = wanted ? int(*wanted) : 0;
  if (target < now) {
    ui::messages().show({QStringLiteral("梁拾い　代表スパン情報"),
                         QStringLiteral("梁数を減らす場合は、拾いスパン情報の梁表示ﾊﾞｰを右ｸﾘｯｸして梁削除を選択して下さい。"),
                         ui::Icon::Exclamation, ui::Buttons::Ok});
    line_.beams = beamTotal(spans_);
    return;
  }
  if (target == now) return;
  // A line without spans gets its spans without a question.
  if (now > 0 &&
      ui::messages().show({QStringLiteral("梁拾い　代表スパン情報"), QStringLiteral("梁数を変更します。よろしいですか。"),
                           ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::Yes}) != ui::Answer::Yes) {
    line_.beams = beamTotal(spans_);
    return;
  }
  // New spans take their kind from the spans already there; only a line without spans takes it
  // from Combo1, whose entries must stand in the order of kKinds.
  std::string kind = newSpanKind(spans_);
  if (spans_.empty() && Combo1->currentIndex() >= 0)
    kind = kKinds[std::size_t(Combo1->currentIndex())].second;
  const int old = int(spans_.size());
  // Grows by the difference in beams, not to the typed number: if 4 spans counted as 3 beams,
  // typing 5 would give 4 + 5 - 3 = 6 spans.
  resizeSpans(spans_, old + target - now, false);
  // Starts at the old size, so the kind and defaults are set on the appended spans alone.
  for (std::size_t i = std::size_t(old); i < spans_.size(); ++i) {
    spans_[i].at("部位") = kind;
    fillSpanDefaults(line_, spans_[i]);
  }
  // Taken from the spans again, so the line and the list show what beamTotal makes of them rather
  // than the typed text.
  line_.beams = beamTotal(spans_);
  setListCell("梁数", qt(line_.beams));
  barLimit_ = kBarLimitChanged;
  showPage();
  if (auto* span = findChild<QWidget*>(QStringLiteral("imSupanT"))) span->setFocus(Qt::OtherFocusReason);
}

}  // namespace estimator::takeoff::beam_figure::screens
