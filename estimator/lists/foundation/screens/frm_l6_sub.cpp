#include "estimator/lists/foundation/screens/frm_l6_sub.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "estimator/lists/foundation/screens/frm_l6.h"
#include "estimator/lists/foundation/screens/frm_l6_h2.h"
#include "estimator/lists/foundation/slab_haunch_faces.h"

namespace estimator::lists::foundation::screens {

namespace {

common::screens::MarkDialogSpec haunchSubSpec() {
  common::screens::MarkDialogSpec s;
  s.formName = QStringLiteral("Frm_L6_Sub");
  s.caption = QStringLiteral("礎版ハンチリストサブ");
  s.fields = &haunchFormFields();
  s.rowsPerMark = 1;
  s.cells = 83;
  s.written = {{0, 3, 46}};
  s.blanks = {{0, 45, 46}};
  s.seqFirst = 80;
  s.horizontalStoreys = true;
  s.panels = {"Combo6", "Combo7", "Combo2(0)", "Combo2(1)", "Combo2(2)", "Combo2(3)"};
  s.key = haunchKey;
  s.enterOrder = haunchFocusCycle();
  s.maxLength = haunchMaxLength;
  s.defaults = haunchDefaults;
  return s;
}

class HaunchView : public QWidget {
 public:
  HaunchView(Frm_L6_Sub* dialog) : QWidget(dialog), dialog_(dialog) { setMinimumSize(220, 150); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    paintHaunch(p, QRectF(rect()).adjusted(8, 8, -8, -8), dialog_->text("Text3(0)").trimmed(),
                dialog_->text("Text3(1)").trimmed());
  }

 private:
  Frm_L6_Sub* dialog_;
};

}  // namespace

Frm_L6_Sub::Frm_L6_Sub(project::screens::ScreenContext& context, Frm_L6& sheet, QWidget* parent)
    : MarkDialog(context, sheet, haunchSubSpec(), parent) {
  Picture1 = new HaunchView(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  const auto w = [this](const char* name) { return control(name); };
  const auto caption = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
  auto* top = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command1, Command2, Cmd_Pre, Cmd_Next, Command3, Command4}) buttons->addWidget(b);
  buttons->addStretch();
  top->addLayout(buttons);
  auto* header = new QGridLayout;
  header->addWidget(caption("SEQ"), 0, 0);
  header->addWidget(SeqLabel, 0, 1);
  header->addWidget(caption("FS"), 1, 0);
  header->addWidget(w("Text1"), 1, 1);
  header->addWidget(caption("階 (1)"), 1, 2);
  header->addWidget(w("Combo1(0)"), 1, 3);
  header->addWidget(caption("(2)"), 1, 4);
  header->addWidget(w("Combo1(1)"), 1, 5);
  header->addWidget(caption("コンクリート強度"), 0, 6);
  header->addWidget(w("Combo6"), 0, 7);
  header->addWidget(defaultPanel("Combo6"), 0, 8);
  header->addWidget(caption("型枠"), 1, 6);
  header->addWidget(w("Combo7"), 1, 7);
  header->addWidget(defaultPanel("Combo7"), 1, 8);
  header->setColumnStretch(9, 1);
  top->addLayout(header);
  auto* middle = new QHBoxLayout;
  auto* sizes = new QGroupBox(QStringLiteral("ハンチ (mm)"), this);
  auto* sg = new QGridLayout(sizes);
  sg->addWidget(caption("高さ"), 0, 0);
  sg->addWidget(w("Text3(0)"), 0, 1);
  sg->addWidget(caption("底辺"), 1, 0);
  sg->addWidget(w("Text3(1)"), 1, 1);
  sg->setRowStretch(2, 1);
  middle->addWidget(sizes);
  middle->addWidget(Picture1, 1);
  top->addLayout(middle);
  auto* bars = new QGroupBox(QStringLiteral("鉄筋"), this);
  auto* bg = new QGridLayout(bars);
  bg->addWidget(caption("材種"), 0, 2);
  bg->addWidget(caption("径"), 0, 3);
  bg->addWidget(caption("ﾋﾟｯﾁ / 本数"), 0, 4);
  const char* sides[] = {"短辺方向", "長辺方向"};
  for (int side = 0; side < 2; ++side)
    for (int kind = 0; kind < 2; ++kind) {
      const int i = 2 * side + kind, row = i + 1;
      bg->addWidget(caption(kind == 0 ? sides[side] : ""), row, 0);
      bg->addWidget(caption(kind == 0 ? "ハンチ筋" : "副筋"), row, 1);
      auto* grade = new QHBoxLayout;
      grade->addWidget(w(("Combo2(" + std::to_string(i) + ")").c_str()));
      grade->addWidget(defaultPanel("Combo2(" + std::to_string(i) + ")"));
      bg->addLayout(grade, row, 2);
      bg->addWidget(w(("Combo3(" + std::to_string(i) + ")").c_str()), row, 3);
      bg->addWidget(w(kind == 0 ? ("Text2(" + std::to_string(side) + ")").c_str() : ("Combo4(" + std::to_string(side) + ")").c_str()),
                    row, 4);
    }
  bg->setColumnStretch(5, 1);
  top->addWidget(bars);
  Get_Ssp();
}

void Frm_L6_Sub::controlChanged(const std::string& name) {
  if (Picture1 && (name == "Text3(0)" || name == "Text3(1)")) Picture1->update();
}

}  // namespace estimator::lists::foundation::screens
