#pragma once
// Frm_H3_Sub "梁拾い": the beam take-off on the figure-screen frame. The line's header values
// (代表スパン) stand above; below, a page of four spans drawn side by side (beam, supports and
// slabs) with their boxes, the arrows between pages, the span bar listing every span with its
// pop-up (cut, copy, paste, insert copied or blank spans, delete), and the current span's detail
// boxes with the settings tabs 設定１-６. The line and its spans live in the engine's model
// (beam_line.h); the frame stores it through its own-line hooks.
//
// The screen's parts are in files of their own beside this one: the header's boxes
// (beam_header_boxes.cpp), the span grid (beam_span_grid.cpp: the page, the span bar and the
// current span's boxes, drawn by beam_span_pictures.h) and the span commands with the boxes'
// pop-up (beam_span_commands.cpp).
#include <array>

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "estimator/takeoff/beam_figure/beam_line.h"
#include "estimator/takeoff/beam_figure/span_settings.h"
#include "estimator/takeoff/figure/screens/figure_screen.h"
#include "ui/input/text_box.h"

namespace estimator::takeoff::beam_figure::screens {

class AnchorPicture;
class EndTypePicture;
class SpanPicture;

class BeamFigureScreen : public figure::screens::FigureScreen {
  Q_OBJECT
 public:
  explicit BeamFigureScreen(figure::screens::ScreenContext& ctx, QWidget* parent = nullptr);

  const BeamLine& line() const { return line_; }
  const std::vector<Span>& spans() const { return spans_; }
  int pageFirst() const { return first_; }
  int currentSpan() const { return current_; }

  // The span bar's choice of span `span` (0-based): the page follows it.
  void chooseSpan(int span);
  // The arrows: the page one span left or right.
  void pageLeft();
  void pageRight();
  // The span bar's pop-up on the selected columns (nothing without a selected span).
  void spanCommand(int command);  // 0 cut, 1 copy, 2 paste, 3 insert copies, 4 insert blank, 5 delete
  void selectSpans(int first, int last);  // 0-based, on the span bar
  // The slab junction of the line: 両 → ① → ② → 無 → 両; its footing-slab junction the same.
  void cycleSlabJoin();
  void cycleFootJoin();
  // A double click on a span's letters: the kind of the span in page slot `slot` (FG → FB → G →
  // B → FG), its slab junction, and the current span's footing-slab junction, each then the
  // span's own.
  void cycleSpanKind(int slot);
  void cycleSpanSlabJoin(int slot);
  void cycleSpanFootJoin();
  // 最新の情報に更新: the storey table read again; a slab the line does not give itself follows it.
  void refreshStoreys();
  // F1 or a double click on a header instruction box: the end-instruction chooser, its choice
  // written into the line (戻る changes nothing).
  void chooseEnd(QWidget* box);
  // The field pop-up's items. 通り情報を使用: the span box's value follows the line again;
  // 階基準情報を使用 (the line's slab): the storey's default slab; 記号入力 / 寸法入力 (a slab box):
  // the value taken as a mark (left) or a thickness (right). False where the box has no such item.
  bool useLineValue(QWidget* box);
  bool useStoreySlab();
  // 通り情報を使用 on a junction letter: the current span's slab (kSlabJoin) or footing-slab
  // (kFootJoin) junction follows the line again.
  bool useLineJoin(Inherit join);
  bool setMarkInput(QWidget* box, bool mark);
  // The anchor picture's instruction (0 the calculation's choice, 1-3), -1 while hidden.
  int anchorShown() const;
  // The supports the page draws at its joints (joint j left of page column j).
  std::vector<Support> pageSupports() const;
  // The slab junction drawn across each joint of the page (empty: none), and each joint's left
  // and right edge as its dimension lines run.
  std::vector<std::string> pageSlabJoints() const;
  std::vector<std::pair<int, int>> pageJointEdges() const;
  // The picture of the current span's end type shown beside its list (0 plain … 5 cantilever),
  // -1 for none; side 0 left, 1 right.
  int endTypeShown(int side) const;
  // The end types the page's spans are drawn with (left, right), a span a pair.
  std::vector<std::pair<std::string, std::string>> pageEnds() const;
  // Enter and Shift+Enter from a control by the beam order, on the focus ring; false for a
  // control with no place in it.
  bool focusMove(QWidget* from, int shift);

  QTabWidget* SSTab1 = nullptr;
  ui::Grid* SS = nullptr;
  QPushButton* cmdLeft = nullptr;
  QPushButton* cmdRight = nullptr;
  QTabWidget* TabT = nullptr;  // the header's 標準 / 主筋を柱の外側から定着 pages
  QLabel* LblSTT = nullptr;     // the line's slab junction: a double click goes on to the next
  QLabel* LblFSTT = nullptr;    // the line's footing-slab junction
  QLabel* imHashiraHabaKTSub = nullptr;  // the line's column width, beside the ends
  QPushButton* cmdDataUpd = nullptr;  // 最新の情報に更新
  QLabel* lblTSeq = nullptr;  // the line's SEQ
  QLabel* LblFST = nullptr;   // the current span's footing-slab junction
  QComboBox* Combo1 = nullptr;
  QLabel* T_Lbl = nullptr;  // "部  位" beside Combo1
  SpanPicture* picture = nullptr;
  AnchorPicture* imgAnc = nullptr;
  QLabel* Imlbl = nullptr;  // the detail area's caption: "<kind><mark>のプロパティ", or "プロパティ"

 protected:
  void buildHeaderExtras(QHBoxLayout* row) override;
  void buildRowArea(QWidget* area) override;
  void loadCodeLists() override;
  std::vector<QString> focusOrder() const override { return {}; }
  std::vector<std::vector<ui::HeadingBand>> gridHeadings() const override { return {}; }
  QString headerSeqFocus() const override { return QStringLiteral("imTMei"); }
  void placeRowGrid(QVBoxLayout* right, QWidget* rowGrid) override;
  void takeRows(std::vector<std::vector<std::string>>& rows) override { rows.clear(); }
  void lineLoaded(int key, const std::optional<figure::FigureLine>& line) override;
  std::optional<figure::LineCheck> ownLineCheck() override;
  std::optional<figure::FigureLine> ownLine() override;
  void shownLineMarked(bool protect) override;
  bool seekOwnSeq(const std::string& seq) override;
  void textPopUpItems(ui::TextBox* box, QMenu& menu) override;
  void textPopUpItemsAfter(ui::TextBox* box, QMenu& menu) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct HeaderBox {
    QWidget* box;
    std::string BeamLine::*value;
    int index;  // haunch index, -1 otherwise
  };
  // A settings list: its span column, its list and the entries it holds now.
  struct SettingListBox {
    QComboBox* box;
    std::string column;
    SettingList list;
    std::vector<CodeEntry> entries;
  };
  struct SpanBox {
    ui::TextBox* box;
    std::string column;
    int slot;       // the span's place on the page (-1: the span left of the page)
    bool detail;    // the current span's instead
    bool firstPage; // shown only while the page starts at the first span (the line's left end)
  };

  // Where Enter (backwards: Shift+Enter) from `from` goes as the screen stands: `from` itself
  // when the order names a control not shown or not enabled.
  QWidget* enterTarget(QWidget* from, bool backwards);
  void showLineValues();
  // Column `column` of the page made current (a box of it took the focus, its letters a click).
  void focusColumn(int column);
  void showPage();
  void showSpanBar();
  void headerLeft(const HeaderBox& h);
  void spanBoxLeft(const SpanBox& b);
  void beamCountChanged();
  Span* spanAt(int slot);
  ui::TextBox* addSpanBox(QWidget* parent, const QString& name, const std::string& column, int chars, int slot,
                          bool firstPage = false);
  Span* spanOf(const SpanBox& b);
  QComboBox* addSettingList(QWidget* parent, const QString& name, const std::string& column, SettingList list);

  BeamLine line_;
  std::vector<Span> spans_;
  int first_ = 0;
  int current_ = 0;
  int selFirst_ = -1, selLast_ = -1;
  std::vector<HeaderBox> header_;
  std::vector<SpanBox> spanBoxes_;
  std::vector<SettingListBox> settingLists_;
  // The current span's end-dimension boxes ｈ ｉ ｊ ｋ with their letters, left then right, and
  // each end's unit.
  struct EndBox {
    ui::TextBox* box = nullptr;
    QLabel* label = nullptr;
  };
  std::array<std::array<EndBox, 4>, 2> endBoxes_{};
  std::array<QLabel*, 2> endUnits_{};
  std::array<EndTypePicture*, 2> endPictures_{};
  std::vector<std::pair<std::string, std::string>> storeys_;
  bool showing_ = false;
  double barLimit_ = 0;  // the span bar laid out again with this limit at the next showing (0: kept)
  bool enterRouted_ = false;  // the order's controls routed on the focus ring
  int endLayout_ = 0;  // the chooser's layout, kept from one opening to the next  // the display guard: boxes written by the screen are no edits
};

// Registers Frm_H3_Sub (絵入力 on Frm_H3 and the figure variant of "Com_H3_Click") and the table
// take-up (leftover work tables rebuilt before Frm_H3 reads 梁拾い).
void registerScreens();

}  // namespace estimator::takeoff::beam_figure::screens
