/*
 * Lays out fixed notes on the plan import as a dialog with one tab per element. The text sits in a
 * static table, and the constructor walks that table once, turning each entry into one label whose
 * indent follows from its kind. No project data is read and nothing is stored, so wording, order
 * and number of tabs are changed in the table alone. The button only closes the dialog.
 */
#include "estimator/plan_link/screens/frm_cad_help.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <vector>

#include "ui/widgets/fonts.h"

namespace estimator::plan_link::screens {

namespace {

// The kind decides nothing but the indent: a heading starts at the left edge, the other two are
// moved in. Long notes are broken by hand into a Note and the More lines after it, so a More
// belongs directly below the line it continues.
enum class Line { Heading, Note, More };  // More goes on with the note above it

// One tab page. The pointers refer to string literals, which live as long as the program, and the
// constructor reads them as UTF-8.
struct Tab {
  const char* name;
  std::vector<std::pair<Line, const char*>> lines;
};

// The table is built on the first call and then shared by every dialog opened later; callers get a
// const reference, so none can alter it for the next. Tabs and lines appear on screen in the order
// they have here.
const std::vector<Tab>& tabs() {
  static const std::vector<Tab> kTabs = {
    {"基礎",
       {{Line::Heading, "(1) 配置"},
        {Line::Note, "・ﾘｽﾄ形状未入力以外の変形独立基礎でも、短辺①・長辺①の矩形図で表示されます。"},
        {Line::Note, "・連続基礎の配置はできません。"},
        {Line::Heading, "(2) 拾いデータの並び順"},
        {Line::Note, "・同一記号の台数を加算して取り込みます。"},
        {Line::Heading, "(3) 通り名"},
        {Line::Note, "・台数加算をするため通り名は空白になります。"}}},
    {"柱",
       {{Line::Heading, "(1) 配置"},
        {Line::Note, "・間柱・途中階柱・ｾｯﾄﾊﾞｯｸした斜め柱の配置はできません。"},
        {Line::Heading, "(2) 拾いデータの並び順"},
        {Line::Note, "・伏図左下より順番に取り込みます。ただし任意芯交点上のものは後になります。"},
        {Line::Heading, "(3) 通り名"},
        {Line::Note, "・拾い画面の通り名称は６文字のため、伏図上の通り名すべてを表現することができません。"},
        {Line::More, "ＸＹ交点の名称を、それぞれ３文字にｶｯﾄし連結して取り込みます。"},
        {Line::Heading, "(4) 基礎高"},
        {Line::Note, "・同一交点上に配置した基礎高さをｾｯﾄします。"},
        {Line::More, "１つの基礎に複数の柱がのるような配置をした場合は、取込後に修正してください。"},
        {Line::Note, "・基礎配置がない場合は１㎜で取り込みます。"},
        {Line::Heading, "(5) 梁成"},
        {Line::Note, "・Ｆ階は階高、一般階は未入力(階基準の梁成)で取り込みます。"}}},
    {"梁",
       {{Line::Heading, "(1) 配置"},
        {Line::Note, "・ｾｯﾄﾊﾞｯｸした斜め梁の配置はできません。"},
        {Line::Heading, "(2) 拾いデータの並び順"},
        {Line::Note, "・伏図左下の交点より、Ｘ軸Ｙ軸の順番で梁を検索し取り込みます。"},
        {Line::More, "Ｘ方向Ｙ方向または座標位置での並び替えはしていません。"},
        {Line::Heading, "(3) 通り名"},
        {Line::Note, "・拾い画面の通り名称は６文字のため、伏図上の通り名すべてを表現することができません。"},
        {Line::More, "軸と開始点と終了点の各名称を、それぞれ２文字にｶｯﾄし連結して取り込みます。"},
        {Line::Heading, "(4) 連続梁の判断"},
        {Line::Note, "・同一芯上に配置したものを連続梁として判断して取り込みます。"},
        {Line::Heading, "(5) 基礎取合い寸法"},
        {Line::Note, "・変形独立基礎と接続する場合などのｉ寸法は、取込後に修正してください。"},
        {Line::Heading, "(6) スラブ接続"},
        {Line::Note, "・左右のｽﾗﾌﾞ記号が異なりかつ厚さも異なる場合は、平均厚で取り込みます。"},
        {Line::Note, "・１方向に複数のｽﾗﾌﾞと接するような場合は、最初に見つかったｽﾗﾌﾞ記号で取り込みます。"},
        {Line::Note, "・床開口の接続状態はみていません。"},
        {Line::Heading, "(7) 礎版接続"},
        {Line::Note, "・伏図では礎版の入力ができません。型枠減のための礎版接続は取込後に入力してください。"},
        {Line::Heading, "(8) リスト指示とアンカー指示"},
        {Line::Note, "・伏図からは端部や梁ずれによる定着は自動判断していません。取込後に入力してください。"},
        {Line::Heading, "(9) 主筋を柱の外側から定着"},
        {Line::Note, "・伏図からF階･R階･PR階の大梁について柱巾を取り込むことができます。(ｵﾌﾟｼｮﾝにて指定)"},
        {Line::More, "一般階で必要な場合は、取込後に入力してください。"}}},
    {"床",
       {{Line::Heading, "(1) 配置"},
        {Line::Note, "・礎版および勾配スラブの配置はできません。"},
        {Line::Heading, "(2) 拾いデータの並び順"},
        {Line::Note, "・ｽﾗﾌﾞ記号の名称順番で取り込みます。"},
        {Line::Note, "・床１本拾いと資料内拾いの取込選択が、ｵﾌﾟｼｮﾝにて指定できます。"},
        {Line::Heading, "(3) 通り名"},
        {Line::Note, "・拾い画面の通り名称は６文字のため、伏図上の通り名すべてを表現することができません。"},
        {Line::More, "左線と右線と上線の各名称を、それぞれ２文字にｶｯﾄし連結して取り込みます。"},
        {Line::Heading, "(4) 変形スラブ"},
        {Line::Note, "・変形ｽﾗﾌﾞのＸＹ寸法は、梁接続線による\"内法面積ｘ1000\"で取り込みます。"},
        {Line::More, "ただし円弧梁と通常梁の接続線が交差しない場合は、配置線で囲まれた面積になります。"},
        {Line::Heading, "(5) 床１本拾いの接続"},
        {Line::Note, "・１つのｽﾗﾌﾞについて、同一芯上の４方向の梁とｽﾗﾌﾞを検索して接続を自動判断します。"},
        {Line::More, "ただし１方向に複数の梁やｽﾗﾌﾞがある場合などは正確な判断ができません。"},
        {Line::More, "取込後に修正してください。"},
        {Line::More, "また梁がない場合は接続なしになります。"},
        {Line::Note, "・変形ｽﾗﾌﾞの場合は４方向すべて定着で取り込みます。"},
        {Line::Heading, "(6) 梁上スラブ"},
        {Line::Note, "・伏図床ﾌﾟﾛﾊﾟﾃｨ画面で梁上ｽﾗﾌﾞとした場合は、配置線で囲まれた寸法そのものになります。"},
        {Line::More, "接続は４方向すべて定着で取り込みます。"},
        {Line::Heading, "(7) 開口補強筋"},
        {Line::Note, "・伏図からは床開口による補強筋は自動判断していません。取込後に入力してください。"}}},
    {"壁",
       {{Line::Heading, "(1) 配置"},
        {Line::Note, "・勾配部などの変形した壁の配置はできません。"},
        {Line::Note, "・壁式での配置および取り込みはできません。"},
        {Line::Heading, "(2) 拾いデータの並び順"},
        {Line::Note, "・伏図左下の交点より、Ｘ軸Ｙ軸の順番で壁を検索し取り込みます。"},
        {Line::More, "Ｘ方向Ｙ方向または座標位置での並び替えはしていません。"},
        {Line::Note, "・壁１つに対して、１つの通りデータで取り込みます。"},
        {Line::Heading, "(3) 通り名"},
        {Line::Note, "・拾い画面の通り名称は６文字のため、伏図上の通り名すべてを表現することができません。"},
        {Line::More, "軸と開始点と終了点の各名称を、それぞれ２文字にｶｯﾄし連結して取り込みます。"},
        {Line::Heading, "(4) 接続部位の自動判断"},
        {Line::Note, "・伏図からの下接続部位の自動検索は、下階の同一芯上に壁や梁がない場合はｽﾗﾌﾞの有無に"},
        {Line::More, "かかわらずｽﾗﾌﾞ接続になります。また上階の伏図検索はしていないため、"},
        {Line::More, "伏図壁ﾌﾟﾛﾊﾟﾃｨ画面で入力するか、取込後に修正してください。(ただしｵﾌﾟｼｮﾝにて設定"},
        {Line::More, "可能）"},
        {Line::Heading, "(5) コーナー補強筋"},
        {Line::Note, "・伏図からは交差部の補強筋は自動判断していません。取込後に入力してください。"},
        {Line::Heading, "(6) 地下壁の開口"},
        {Line::Note, "・地下壁ﾘｽﾄで作成した壁の開口は伏図では配置できますが、ﾁｪｯｸ処理でｴﾗｰになります。"},
        {Line::More, "雑拾いにて入力してください。"},
        {Line::Heading, "(7) その他"},
        {Line::Note, "・ﾜｲﾔｰﾒｯｼｭ、溶接、地下壁直下階取り合いなどについては、取込後に入力してください。"}}},
    {"その他",
       {{Line::Heading, "(1) 円弧"},
        {Line::Note, "・円弧芯は通り芯および任意芯との交点ができないため、大きな円弧上に柱を配置することが"},
        {Line::More, "できません。"},
        {Line::Note, "・円弧梁や円弧壁の取込みでは、接続する柱寸法がｾｯﾄされません。"},
        {Line::More, "取込後に入力してください。"},
        {Line::Note, "・円弧部位の型枠は自動的に曲面にはなりません。断面ﾘｽﾄの型枠種別になります。"},
        {Line::Heading, "(2) ふかし"},
        {Line::Note, "・伏図の部位配置からは、柱や梁や壁などのふかしは自動判断していないため、"},
        {Line::More, "雑拾いにて入力してください。"},
        {Line::More, "ただし基礎上部の基礎梁補強はｈ寸法より自動計算しています。"},
        {Line::Heading, "(3) 高低"},
        {Line::Note, "・伏図では部位ごとのＳＬ高低差や勾配の入力ができないため、各部位の高さを自動判断する"},
        {Line::More, "ことはできません。各部位単位で高さを入力してください。"},
        {Line::Heading, "(4) その他"},
        {Line::Note, "・伏図では階段やﾊﾟﾗﾍﾟｯﾄなどの雑物の入力はできません。各拾い画面で入力してください。"}}},
  };
  return kTabs;
}

}  // namespace

// The dialog becomes the parent of the tab widget, the pages and the button, directly or through
// the layouts, so Qt deletes them with it and no destructor is needed.
Frm_CAD_HELP::Frm_CAD_HELP(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Frm_CAD_HELP"));
  setWindowTitle(QStringLiteral("伏図配置取込注意事項"));
  SSTab1 = new QTabWidget(this);
  // One font for all labels, because the indents are made of blank characters and come out equally
  // wide only when the lines share a font.
  const QFont font = ui::columnFont();
  for (const auto& tab : tabs()) {
    auto* page = new QWidget;
    auto* lines = new QVBoxLayout(page);
    // Each line is a label of its own, so a small gap keeps the lines of one note reading as a
    // paragraph.
    lines->setSpacing(2);
    for (const auto& [kind, text] : tab.lines) {
      QString shown = QString::fromUtf8(text);
      if (kind == Line::Note) shown = QStringLiteral("  ") + shown;
      // The ideographic space U+3000 takes the place of the full-width "・" that opens a note. A
      // Note is two blanks, "・" and text; a More is two blanks, U+3000 and text, so both texts
      // start at the same column.
      if (kind == Line::More) shown = QStringLiteral("  ") + QChar(0x3000) + shown;
      auto* label = new QLabel(shown, page);
      label->setFont(font);
      lines->addWidget(label);
    }
    // The stretch takes the height left over. Without it a short tab such as 基礎, with seven lines,
    // would spread them over the height the longest tab needs.
    lines->addStretch(1);
    // The page was created without a parent; addTab hands it over to the tab widget.
    SSTab1->addTab(page, QString::fromUtf8(tab.name));
  }
  Command1 = new QPushButton(QStringLiteral("閉じる"), this);
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  // Only the tabs have a stretch factor, so they take the extra height when the window grows and
  // the button keeps its size.
  layout->addWidget(SSTab1, 1);
  layout->addWidget(Command1, 0, Qt::AlignRight);
}

}  // namespace estimator::plan_link::screens
