#pragma once
// Form_A02_222 "杭リスト": the pile list. The list of every pile mark (grid TSS, 51 columns of
// which No, 記号 and SEQ show) with its row commands; beside it the active row's fields, the
// shape buttons, the section picture with the dimension being entered in red and the bar picture
// with the bar being entered in red, and the guidance of the focused field. The fields a shape does not use are greyed and passed over by Enter. The
// screen writes 杭リスト in one transaction: when it closes and, while the simple check is on,
// whenever a row that passes the check is left. A save that fails keeps the screen, its list and
// lock 57.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "estimator/lists/common/screens/row_list_face.h"
#include "estimator/lists/pile/pile_list.h"
#include "estimator/project/screens/seq_seek.h"

namespace estimator::lists::pile::screens {

inline constexpr int kPileListLock = 57;

class Form_A02_222 : public common::screens::RowListFace<kPileColumns> {
  Q_OBJECT
 public:
  Form_A02_222(project::screens::ScreenContext& context, std::optional<shell::guide::GuideSettings> guide,
               QWidget* parent = nullptr);

  // Row_Show / Row_Set.
  void Row_Show();
  void Row_Set();
  // Data_Output: false after a failure, which has been shown.
  bool Data_Output();
  QWidget* field(std::string_view name) const;
  QString fieldText(std::string_view name) const;
  void shapeChosen(int shape);
  // The part the section picture draws in red and the bar the bar picture does ("" none).
  const std::string& picturePart() const { return part_; }
  const std::string& pictureBar() const { return bar_; }
  bool loadFailed() const { return !loaded_; }
  static std::function<void(project::screens::ScreenContext&, int kind)>& printHook();

  QLabel* SSPnl_Danmen_Picture1 = nullptr;  // the section
  QLabel* SSPnl_Danmen_Picture2 = nullptr;  // the bars
  QLabel* SSPnl_SEQ_Lbl = nullptr;
  QWidget* SSPnl_Keijou_From = nullptr;     // the shape buttons
  QLabel* SSPnl_Guid_Form = nullptr;
  QPushButton* SSCmd_Keijou[4] = {};
  QPushButton* cmdPrint = nullptr;

 protected:
  bool onLoad() override;
  bool closeRefused() override;
  void storeActiveRow() override { Row_Set(); }
  bool saveRows() override { return Data_Output(); }
  void listFocused() override;
  void boxEntered(std::string_view control) override;
  void boxLeft(std::string_view control) override;
  void enterPressed(std::string_view control, bool backward) override;
  std::optional<char32_t> keyTaken(std::string_view control, char32_t typed) const override;
  QWidget* fieldBox(std::string_view item, std::string_view columns) const override;
  void seqKey() override { SeqSerch(false); }
  void showRow() override { Row_Show(); }
  std::string seqText(const std::string& typed) const override;
  std::array<const char*, 5> menuCaptions() const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* makeBox(const PileColumn& c);
  QComboBox* makeCombo(const PileColumn& c);
  void Keijou_Enable();
  void drawPicture();
  // The screen colours of the guide file (配色01-08) on the headings, panels, captions and buttons.
  void applyScreenColours();
  // 0 nothing missing, 1 missing and go on, 2 missing and go back.
  int KaniCheck();

  std::map<std::string, QWidget*, std::less<>> fields_;
  std::vector<std::string> materials_, concretes_;
  std::string part_, bar_;
  std::vector<QLabel*> labels_;
  QGroupBox *listPanel_ = nullptr, *sectionPanel_ = nullptr, *barsPanel_ = nullptr, *guidePanel_ = nullptr;
};

// Opens the list for a user who holds lock 57; false when it did not load (it has said why).
bool showPileList(project::screens::ScreenContext& ctx, std::optional<shell::guide::GuideSettings> guide,
                  const project::screens::SeqSeek* seek);

}  // namespace estimator::lists::pile::screens
