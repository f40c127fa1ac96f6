<<<<<<<< HEAD:estimator/app/frame/frame_menus.cpp
#include "estimator/app/frame/frame_menus.h"
========
#include "estimator/shell/menus/menu_tables.h"
>>>>>>>> 095ae6f (Menus: the frame's menu, tool bar and panel tables are plain data in shell/menus, built by one menu builder):estimator/shell/menus/menu_tables.cpp

namespace estimator::shell::menus {

const MenuDef* findMenu(const std::vector<MenuDef>& menus, std::string_view name) {
  for (const MenuDef& m : menus)
    if (m.name == name) return &m;
  return nullptr;
}

const std::vector<MenuDef>& frameMenus() {
  static const std::vector<MenuDef> menus = {
      {"mnu_file", "ﾌｧｲﾙ(&F)",
       {{"mnu_CLOSE", "閉じる(&C)", "mnu_CLOSE"}, {"mnu_END", "ZAV RCの終了(&X)", "mnu_END"}}},
      {"mnu_HENSYUU", "編集(&E)",
       {{"mnu_CUT", "切り取り(&T)", "mnu_CUT"},
        {"mnu_COPY", "ｺﾋﾟｰ(&C)", "mnu_COPY", "Ctrl+C"},
        {"mnu_PASTE", "貼り付け(&P)", "mnu_PASTE", "Ctrl+V"},
        {"mnu_INSSpace", "行挿入（空白）", ""},
        {"mnu_INSCopy", "行挿入（コピー）", ""},
        {"mnu_CLEAR", "クリア", ""},
        {"mnu_DELETE", "行削除", ""}}},
      {"mnu_GAIYOU", "概要(&G)",
       {{"mnu_B1", "物件概要１", "Com_G1_Click"},
        {"mnu_B2", "物件概要２", "Com_G2_Click"},
        {"mnu_B3", "物件概要３", "Com_G3_Click"},
        {"mnu_B4", "物件概要４", "Com_G4_Click"},
        {"mnu_B5", "物件概要５", "Com_G5_Click"},
        {"mnu_B6", "物件概要６", "Com_G6_Click"},
        {"mnu_KKIJYUN", "階基準", "Com_G7_Click"}}},
      {"mnu_KIJYUN", "基準(&S)",
       {{"mnu_KKISO", "基礎", "Com_K1_Click"},
        {"mnu_KHASIRA", "柱", "Com_K2_Click"},
        {"mnu_KHARI", "梁", "Com_K3_Click"},
        {"mnu_KYUKA", "床", "Com_K4_Click"},
        {"mnu_KKABE", "壁", "Com_K5_Click"},
        {"mnu_KKAIDAN", "階段", "Com_K6_Click"},
        {"mnu_KZATU", "雑", "Com_K7_Click"}}},
      {"mnu_LIST", "ﾘｽﾄ(&L)",
       {{"mnu_LKISO", "B1 基礎", "Com_L1_Click"},
        {"mnu_LHASIRA", "C1 柱", "Com_L2_Click"},
        {"mnu_LHARI", "G1 梁", "Com_L3_Click"},
        {"mnu_YUKA_I", "S1 床（一般）", "Com_L4_Click"},
        {"mnu_VOID", "V1 ボイド", "Com_L4_H2VOID_Click"},
        {"mnu_YUKA_H", "S3 床（汎用）", "Com_L5_Click"},
        {"mnu_HANTI", "S4 礎版ﾊﾝﾁ", "Com_L6_Click"},
        {"mnu_LKABE", "W1 壁", "Com_L7_Click"},
        {"mnu_TIKAKABE", "W3 地下壁", "Com_L8_Click"},
        {"mnu_Tategu", "W5 建具開口", "Com_L9_Click"},
        {"mnu_LKAIDAN", "X1 階段", "Com_L10_Click"},
        {"mnu_LZATUSIRYOU", "Z1 雑資料", "Com_L11_Click"},
        {"mnu_LPARA", "R1 ﾊﾟﾗﾍﾟｯﾄ", "Com_L14_Click"},
        {"mnu_LSLEEVE", "G5 ｽﾘｰﾌﾞ", "Com_L15_Click"}}},
      {"mnu_HIROI", "拾い(&H)",
       {{"mnu_HKISO", "B9 基礎", "Com_H1_Click"},
        {"mnu_HHASIRA", "C9 柱", "Com_H2_Click"},
        {"mnu_HHARI", "G9 梁", "Com_H3_Click"},
        {"mnu_HYUKA", "S7 床1本", "Com_H6_Click"},
        {"mnu_SOHANSIRYOU", "S8 礎版資料", "Com_H4_Click"},
        {"mnu_SURABU", "S9 ｽﾗﾌﾞ資料", "Com_H5_Click"},
        {"mnu_HKABE", "W9 壁", "Com_H7_Click"},
        {"mnu_KABESIKI", "WZ 壁式", "Com_H11_Click"},
        {"mnu_HKAIDAN", "X9 階段", "Com_H8_Click"},
        {"mnu_ZATUSIRYOU", "Z8 雑資料", "Com_H9_Click"},
        {"mnu_ZATU", "Z9 雑", "Com_H10_Click"},
        {"mnu_ZATU_A", "Z9 雑2", "Com_H10A_Click"},
        {"mnu_PARAH", "R9 ﾊﾟﾗﾍﾟｯﾄ", "Com_H14_Click"}}},
      {"mnu_KEISAN", "計算(&C)",
       {{"mnu_KKEISAN", "計算(&C)...", "mnu_KKEISAN"}, {"mnu_JYOUKEN", "条件設定(&E)...", "mnu_JYOUKEN"}}},
      {"mnu_INSATU", "印刷(&P)", {{"mnu_IINSATU", "印刷(&P)...", "mnu_IINSATU", "Ctrl+P"}}},
      {"mnu_Option", "ｵﾌﾟｼｮﾝ(&O)",
       {{"mnu_Mode_Change", "ﾓｰﾄﾞ切替", "mnu_Mode_Change"},
        {"mnu_Dokkingu", "RCﾄﾞｯｷﾝｸﾞ(&D)...", "mnu_Dokkingu"},
        {"mnu_QuorbellIn", "Quorbell断面リスト取込(&C)...", "mnu_QuorbellIn"},
        {"mnu_TateguGot", "仕上建具取込(&P)...", "mnu_TateguGot"},
        {"mnu_DokouKam", "土工事科目設定(&M)...", "mnu_DokouKam"},
        {"mnu_Errorlist", "エラーリスト表示(&E)...", "mnu_Errorlist"},
        {"mnu_Tanjyu_Prn", "単重ｱﾝﾏｯﾁ表示(&T)...", "mnu_Tanjyu_Prn"},
        {"mnu_UsrView", "編集者確認(&H)...", "mnu_UsrView"},
        {"mnu_GamenColor", "画面背景色(&G)...", "mnu_GamenColor"},
        {"mnu_KaniCheck", "簡易チェック(&K)...", "mnu_KaniCheck"},
        {"mnu_filejyouhou", "ﾌｧｲﾙ情報(&A)...", "mnu_filejyouhou"},
        {"mnu_HELP", "ﾏﾆｭｱﾙ", "mnu_HELP", "", false, {}}}},
      {"mnu_Zaisyu", "材種設定",
       {{"mnu_ZaisyuSet", "材種設定", "mnu_ZaisyuSet"},
        {"mnuKugiri", "", ""},
        {"mnu_TekkinCut", "切り取り(&T)", "mnu_TekkinCut"},
        {"mnu_TekkinCopy", "ｺﾋﾟｰ(&C)", "mnu_TekkinCopy"},
        {"mnu_TekkinPaste", "貼り付け(&P)", "mnu_TekkinPaste"},
        {"mnu_TekkinDelete", "ｸﾘｱ(&K)", "mnu_TekkinDelete"}},
       false},
  };
  return menus;
}

const std::vector<ToolButtonDef>& frameToolButtons() {
  static const std::vector<ToolButtonDef> buttons = {
      {0, "btnA1", "物件概要１", "Com_G1_Click"},      {0, "btnA2", "物件概要２", "Com_G2_Click"},
      {0, "btnA3", "物件概要３", "Com_G3_Click"},      {0, "btnA4", "物件概要４", "Com_G4_Click"},
      {0, "btnA5", "物件概要５", "Com_G5_Click"},      {0, "btnA6", "物件概要６", "Com_G6_Click"},
      {0, "btnA7", "A5 階基準", "Com_G7_Click"},       {0, "", "", ""},
      {0, "btnB1", "B1 基礎リスト", "Com_L1_Click"},   {0, "btnC1", "C1 柱リスト", "Com_L2_Click"},
      {0, "btnG1", "G1 梁リスト", "Com_L3_Click"},     {0, "btnS1", "S1 床一般リスト", "Com_L4_Click"},
      {0, "btnV1", "V1 ボイドリスト", "Com_L4_H2VOID_Click"},
      {0, "btnS3", "S3 床汎用リスト", "Com_L5_Click"}, {0, "btnS4", "S4 礎版ハンチリスト", "Com_L6_Click"},
      {0, "btnW1", "W1 壁リスト", "Com_L7_Click"},     {0, "btnW3", "W3 地下壁リスト", "Com_L8_Click"},
      {0, "btnW5", "W5 建具リスト", "Com_L9_Click"},   {0, "btnX1", "X1 階段リスト", "Com_L10_Click"},
      {0, "btnR1", "R1 ﾊﾟﾗﾍﾟｯﾄﾘｽﾄ", "Com_L14_Click"},  {0, "btnZ1", "Z1 雑資料リスト", "Com_L11_Click"},
      {0, "btnG5", "G5 ｽﾘｰﾌﾞﾘｽﾄ", "Com_L15_Click"},    {0, "", "", ""},
      {0, "btnCulc", "ﾁｪｯｸ計算", "mnu_KKEISAN"},       {0, "btnErr", "ｴﾗｰﾘｽﾄ表示", "mnu_Errorlist"},
      {0, "btnPrn", "印刷", "mnu_IINSATU"},            {0, "btnDK", "土工事", "btnDK"},
      {0, "", "", ""},                                  {0, "btnMC", "モード切替", "mnu_Mode_Change"},
      {0, "btnHP", "ﾍﾙﾌﾟ", "mnu_HELP"},
      {1, "btnB0", "基礎基準", "Com_K1_Click"},        {1, "btnC0", "柱基準", "Com_K2_Click"},
      {1, "btnG0", "梁基準", "Com_K3_Click"},          {1, "btnS0", "床基準", "Com_K4_Click"},
      {1, "btnW0", "壁基準", "Com_K5_Click"},          {1, "btnX0", "階段基準", "Com_K6_Click"},
      {1, "btnZ0", "雑基準", "Com_K7_Click"},          {1, "btnB9", "B9 基礎拾い", "Com_H1_Click"},
      {1, "btnC9", "C9 柱拾い", "Com_H2_Click"},       {1, "btnG9", "G9 梁拾い", "Com_H3_Click"},
      {1, "btnS7", "S7 床一本拾い", "Com_H6_Click"},   {1, "btnS8", "S8 礎版資料拾い", "Com_H4_Click"},
      {1, "btnS9", "S9 スラブ資料拾い", "Com_H5_Click"}, {1, "btnW9", "W9 壁拾い", "Com_H7_Click"},
      {1, "btnWZ", "WZ 壁式拾い", "Com_H11_Click"},    {1, "btnX9", "X9 階段拾い", "Com_H8_Click"},
      {1, "btnR9", "R9 ﾊﾟﾗﾍﾟｯﾄ拾い", "Com_H14_Click"},  {1, "btnZ8", "Z8 雑資料拾い", "Com_H9_Click"},
      {1, "btnZ9", "Z9 雑拾い", "Com_H10_Click"},      {1, "btnZ9A", "雑拾い2", "Com_H10A_Click"},
      {1, "btnDXF", "図面ﾋﾞｭｰｱ", "btnDXF"},            {1, "btnCadOut", "伏図出力", "btnCadOut"},
      {1, "btnCadRun", "伏図編集", "btnCadRun"},       {1, "btnCadIn", "伏図入力", "btnCadIn"},
  };
  return buttons;
}

const std::vector<PanelButtonDef>& framePanelButtons() {
  static const std::vector<PanelButtonDef> buttons = {
      {0, "概要", "概要", "Com_G1_Click"},
      {1, "階基準", "A5 階基準", "Com_G7_Click"},
      {2, "基礎 ﾘｽﾄ", "B1 基礎ﾘｽﾄ", "Com_L1_Click"},
      {3, "柱 ﾘｽﾄ", "C1 柱ﾘｽﾄ", "Com_L2_Click"},
      {4, "梁 ﾘｽﾄ", "G1 梁ﾘｽﾄ", "Com_L3_Click"},
      {5, "床ﾘｽﾄ", "S1 床一般ﾘｽﾄ", "Com_L4_Click"},
      {6, "壁 ﾘｽﾄ", "W1 壁ﾘｽﾄ", "Com_L7_Click"},
      {7, "建具ﾘｽﾄ", "W5 建具ﾘｽﾄ", "Com_L9_Click"},
      {8, "階段 ﾘｽﾄ", "X1 階段ﾘｽﾄ", "Com_L10_Click"},
      {9, "ﾊﾟﾗﾍﾟｯﾄ ﾘｽﾄ", "R1 ﾊﾟﾗﾍﾟｯﾄﾘｽﾄ", "Com_L14_Click"},
      {10, "雑", "Z9 雑拾い", "Com_H10_Click"},
      {11, "雑２", "Z9 雑２拾い", "Com_H10A_Click"},
      {12, "ﾁｪｯｸ計算", "ﾁｪｯｸ計算", "mnu_KKEISAN"},
      {13, "ｴﾗｰ 表示", "ｴﾗｰ", "mnu_Errorlist"},
      {14, "印刷", "印刷", "mnu_IINSATU"},
      {15, "土工事", "土工事", "btnDK"},
      {16, "伏図", "伏図", "btnCadRun"},
      {17, "取込", "取込", "btnCadIn"},
      {18, "ﾓｰﾄﾞ切替", "ﾓｰﾄﾞ切替", "mnu_Mode_Change"},
      {19, "ﾏﾆｭｱﾙ", "ﾏﾆｭｱﾙ", "mnu_HELP"},
      {20, "ﾎﾞｲﾄﾞ  ﾘｽﾄ ", "V1 ﾎﾞｲﾄﾞﾘｽﾄ", "Com_L4_H2VOID_Click"},
      {21, "ｽﾘｰﾌﾞ ﾘｽﾄ", "G5 ｽﾘｰﾌﾞﾘｽﾄ", "Com_L15_Click"},
  };
  return buttons;
}

}  // namespace estimator::shell::menus
