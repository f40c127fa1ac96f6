#include "estimator/project/manager/manager_menus.h"

namespace estimator::project::manager {

using shell::menus::MenuDef;
using shell::menus::MenuItemDef;
using shell::menus::ToolButtonDef;

const std::vector<MenuDef>& managerMenus() {
  static const std::vector<MenuDef> menus = {
      {"mnu_File", "ﾌｧｲﾙ(&F)",
       {{"mnu_NEW", "新規作成(&N)...", "mnu_NEW"},
        {"mnu_OPEN", "開く(&O)...", "mnu_OPEN"},
        {"", ""},
        // The recent projects, shown once AppSetRecent has captions for them.
        {"mnu_FileRecent(1)", "1", "mnu_FileRecent(1)", "", false},
        {"mnu_FileRecent(2)", "2", "mnu_FileRecent(2)", "", false},
        {"mnu_FileRecent(3)", "3", "mnu_FileRecent(3)", "", false},
        {"mnu_FileRecent(4)", "4", "mnu_FileRecent(4)", "", false},
        {"mnu_Sprit2", "", "", "", false},
        {"mnu_END", "ZAV RCの終了(&X)", "mnu_END"}}},
      {"mnu_Bukken", "物件管理(&B)",
       {{"mnu_bc", "複写(&C)...", "mnu_bc"},
        {"mnu_bm", "名前の変更(&M)...", "mnu_bm"},
        {"mnu_bc_2", "移動選択(&T)", "mnu_bc_2"},
        {"mnu_bc_2_2", "一括移動選択(&U)...", "mnu_bc_2_2"},
        {"mnu_bc_3", "移動(&E)...", "mnu_bc_3"},
        {"mnu_bd", "削除(&D)...", "mnu_bd"},
        {"mnu_bd2", "一括削除(&X)...", "mnu_bd2"},
        {"mnu_bt", "退避ﾃﾞｰﾀ復元(&T)...", "mnu_bt"},
        {"mnu_bi", "退避ﾃﾞｰﾀ削除(&I)...", "mnu_bi"},
        {"mnu_bs", "圧縮保存(&S)...", "mnu_bs"},
        {"mnu_bs2", "一括圧縮保存(&B)...", "mnu_bs2"},
        {"mnu_br", "圧縮ﾌｧｲﾙ読込(&R)...", "mnu_br"},
        {"mnu_ba", "修復(&A)...", "mnu_ba"},
        {"mnuFolderAdd", "ﾌｫﾙﾀﾞ作成(&G)...", "mnuFolderAdd"},
        {"mnuFolderDelete", "ﾌｫﾙﾀﾞ削除(&H)...", "mnuFolderDelete"},
        {"mnu_Seek", "検索(&F)...", "mnu_Seek"},
        {"mnu_Color", "色設定(&L)...", "mnu_Color"}}},
      {"mnu_Fuzu", "伏図ﾃﾞｰﾀ管理(&H)",
       {{"mnu_HC", "複写(&C)...", "mnu_HC"},
        {"mnu_HD", "削除(&D)...", "mnu_HD"},
        {"mnu_HM", "名前の変更(&M)...", "mnu_HM"},
        {"mnu_HS", "圧縮保存(&S)...", "mnu_HS"},
        {"mnu_HR", "圧縮ﾌｧｲﾙ読込(&R)...", "mnu_HR"}}},
      // The maintenance screens register their items from the areas that own them (the
      // standards menus under 部位別基準 and 国際設定, the masters' screens under ﾒﾝﾃﾅﾝｽ, 土工事
      // and 国際設定), the compressed save of the masters from the archives' screens.
      {"mnu_Master", "ﾏｽﾀｰ管理(&M)",
       {{"mnu_Mente", "ﾒﾝﾃﾅﾝｽ(&M)", "", "", true,
         {{"mnu_MEdit(0)", "部位別基準", "", "", true,
           {{"mnu_buiM(0)", "基礎基準ﾏｽﾀｰ", "mnu_buiM(0)"}, {"mnu_buiM(1)", "柱基準ﾏｽﾀｰ", "mnu_buiM(1)"},
            {"mnu_buiM(2)", "梁基準ﾏｽﾀｰ", "mnu_buiM(2)"}, {"mnu_buiM(3)", "床基準ﾏｽﾀｰ", "mnu_buiM(3)"},
            {"mnu_buiM(4)", "壁基準ﾏｽﾀｰ", "mnu_buiM(4)"}, {"mnu_buiM(5)", "階段基準ﾏｽﾀｰ", "mnu_buiM(5)"},
            {"mnu_buiM(6)", "雑基準ﾏｽﾀｰ", "mnu_buiM(6)"}}},
          {"mnu_MEdit(2)", "定着ﾏｽﾀｰ", "mnu_MEdit(2)"},
          {"mnu_MEdit(3)", "単重ﾏｽﾀｰ", "mnu_MEdit(3)"},
          {"mnu_MEdit(4)", "ﾌｯｸﾏｽﾀｰ", "mnu_MEdit(4)"},
          {"mnu_MEdit(5)", "ﾛｽ率ﾏｽﾀｰ", "mnu_MEdit(5)"},
          {"mnu_MEdit(6)", "ＲＣ名称ﾏｽﾀｰ", "mnu_MEdit(6)"},
          {"mnu_MEdit(7)", "定尺ﾏｽﾀｰ", "mnu_MEdit(7)"},
          {"mnu_MEdit(8)", "用途ﾏｽﾀｰ", "mnu_MEdit(8)"},
          {"mnu_MEdit(9)", "構造ﾏｽﾀｰ", "mnu_MEdit(9)"},
          {"mnu_MEdit(10)", "鉄筋径別材種ﾏｽﾀｰ", "mnu_MEdit(10)"},
          {"mnu_MEdit(11)", "部位名称ﾏｽﾀｰ", "mnu_MEdit(11)"},
          {"mnu_MEdit(14)", "梁フカシ条件ﾏｽﾀｰ", "mnu_MEdit(14)"},
          {"mnu_MEdit(12)", "土工事", "", "", true,
           {{"mnu_DEdit(0)", "RC地業ﾏｽﾀｰ", "mnu_DEdit(0)"}, {"mnu_DEdit(1)", "科目ﾏｽﾀｰ", "mnu_DEdit(1)"},
            {"mnu_DEdit(2)", "名称ﾏｽﾀｰ", "mnu_DEdit(2)"},
            {"mnu_DEdit(3)", "単位ﾏｽﾀｰ", "mnu_DEdit(3)"}, {"mnu_DEdit(4)", "追加明細ﾏｽﾀｰ", "mnu_DEdit(4)"}}},
          {"mnu_MEdit(13)", "国際設定", "", "", true,
           {{"mnu_IEdit(0)", "国際単重ﾏｽﾀｰ", "mnu_IEdit(0)"}, {"mnu_IEdit(1)", "国際ﾌｯｸﾏｽﾀｰ", "mnu_IEdit(1)"},
            {"mnu_IEdit(2)", "国際ﾛｽ率ﾏｽﾀｰ", "mnu_IEdit(2)"}, {"mnu_IEdit(3)", "国際鉄筋径別材種ﾏｽﾀｰ", "mnu_IEdit(3)"},
            {"mnu_IEdit(4)", "国際柱基準ﾏｽﾀｰ", "mnu_IEdit(4)"}, {"mnu_IEdit(5)", "国際梁基準ﾏｽﾀｰ", "mnu_IEdit(5)"}}}}},
        {"mnu_MST_A", "修復(&A)...", "mnu_MST_A"},
        {"mnu_MST_S", "圧縮保存(&S)...", "mnu_MST_S"},
        {"mnu_MST_R", "圧縮ﾌｧｲﾙ読込(&R)...", "mnu_MST_R"}}},
      {"mnu_Gaibu", "外部入出力(&G)",
       {{"mnu_Meridan", "MERIDAN標準TXT出力(&T)...", "mnu_Meridan"},
        {"mnu_Csv", "CSV出力(&V)...", "mnu_Csv"},
        {"mnu_ListCsv", "リストCSV出力(&L)...", "mnu_ListCsv"},
        {"mnu_Kugiri", ""},
        {"mnu_InputIfc", "IFC/躯体ﾃﾞｰﾀ入力(&I)...", "mnu_InputIfc"},
        // The imports of the older versions' masters and projects (the old database read only).
        {"mnu_Kugiri2", ""},
        {"mnu_JetMstIn(1)", "Ver.1.0ﾏｽﾀｰ変換(&5)...", "mnu_JetMstIn(1)"},
        {"mnu_JetMstIn(2)", "Ver.2.0ﾏｽﾀｰ変換(&6)...", "mnu_JetMstIn(2)"},
        {"mnu_JetBkIn(11)", "Ver.1.1物件ﾃﾞｰﾀ変換(&1)...", "mnu_JetBkIn(11)"},
        {"mnu_JetBkIn(20)", "Ver.2.0物件ﾃﾞｰﾀ変換(&2)...", "mnu_JetBkIn(20)"},
        {"mnu_V3MstIn(30)", "Ver.3.0ﾏｽﾀｰ変換(&H)...", "mnu_V3MstIn(30)"},
        {"mnu_V3MstIn(35)", "Ver.3.5ﾏｽﾀｰ変換(&I)...", "mnu_V3MstIn(35)"},
        {"mnu_V3MstIn(40)", "Ver.4.0ﾏｽﾀｰ変換(&J)...", "mnu_V3MstIn(40)"},
        {"mnu_V3BkIn(30)", "Ver.3.0物件ﾃﾞｰﾀ変換(&P)...", "mnu_V3BkIn(30)"},
        {"mnu_V3BkIn(35)", "Ver.3.5物件ﾃﾞｰﾀ変換(&Q)...", "mnu_V3BkIn(35)"},
        {"mnu_V3BkIn(40)", "Ver.4.0物件ﾃﾞｰﾀ変換(&R)...", "mnu_V3BkIn(40)"}}},
      {"mnu_Option", "ｵﾌﾟｼｮﾝ(&O)",
       {{"mnu_OptionE(0)", "計算条件設定初期値(&E)...", "mnu_OptionE(0)"},
        {"mnu_OptionE(1)", "拾い入力画面選択(&H)...", "mnu_OptionE(1)"},
        {"mnu_OptionE(2)", "ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸ", "mnu_OptionE(2)"},
        {"mnu_OptionE(3)", "ﾛｸﾞｲﾝﾕｰｻﾞｰ設定(&U)...", "mnu_OptionE(3)"},
        {"mnu_OptionE(4)", "物件排他情報ｸﾘｱ(&B)...", "mnu_OptionE(4)"},
        {"mnu_OptionE(5)", "ｼｽﾃﾑﾛｸﾞｲﾝ情報(&L)...", "mnu_OptionE(5)"},
        {"mnu_OptionE(6)", "ﾃﾞｰﾀ情報更新(&D)...", "mnu_OptionE(6)"},
        {"mnu_OptionE(7)", ""},
        {"mnu_OptionE(8)", "ﾊﾞｰｼﾞｮﾝ情報(&A)...", "mnu_OptionE(8)"}}},
      // The list's pop-up menu: each item runs its menu-bar twin.
      {"mnu_RClick", "",
       {{"mnu_RNEW", "新規作成(&N)...", "mnu_NEW"},
        {"mnu_ROPEN", "開く(&O)...", "mnu_OPEN"},
        {"", ""},
        {"mnu_Rbc", "複写(&C)...", "mnu_bc"},
        {"mnu_Rbc_2", "移動選択(&T)...", "mnu_bc_2"},
        {"mnu_Rbc_3", "移動", "mnu_bc_3"},
        {"mnu_Rbd", "削除(&D)...", "mnu_bd"},
        {"mnu_Rbz", "圧縮保存", "", "", true,
         {{"mnu_Rbz(0)", "物件", "mnu_Rbz(0)"}, {"mnu_Rbz(1)", "伏図", "mnu_Rbz(1)"},
          {"mnu_Rbz(2)", "物件＋伏図", "mnu_Rbz(2)"}}},
        {"mnu_Rbr", "圧縮ﾌｧｲﾙ読込", "", "", true, {{"mnu_Rbr(0)", "物件", "mnu_Rbr(0)"}, {"mnu_Rbr(1)", "伏図", "mnu_Rbr(1)"}}},
        {"mnu_Rbm", "名前の変更(&M)...", "mnu_bm"},
        {"mnu_Rba", "修復(&A)...", "mnu_ba"},
        {"", ""},
        {"mnu_RMeridan", "MERIDAN標準TXT出力(&T)...", "mnu_Meridan"},
        {"mnu_RCsv", "CSV出力(&V)...", "mnu_Csv"},
        {"", ""},
        {"mnu_RClear", "物件排他情報ｸﾘｱ(&B)...", "mnu_OptionE(4)"}},
       false},
      // The tree's pop-up menu.
      {"mnupopupTree", "",
       {{"mnupopTMove", "移動", "mnupopTMove", "", false},
        {"mnupopT(0)", "ｻﾌﾞﾌｫﾙﾀﾞ作成", "mnuFolderAdd"},
        {"mnupopT(1)", "名前の変更", "mnupopT(1)"},
        {"mnupopT(2)", ""},
        {"mnupopT(3)", "削除", "mnuFolderDelete"}},
       false},
  };
  return menus;
}

const std::vector<ToolButtonDef>& managerToolButtons() {
  static const std::vector<ToolButtonDef> buttons = {
      {0, "New", "新規作成", "mnu_NEW"},
      {0, "Open", "開く", "mnu_OPEN"},
      {0, "Copy", "物件複写", "Copy"},
      {0, "MoveSelect", "物件移動選択", "MoveSelect"},
      {0, "Move", "物件移動", "Move"},
      {0, "Rename", "物件名前変更", "Rename"},
      {0, "Delete", "物件削除", "Delete"},
      {0, "", "", ""},
      {0, "Backup", "物件保存", "Backup"},
      {0, "BackupCAD", "伏図保存", "BackupCAD"},
      {0, "Restore", "物件読込", "Restore"},
      {0, "RestoreCAD", "伏図読込", "RestoreCAD"},
      {0, "", "", ""},
      {0, "Seek", "検索", "mnu_Seek"},
      {0, "Color", "色設定", "mnu_Color"},
      {0, "Number", "管理番号", "Number"},
      {0, "MrOut", "MRTXT出力", "MrOut"},
  };
  return buttons;
}

const std::vector<MenuItemDef>& managerKeys() {
  static const std::vector<MenuItemDef> keys = {
      {"keyF5", "再表示", "keyF5", "F5"},
      {"keyCtrlAltA", "ﾛｸﾞｲﾝﾕｰｻﾞｰ設定", "mnu_OptionE(3)", "Ctrl+Alt+A"},
  };
  return keys;
}

}  // namespace estimator::project::manager
