#pragma once
// What the simple-mode faces of the lists share. Each shows the marks of its list's coding
// sheet (which stays loaded and hidden behind it) as a list, the boxes of the chosen mark, and
// the guidance of the focused box; the guide file's screen colours paint it and its simple
// check asks before a mark is left. The free helpers serve every face; SimpleListFace is the
// frame of the faces whose marks take two sheet rows, on ListFace (the list and the boxes): the
// list's commands and pop-up, the check before leaving a mark or closing, and the sheet closed
// with the face.
#include <QColor>
#include <QPalette>
#include <QPointer>
#include <QStringList>
#include <array>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/lists/common/kani_check.h"
#include "estimator/lists/common/screens/list_face.h"
#include "estimator/lists/common/simple_mark.h"
#include "estimator/lists/common/screens/list_sheet.h"
#include "estimator/project/screens/screen_context.h"
#include "estimator/project/screens/seq_seek.h"
#include "estimator/shell/guide/guide_settings.h"
#include "ui/grid/grid_types.h"

namespace ui {
class Grid;
}

class QGroupBox;
class QImage;
class QPainter;
class QPixmap;
class QRect;
class QPushButton;

namespace estimator::lists::common::screens {

class FaceBlocks;

// Screen colour n (配色01–08) of the guide file; false when there is no guide file or the
// colour is missing or unreadable, so that the face keeps its own.
bool guideColour(const std::optional<shell::guide::GuideSettings>& guide, int n, QColor& out);
// The colour in the widget's role, its background filled with it (nothing for no widget).
void paintRole(QWidget* w, QPalette::ColorRole role, const QColor& colour);
// The colour behind a panel's heading (its title), nothing for no panel.
void paintTitle(QGroupBox* panel, const QColor& colour);
// Whether the guide file leaves the simple check on (no guide file: off).
bool simpleCheckOn(const std::optional<shell::guide::GuideSettings>& guide);
// The face's activation: told to the program, and the storeys the check accepts for the
// element ("柱", "基礎", "梁") read again, from the storey sheet while it is open. A database
// failure is shown and keeps the storeys read before.
void activateFace(project::screens::ScreenContext& context, const QString& formName, const char* element,
                  std::vector<std::string>& storeys);
// SEQ search over the list's column `seqColumn`: mode 0 asks for the number, any other takes
// the program's SEQ search text. The first list row carrying it, or 0: nothing asked for, or
// nothing found (the list then takes the focus).
int seqListRow(QWidget* asker, ui::Grid& list, int seqColumn, int mode);
// A picture of a face's folder on white, centred in `area` and shrunk to fit where it is larger.
void paintFittedPicture(QPainter& p, const QRect& area, const QPixmap& picture);

class SimpleListFace : public ListFace, public project::screens::SeqTarget {
  Q_OBJECT
 public:
  // The columns of the faces' usual list: No, mark, two storeys, SEQ.
  static constexpr ListColumn kMarkColumns[] = {{"No.", 36}, {"記号", 80}, {"階(1)", 30}, {"階(2)", 30}, {"SEQ", 44}};

  // The list cursor on the mark of the sheet's active row.
  void RowPositionSet();
  // Refills the list from the sheet.
  virtual void ListDisplay() = 0;
  // SEQ search: mode 0 asks for the number, any other takes the program's SEQ search text.
  void SeqSerch(int mode);
  // The error list's jump: the mark of the SEQ (the sheet behind on its line and field), and
  // the box of the field the error names.
  bool seekSeq(const project::screens::SeqSeek& seek) override;
  // The mark of the sheet's active row into the boxes.
  virtual void Get_Ssp() = 0;
  // The boxes into the mark's two sheet rows (no undo step, no save).
  virtual void SSP_PRN() = 0;
  // Refresh after opening and after the one-mark dialog.
  virtual void Sub2_Show() = 0;
  // 1 cut, 2 copy, 3 insert copied, 4 insert blank, 5 delete (after its question), 6 add.
  void List_Edit(int operation);
  // The simple check of the shown mark; true: go on (nothing found, Yes, or the check is off).
  virtual bool Kani_Check() = 0;

  int Srow = 1;
  std::function<void(int mark)> openDetail;

  // The workstation's folder of the faces' pictures named `folder` ("GIF_HASHIRA"). Unset, or
  // one that cannot be told: the faces keep the pictures they draw.
  static std::function<std::filesystem::path(std::string_view folder)>& pictureFolderHook();

 protected:
  // element: the storeys' element for the check ("柱", "基礎", "梁").
  SimpleListFace(const QString& formName, project::screens::ScreenContext& context, ListSheet& sheet,
                 std::optional<shell::guide::GuideSettings> guide, const char* element, QWidget* parent);

  // The usual list's columns (the widths of kMarkColumns) with these headers.
  static std::array<ListColumn, 5> markColumns(const std::array<const char*, 5>& heads);
  // The usual list (kMarkColumns) with these headers.
  void makeMarkList(const std::array<const char*, 5>& heads, int minimumWidth);
  using ListFace::makeMarkList;
  // A titled block (of `blocks`) holding the list over its six commands.
  QGroupBox* markListBlock(FaceBlocks& blocks, const char* title, std::span<const ListColumn> columns, int minimumWidth,
                           ListButtons order = ListButtons::AddFirst);
  using ListFace::markListBlock;
  // The wiring every face needs, once its widgets stand: the frame's element menus and the
  // list's pop-up, the list's commands, the check before leaving a mark, the keys of the list
  // and the face, the face closed when its sheet goes; then the window placed.
  void wireFace();

  // The first sheet row of the mark of the sheet's active row.
  virtual int markRow() const;
  // The box of the field an error names: by its column, else by its cell (line 0 the mark's
  // first sheet row); by default through markFields. nullptr: none, the list keeps the focus.
  virtual QWidget* fieldBox(std::string_view column, int line, int cell) const;
  // The face's boxes as fields of the mark's rows; nullptr: a face that maps them otherwise.
  virtual const std::vector<common::MarkField>* markFields() const { return nullptr; }
  // The texts the face reads, written into a guide file that lacks them.
  virtual void seedGuideTexts() = 0;
  // Each of `texts` (entries of a section, key and text) written into the guide file where it
  // lacks it, so a company may edit them.
  template <class Texts>
  void seedGuide(const Texts& texts) {
    for (const auto& t : texts) seedGuideText(t.section, t.key, t.text);
  }
  void seedGuideText(std::string_view section, std::string_view key, std::string_view text);
  // The guide file's screen colours on the face's blocks: 01 the titles of `headers`, 02 the
  // blocks after the first, 03 the first (the mark list's), 04 the tab page when there is one;
  // then the commands' colours.
  void paintFaceColours(const std::vector<QGroupBox*>& headers, QWidget* tabPage = nullptr);
  // The panels the section's and the bars' boxes stand on take 配色05.
  void paintBoxPanels(std::initializer_list<QWidget*> panels);
  // A mark chosen in the list: the sheet's cursor on it, its boxes, the list again.
  virtual void chooseMark(int n);
  // Before a list command runs over the sheet (a face that writes back lazily writes here).
  virtual void beforeListCommand() {}
  // Enter on the list; Shift+Enter goes to "閉じる" and the list keeps the key.
  virtual ui::KeyResult listEnter(bool backward);
  // The mark "詳細" opens (the list's active row); 0: none.
  virtual int detailMark() const;
  // The mark's sheet rows as record images.
  std::vector<std::u32string> markLines() const;
  // Record images of the mark's two rows into the sheet, cells 3..last of each row, only the
  // cells that change and with the sheet's drawing held.
  void putMarkLines(const std::vector<std::u32string>& lines, const int (&last)[2]);
  // For a face whose mark is boxes over its two rows: the mark of the sheet's active row read
  // into the boxes and the SEQ panel, kept as `shown` (the boxes' change events make no edit
  // of it meanwhile); the boxes written back into its rows.
  void readMark(const common::SimpleMarkLayout& layout, common::SimpleMark& shown);
  void writeMark(const common::SimpleMarkLayout& layout, common::SimpleMark& shown);
  // A box of a field of `layout`, as wide as the field; its text goes into `shown` as typed,
  // and `changed` (when given) hears of it unless a mark is being read.
  QLineEdit* addMarkBox(const common::SimpleMarkLayout& layout, std::string_view control, common::SimpleMark& shown,
                        std::function<void(const std::string& control)> changed = {});
  // The boxes `leftOut` names greyed and disabled (their values kept), the others enabled.
  void greyBoxes(const std::function<bool(std::string_view control)>& leftOut);
  // The simple check of the shown mark (when the check is on): the mark written back, checked
  // (a check may tidy boxes, which then show and go back too), and its finding asked.
  bool checkMark(common::SimpleMark& shown, const char* checkSection,
                 const std::function<std::optional<KaniFinding>(common::SimpleMark&)>& check);
  // The list filled with one row a mark (No, mark, storeys, SEQ), every cell a row leaves out
  // blank; the rows the list keeps are written over, so a block being picked stays.
  void fillMarkList(std::vector<QStringList> rows);
  // The question of a check's finding (its text from `checkSection`), its box then focused
  // when it can take it; true: Yes.
  bool askFinding(const KaniFinding& found, const char* checkSection);

  // A box left: its text tidied, then the mark written back into the sheet and the list shown
  // again (unless its declared box writes back later), then afterBoxLeft.
  void boxLeft(std::string_view control) override;
  // The text a box keeps when it is left: the storeys (imTxt_Kai(0), imTxt_Kai(1)) normalise.
  virtual QString tidyBox(std::string_view control, const QString& text) const;
  virtual void afterBoxLeft(std::string_view control) {}

  void seqKey() override { SeqSerch(0); }
  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  void onUnload() override;
  void onActivate() override;

  QPointer<ListSheet> sheet_;
  int rowsPerMark_ = 2;  // sheet rows a mark (list row); the opening list has one
  std::vector<std::string> storeys_;
  bool loadAllowed_ = true;
  // Whether a SEQ search asks the simple check before it leaves the shown mark.
  bool seqSearchAsksCheck_ = true;
  bool loading_ = false;
  bool unloading_ = false;

  // A picture the face shows from its folder, and the face's own drawing of it.
  struct DrawnPicture {
    std::string file;
    std::function<QImage()> draw;
  };
  // A view of the face's drawing (sized, not shown) as a picture on white, for a DrawnPicture.
  static QImage viewPicture(QWidget& view);
  // A button that shows the picture `file` of the face's folder (named before usePictureFolder).
  void addFolderButton(QPushButton* button, std::string file);
  // The face's pictures come from the workstation's folder `folder` (pictureFolderHook): the
  // buttons' files and `drawn`. A name not there yet is made from the face's drawing (a button's
  // icon, else its word on white), so a workstation shows them from the start and an office may
  // put pictures of its own there. Without a folder the face keeps drawing its pictures.
  void usePictureFolder(std::string_view folder, const std::vector<DrawnPicture>& drawn = {});
  bool picturesFromFolder() const { return !pictureFolder_.empty(); }
  // Each button's picture of the folder as it stands now; one that cannot be shown is said
  // (with its path) and the button keeps the picture it had.
  void showButtonPictures();
  // A picture of the folder as it stands now: null without a folder, and null after the
  // missing-picture message when it is not there or does not load.
  QPixmap folderPicture(std::string_view file) const;

 private:
  const char* element_;
  std::filesystem::path pictureFolder_;
  std::vector<std::pair<QPushButton*, std::string>> buttonPictures_;  // in the buttons' order
};

}  // namespace estimator::lists::common::screens
