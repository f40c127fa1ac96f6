/*
 * Holds the menus and tool buttons of the two modes, plan and earthwork, as constant tables, and
 * hands them out as views. An item names its action and a command number; the same number may
 * stand in a menu, in the other mode's menu and on a button, and then starts the same command.
 * Items that run without a command (redraw, exit, separators and the frame-elevation toggle) carry
 * the number 0. The order in a table is the order of its entries, so moving a line moves the item.
 */
#include "planeditor/shell/menu_tables.h"

namespace planeditor::shell {

namespace {

using A = ItemAction;

// The two base-value items, 4 and 5, give the same sub-menu caption in the fifth field, so both
// belong to one sub-menu. A separator has a null name: code that looks an item up by name must
// test for that before comparing.
constexpr MenuItem kFile[] = {
    {"mnuFSave", "図面保存(&S)", A::Command, 1},
    {"mnuFPrint", "印刷(&P)...", A::Command, 2},
    {"mnuFPrinter", "ﾌﾟﾘﾝﾀ設定(&U)...", A::Command, 3},
    {"mnuFCurEnv", "物件基準値(&B)...", A::Command, 4, "環境設定(&K)"},
    {"mnuFSysEnv", "ﾏｽﾀｰ基準値(&M)...", A::Command, 5, "環境設定(&K)"},
    {"mnuFExport", "外部出力(&D)...", A::Command, 6},
    {"mnuFSoil", "土工事　切替(&C)", A::Command, 7},
    {"mnuFUnion", "伏図加算(&U)...", A::Command, 8},
    {nullptr, "-", A::Separator, 0},
    {"mnuFExit", "終了(&X)", A::Exit, 0},
};

// Two items stand on a source line, so the order reads across and then down: 31, 32, 44, 49 and so
// on. The numbers do not follow the order. Items 35 and 36 share the arc sub-menu, and 49 opens
// the category settings window.
constexpr MenuItem kPith[] = {
    {"mnuTNew", "通り芯新規作成(&T)...", A::Command, 31},   {"mnuTEdit", "通り芯情報変更(&A)...", A::Command, 32},
    {"mnuTSpan", "ｽﾊﾟﾝ長個別変更(&S)", A::Command, 44},      {"mnuTKubun", "区分基本設定(&K)...", A::Command, 49},
    {"mnuT2p", "２点間補助線作成(&P)", A::Command, 33},      {"mnuTPara", "平行補助線作成(&N)", A::Command, 34},
    {"mnuTArcR", "半径入力(&R)", A::Command, 35, "円弧補助線作成(&R)"},
    {"mnuTArcL", "距離入力(&L)", A::Command, 36, "円弧補助線作成(&R)"},
    {"mnuT2elm", "２要素間補助線作成(&T)", A::Command, 43},  {"mnuTConect", "芯結合(&C)", A::Command, 48},
    {"mnuTVLine", "垂線補助線作成(&V)", A::Command, 47},      {"mnuTMove", "平行補助線移動(&J)", A::Command, 39},
    {"mnuTExtend", "補助線延長(&E)", A::Command, 40},         {"mnuTShrunk", "補助線縮小(&R)", A::Command, 64},
    {"mnuTPoint", "交点作成(&C)", A::Command, 37},            {"mnuTUnPoint", "交点削除(&X)", A::Command, 38},
    {"mnuTDelete", "補助線削除(&D)", A::Command, 41},         {"mnuTName", "補助線名前付け(&H)", A::Command, 42},
};

// The level display (15) and the added-thickness dimensions (27) are toggles: their check mark
// changes before the command starts, so the command meets the new state. The other numbered items
// here are plain commands. Items 29 and 30 have the same text apart from the access key, so tell
// them apart by name or number.
constexpr MenuItem kDisp[] = {
    {"mnuDReDraw", "再表示(&V)", A::Redraw, 0},
    {"mnuDZoomFit", "全画面表示(&A)", A::Command, 11},
    {"mnuDZoomIn", "拡大表示(&L)", A::Command, 12},
    {nullptr, "-", A::Separator, 0},
    {"mnuDSpart", "部位選択表示(&B)...", A::Command, 14},
    {"mnuDPlusSpDisp", "増打部材表示(&P)", A::Command, 25},
    {"mnuDSlit", "スリット表示(&S)", A::Command, 26},
    {"mnuDBmList", "リスト指示表示(&L)", A::Command, 302},
    {"mnuDBmHaunch", "ハンチ設定部材表示(&H)", A::Command, 301},
    {"mnuDPending", "未定義部材表示(&U)", A::Command, 24},
    {"mnuDNoMark", "記号無部材検索(&N)", A::Command, 1000},
    {"mnuDLvDisp", "レベル表示(&H)", A::Toggle, 15},
    {"mnuDPlus", "増打寸法表示(&M)", A::Toggle, 27},
    {nullptr, "-", A::Separator, 0},
    {"mnuDAlBslineDisp", "全通り芯表示／非表示(&T)", A::Command, 16},
    {"mnuDBsNoDisp", "補助線非表示(&C)", A::Command, 17},
    {"mnuDBsDisp", "補助線再表示(&R)", A::Command, 18},
    {"mnuDBsNUnDisp", "補助線名非表示(&U)", A::Command, 23},
    {"mnuDBsNDisp", "補助線名再表示(&D)", A::Command, 22},
    {nullptr, "-", A::Separator, 0},
    {"mnuDParaDist", "平行線距離計測(&P)", A::Command, 21},
    {"mnuDRsizeDim", "距離計測(実寸)(&R)", A::Command, 1001},
    {"mnuDCross", "断面図表示(&D)...", A::Command, 19},
    {"mnuDCrossAll", "軸組図表示(&J)...", A::Command, 28},
    {"mnuD3DA", "3D表示(&A)...", A::Command, 29},
    {"mnuD3DO", "3D表示(&O)...", A::Command, 30},
    {nullptr, "-", A::Separator, 0},
    {"mnuDChgFlr", "階切替(&K)...", A::Command, 20},
};

// The seven placement menus from here to kOther use the numbers 50 to 63 once each. They run in
// order except for 63, the sleeve, which stands beside the beam command 56.
constexpr MenuItem kFoundation[] = {{"mnuBFnd", "独立基礎配置", A::Command, 50},
                                    {"mnuBAreaFnd", "連続基礎配置", A::Command, 51}};
constexpr MenuItem kBaseFloor[] = {{"mnuTBase", "礎版配置", A::Command, 52}, {"mnuTBaseOp", "開口", A::Command, 53}};
constexpr MenuItem kPillar[] = {{"mnuCPlr", "柱配置", A::Command, 54}, {"mnuCSBPlr", "セットバック柱配置", A::Command, 55}};
constexpr MenuItem kBeam[] = {{"mnuGBm", "梁配置", A::Command, 56}, {"mnuGSleeve", "スリーブ配置", A::Command, 63}};
constexpr MenuItem kFloor[] = {{"mnuSFlr", "床配置", A::Command, 57}, {"mnuSFlrOp", "開口", A::Command, 58}};
constexpr MenuItem kWall[] = {{"mnuWWal", "壁配置", A::Command, 59}, {"mnuWWalOp", "開口", A::Command, 60}};
constexpr MenuItem kOther[] = {{"mnuOStairs", "階段配置", A::Command, 61}, {"mnuOPara", "パラペット配置", A::Command, 62}};

// The two join items take their names from constants in the header, because their visibility
// depends on a setting and other code has to find them by the same name. Writing the text here
// instead would let the two drift apart.
constexpr MenuItem kEdit[] = {
    {"mnuEProp", "ﾌﾟﾛﾊﾟﾃｨ単独", A::Command, 70},      {"mnuEAreaProp", "ﾌﾟﾛﾊﾟﾃｨ領域", A::Command, 71},
    {"mnuEKubunId", "躯体区分ID設定", A::Command, 85}, {"mnuERotate", "独立基礎・柱 回転", A::Command, 73},
    {"mnuERevers", "独立基礎 反転", A::Command, 82},   {"mnuEFrm2p", "面セット", A::Command, 74},
    {"mnuEDelete", "部材削除", A::Command, 76},        {"mnuEMoveStairs", "階段移動", A::Command, 83},
    {"mnuEAdjust", "2点部位包絡", A::Command, 78},     {kBeamJoinItem, "梁部材結合", A::Command, 80},
    {kWallJoinItem, "壁部材結合", A::Command, 81},     {"mnuECopy", "部材コピー(&C)", A::Command, 84},
    {"mnuECopyArea", "範囲部材コピー(&A)", A::Command, 86},
    {nullptr, "-", A::Separator, 0},
    {"mnuEUndo", "やり直し(UNDO)", A::Command, 77},
};

// The frame-elevation item has no command, so its check mark is all it changes. The
// invalid-element search asks first and starts 1002 only after that. The reference switch, 92,
// also has a button, CommandR index 1, which follows the same hidden setting.
constexpr MenuItem kOpt[] = {
    {"mnuOListReload", "断面ﾘｽﾄﾛｰﾄﾞ(&L)", A::Command, 90}, {"mnuOCalc", "全計算(&C)...", A::Command, 91},
    {"mnuOEnterKey", "Enterｷｰ設定(&E)...", A::Command, 93},  {"mnuODAMeas", "距離/面積計測(&A)", A::Command, 95},
    {kRefSwitchItem, "参照図切替(&D)", A::Command, 92},     {"mnuOJikuDisp", "軸組床対象外", A::JikuToggle, 0},
    {"mnuOErrSp", "不正要素検索(&E)", A::AskInvalid, 1002}, {"mnuOIDSearch", "ID検索(&S)...", A::Command, 94},
};

// The menu bar of the plan mode, left to right. The items member is a view on the arrays above,
// not a copy, so an item added to an array appears here with no count to update.
constexpr Menu kPlanMenus[] = {
    {"mnuFile", "ﾌｧｲﾙ(&F)", kFile},       {"mnuPith", "通り芯(&T)", kPith},     {"mnuDSp", "表示(&H)", kDisp},
    {"mnuB", "基礎配置(&B)", kFoundation}, {"mnuT", "礎版配置(&T)", kBaseFloor}, {"mnuC", "柱配置(&C)", kPillar},
    {"mnuG", "梁配置(&G)", kBeam},         {"mnuS", "床配置(&S)", kFloor},       {"mnuW", "壁配置(&W)", kWall},
    {"mnuAdOther", "雑配置(&O)", kOther},  {"mnuEdit", "部材編集(&E)", kEdit},   {"mnuOpt", "ｵﾌﾟｼｮﾝ(&O)", kOpt},
};

// The number in brackets is the item's position with separators counted. The separator after (2)
// takes position 3, so the next item is (4). An item put in the middle therefore shifts the names
// of those after it. kSoilC and kSoilF count the same way.
constexpr MenuItem kSoilA[] = {
    {"mnuSoilA(0)", "図面保存(&S)", A::Command, 120},     {"mnuSoilA(1)", "印刷(&P)...", A::Command, 121},
    {"mnuSoilA(2)", "ﾌﾟﾘﾝﾀ設定(&U)...", A::Command, 122}, {nullptr, "-", A::Separator, 0},
    {"mnuSoilA(4)", "物件基準値(&B)...", A::Command, 123}, {"mnuSoilA(5)", "ﾏｽﾀｰ基準値(&M)...", A::Command, 124},
    {nullptr, "-", A::Separator, 0},                       {"mnuSoilA(7)", "外部出力(&D)...", A::Command, 125},
    {nullptr, "-", A::Separator, 0},                       {"mnuSoilA(9)", "RC切替(&C)", A::Command, 126},
};
// These four reuse the plan's auxiliary-line commands 33, 34, 47 and 41, so a change to one of
// those commands shows in both modes.
constexpr MenuItem kSoilBLine[] = {
    {"mnuSoilBLine(0)", "２点間補助線作成(&P)", A::Command, 33}, {"mnuSoilBLine(1)", "平行補助線作成(&N)", A::Command, 34},
    {"mnuSoilBLine(2)", "垂線補助線作成(&V)", A::Command, 47},   {"mnuSoilBLine(3)", "補助線削除(&D)", A::Command, 41},
};
// The captions resemble those of 123 and 124 in the file menu, but 130 and 131 are separate
// commands for the earthwork values.
constexpr MenuItem kSoilB[] = {{"mnuSoilB(0)", "物件基準値(&B)", A::Command, 130},
                               {"mnuSoilB(1)", "ﾏｽﾀ基準値(&M)", A::Command, 131}};
// Zoom to all, zoom in and storey switch have their own numbers here, 146, 147 and 144, where the
// plan uses 11, 12 and 20. Redraw is shared, since that action redraws the drawing of the current
// mode.
constexpr MenuItem kSoilC[] = {
    {"mnuSoilC(0)", "再表示(&V)", A::Redraw, 0},          {"mnuSoilC(1)", "全画面表示(&A)", A::Command, 146},
    {"mnuSoilC(2)", "拡大表示(&L)", A::Command, 147},      {nullptr, "-", A::Separator, 0},
    {"mnuSoilC(4)", "根切り選択表示(&B)...", A::Command, 140},
    {"mnuSoilC(5)", "根切り寸法表示／非表示(&T)", A::Command, 141},
    {"mnuSoilC(6)", "根切り線間隔(&D)", A::Command, 142},  {nullptr, "-", A::Separator, 0},
    {"mnuSoilC(8)", "重なり部調整(&Z)", A::Command, 143},  {nullptr, "-", A::Separator, 0},
    {"mnuSoilC(10)", "断面図表示(&D)", A::Command, 152},   {"mnuSoilC(11)", "階切替(&K)...", A::Command, 144},
    {"mnuSoilC(12)", "3D表示(&O)...", A::Command, 155},
};
// The numbers skip 152, which is the section display in kSoilC.
constexpr MenuItem kSoilD[] = {{"mnuSoilD(0)", "根切り図新規作成", A::Command, 150},
                               {"mnuSoilD(1)", "根切り図個別作成", A::Command, 151},
                               {"mnuSoilD(2)", "総掘", A::Command, 153},
                               {"mnuSoilD(3)", "山留線", A::Command, 154}};
constexpr MenuItem kSoilE[] = {{"mnuSoilE(0)", "すきとり 単独", A::Command, 160},
                               {"mnuSoilE(1)", "すきとり 領域", A::Command, 161}};
// The single caption of 172 covers both single and area deletion, unlike the properties, which are
// split into 170 and 171.
constexpr MenuItem kSoilF[] = {
    {"mnuSoilF(0)", "プロパティ単独", A::Command, 170}, {"mnuSoilF(1)", "プロパティ領域", A::Command, 171},
    {nullptr, "-", A::Separator, 0},                    {"mnuSoilF(3)", "削除 単独/領域", A::Command, 172},
    {nullptr, "-", A::Separator, 0},                    {"mnuSoilF(5)", "余幅調整", A::Command, 173},
};
// Both commands, 93 and 95, are the ones in the plan's option menu.
constexpr MenuItem kSoilG[] = {{"mnuSoilG(0)", "Enterｷｰ設定(&E)...", A::Command, 93},
                               {"mnuSoilG(1)", "距離/面積計測(&A)", A::Command, 95}};

// The menu bar of the earthwork mode; the plan's placement menus have no counterpart by the same
// name here.
constexpr Menu kSoilMenus[] = {
    {"mnuSoilA", "ﾌｧｲﾙ(&F)", kSoilA},        {"mnuSoilBLine", "通り芯(&T)", kSoilBLine},
    {"mnuSoilB", "土工事基準(&B)", kSoilB},   {"mnuSoilC", "表示(&H)", kSoilC},
    {"mnuSoilD", "根切り配置(&R)", kSoilD},   {"mnuSoilE", "すきとり配置(&S)", kSoilE},
    {"mnuSoilF", "部材編集(&E)", kSoilF},     {"mnuSoilG", "ｵﾌﾟｼｮﾝ(&O)", kSoilG},
};

// The index is stored, not taken from the position, because it may have gaps: CommandG goes from 2
// to 4. Array name and index together identify a button, so a pair must not occur twice. The last
// field is true for the arrays whose names begin with CommandS and false for the others. Most
// buttons repeat a menu command, such as 1 for saving, but 100 to 106 and 110 to 116 are in no
// menu, so these buttons are their only entry in these tables. Commands 34 and 47 have a button in
// both modes.
constexpr ToolButton kButtons[] = {
    {"CommandA", 0, 1, "保存", false},    {"CommandA", 1, 4, "基準", false},      {"CommandA", 2, 11, "全体", false},
    {"CommandA", 3, 12, "拡大", false},   {"CommandA", 4, 20, "階切替", false},   {"CommandA", 5, 91, "計算", false},
    {"CommandA", 6, 14, "部位", false},   {"CommandA", 7, 19, "断面", false},     {"CommandA", 8, 111, "参全体", false},
    {"CommandA", 9, 112, "参拡大", false}, {"CommandA", 10, 31, "通り芯", false}, {"CommandA", 11, 25, "増打", false},
    {"CommandA", 12, 26, "スリット", false}, {"CommandA", 13, 21, "平行距離", false}, {"CommandA", 14, 7, "土工事", false},
    {"CommandA", 15, 28, "軸組", false},  {"CommandA", 16, 30, "3D", false},
    {"CommandB", 0, 34, "平行線", false}, {"CommandB", 1, 33, "2点線", false},    {"CommandB", 2, 47, "垂線", false},
    {"CommandB", 3, 36, "円弧", false},   {"CommandB", 4, 37, "交点", false},     {"CommandB", 5, 110, "参2要素", false},
    {"CommandC", 0, 41, "補助線削除", false}, {"CommandC", 1, 38, "交点削除", false}, {"CommandC", 2, 76, "部材削除", false},
    {"CommandD", 0, 70, "ﾌﾟﾛﾊﾟﾃｨ", false}, {"CommandD", 1, 71, "領域ﾌﾟﾛﾊﾟﾃｨ", false}, {"CommandD", 2, 73, "回転", false},
    {"CommandD", 3, 74, "面ｾｯﾄ", false},  {"CommandD", 4, 78, "包絡", false},     {"CommandD", 5, 84, "コピー", false},
    {"CommandE", 0, 50, "独立基礎", false}, {"CommandE", 1, 51, "連続基礎", false}, {"CommandE", 2, 52, "礎版", false},
    {"CommandE", 3, 53, "礎版開口", false}, {"CommandE", 4, 54, "柱", false},     {"CommandE", 5, 55, "SB柱", false},
    {"CommandE", 6, 56, "梁", false},     {"CommandE", 7, 57, "床", false},       {"CommandE", 8, 58, "床開口", false},
    {"CommandE", 9, 59, "壁", false},     {"CommandE", 10, 60, "壁開口", false},  {"CommandE", 11, 61, "階段", false},
    {"CommandE", 12, 62, "ﾊﾟﾗﾍﾟｯﾄ", false},
    {"CommandR", 0, 113, "参照読込", false}, {"CommandR", 1, 92, "参照切替", false}, {"CommandR", 2, 115, "参照移動", false},
    {"CommandR", 3, 116, "参照印刷", false}, {"CommandR", 4, 114, "参照編集", false},
    {"CommandG", 0, 100, "通り芯", false}, {"CommandG", 1, 101, "補助線", false}, {"CommandG", 2, 102, "基礎", false},
    {"CommandG", 4, 103, "柱", false},    {"CommandG", 5, 104, "梁", false},      {"CommandG", 6, 105, "壁", false},
    {"CommandG", 7, 106, "全部位", false},
    {"CommandSA", 0, 120, "保存", true},  {"CommandSA", 1, 123, "基準", true},     {"CommandSA", 2, 146, "全体", true},
    {"CommandSA", 3, 147, "拡大", true},  {"CommandSA", 4, 144, "階切替", true},   {"CommandSA", 5, 93, "Enter", true},
    {"CommandSA", 6, 140, "根切選択", true}, {"CommandSA", 7, 152, "断面", true}, {"CommandSA", 8, 141, "寸法", true},
    {"CommandSA", 9, 142, "線間隔", true}, {"CommandSA", 10, 143, "重なり", true}, {"CommandSA", 11, 95, "計測", true},
    {"CommandSA", 12, 155, "3D", true},
    {"CommandSC", 0, 172, "削除", true},  {"CommandSC", 1, 34, "平行線", true},   {"CommandSC", 2, 47, "垂線", true},
    {"CommandSD", 0, 170, "ﾌﾟﾛﾊﾟﾃｨ", true}, {"CommandSD", 1, 171, "領域ﾌﾟﾛﾊﾟﾃｨ", true},
    {"CommandSE", 0, 150, "新規", true},  {"CommandSE", 1, 151, "個別", true},     {"CommandSE", 2, 160, "すきとり", true},
    {"CommandSE", 3, 130, "土基準", true}, {"CommandSE", 4, 153, "総掘", true},    {"CommandSE", 5, 173, "余幅", true},
    {"CommandSE", 6, 154, "山留", true},
    {"CommandSF", 0, 126, "RC切替", true},
};

}  // namespace

// The three functions return views on static tables, so nothing is copied and the result stays
// valid for the whole run.
std::span<const Menu> planMenus() { return kPlanMenus; }
std::span<const Menu> soilMenus() { return kSoilMenus; }
std::span<const ToolButton> toolButtons() { return kButtons; }

}  // namespace planeditor::shell
