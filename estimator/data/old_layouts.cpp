/*
 * Works out the table layouts of the old versions 30, 35 and 40, and builds or checks databases
 * that have them. The name lists of a version go through makeOldTable, which takes a table's
 * columns from a hand-written list where there is one, and otherwise from today's template less
 * the columns the upgrade adds. tables() builds this once per version and keeps it; table(),
 * populateTemplate and matchesTemplate all read that one cached result. Names are compared through
 * nameKey, so a different spelling matches wherever nameKey gives the same key. A mistake in the
 * lists shows up as a std::logic_error on first use of a version that has the table, not at
 * compile time.
 */
#include "estimator/data/old_layouts.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

#include "estimator/data/migrations.h"
#include "estimator/data/schema.h"
#include "platform/db/server_root.h"

namespace estimator::data::old_layout {

namespace {

using platform::db::Connection;

// One hand-written layout. It carries no version, so a listed table has the same columns in every
// old version that includes it. Both members point at string literals and own nothing.
struct Listed {
  const char* table;
  // The old columns in order: "name" today's column of that name, "name*" with the letter rule,
  // "name:n" its first n characters, "name#n" its first n bytes, "name=n" a place of n blank
  // cells that today's table has no column for.
  const char* columns;
};

// 雑拾いＡ has the columns of 雑拾い.
constexpr const char* kMiscTakeoff =
    "キー ＳＥＱ 区分Ｚ９ 部位 記号 階１ 階２ 場所名:6 倍数 コンクリート強度 コンクリート符号 "
    "コンクリートＨ コンクリートＷ コンクリートＬ コンクリート倍数 型枠種別* 型枠符号 型枠Ｗ 型枠Ｌ "
    "型枠倍数 部材種別 名称 スパイラル指示 材種* 径１ 径２ 鉄筋符号 鉄筋長さ 定着長さ 継手長さ 継手箇所 "
    "真数 個所 鉄筋倍数";

// The order of the names matters: it becomes the column order of the created table, and
// matchesTemplate compares by position. Adjacent literals are joined with nothing between them, so
// each line that is continued must end in a space; without it two column names would fuse into one
// token. Tables absent from this list are derived from today's template.
const std::vector<Listed>& listedTables() {
  static const std::vector<Listed> t = {
      // The names of the project header: the columns the old version's copy sets.
      {"物件概要３コンクリート", "コンクリート強度 標準名称 変更名称#8 選択区分"},
      {"物件概要３型枠", "型枠種別 標準名称 変更名称#8 選択区分"},
      {"物件概要３鉄筋", "材種コード 標準名称 変更名称#8 鉄筋区分 ロス率 選択区分"},
      {"物件概要３溶接", "溶接コード 標準名称 変更名称#8 選択区分"},
      {"物件概要３ワイヤー", "ワイヤーコード 標準名称 変更名称#10 選択区分"},
      {"基礎リスト",
       "キー SEQ 区分B1 記号 階１ 階２ コンクリート強度 型枠種別* "
       "形状コード 断面短辺１ 断面長辺１ 断面高さ１ "
       "ベース１短辺材種1* ベース１短辺径1 ベース１短辺材種2* "
       "ベース１短辺径2 ベース１短辺ピッチ ベース１短辺本数 "
       "ベース１長辺材種1* ベース１長辺径1 ベース１長辺材種2* "
       "ベース１長辺径2 ベース１長辺ピッチ ベース１長辺本数 "
       "ベース１斜筋材種* ベース１斜筋径 ベース１斜筋本数 "
       "ハカマ短辺材種* ハカマ短辺径 ハカマ短辺ピッチ ハカマ短辺本数 "
       "他１材種* 他１径 他１長さ 他１本数 巾止１材種* 巾止１径 "
       "巾止１ピッチ 区分B2 空白1 端部ベース 端部ハカマ曲げ "
       "端部ハカマ定着 断面短辺２ 断面長辺２ 断面高さ２ "
       "ベース２短辺材種１* ベース２短辺径１ ベース２短辺材種２* "
       "ベース２短辺径２ ベース２短辺ピッチ ベース２短辺本数 "
       "ベース２長辺材種１* ベース２長辺径１ ベース２長辺材種２* "
       "ベース２長辺径２ ベース２長辺ピッチ ベース２長辺本数 "
       "ベース２斜筋材種* ベース２斜筋径 ベース２斜筋本数 "
       "ハカマ長辺材種* ハカマ長辺径 ハカマ長辺ピッチ ハカマ長辺本数 "
       "他２材種* 他２径 他２長さ 他２本数 巾止２材種* 巾止２径 "
       "巾止２ピッチ"},
      {"基礎拾い",
       "キー ＳＥＱ 区分Ｂ９ 記号 階 通り名:6 台数 左端部タイプ "
       "左端部記号寸法 左端部底差 芯寸法 右端部タイプ 右端部記号寸法 "
       "右端部底差"},
      {"柱リスト",
       "キー ＳＥＱ 区分Ｃ１ 記号 階１ 階２ コンクリート強度 "
       "型枠種別* 形状コード 断面短辺 断面長辺 主筋１材種* 主筋１径 "
       "主筋１本数 主筋２材種* 主筋２径 主筋２本数 径違い１下材種* "
       "径違い１下径 径違い１上材種* 径違い１上径 径違い１本数 "
       "補強１指示 補強１材種* 補強１径 補強１長さ 補強１本数 "
       "フープ一般タイプ フープ一般材種* フープ一般径 "
       "フープ一般ピッチ フープ一般長さ フープ一般溶接 ダイヤタイプ "
       "ダイヤ材種* ダイヤ径 ダイヤピッチ ダイヤ長さ 区分Ｃ２ "
       "参照記号 参照階 空白１ 主筋３材種* 主筋３径 主筋３本数 空白２ "
       "径違い２下材種* 径違い２下径 径違い２上材種* 径違い２上径 "
       "径違い２本数 補強２指示 補強２材種* 補強２径 補強２長さ "
       "補強２本数 フープ仕口タイプ フープ仕口材種* フープ仕口径 "
       "フープ仕口ピッチ フープ仕口長さ フープ仕口溶接 Ｓサブタイプ "
       "Ｓサブ材種* Ｓサブ径 Ｓサブピッチ Ｓサブ長さ"},
      {"柱拾い",
       "キー ＳＥＱ 区分Ｃ９ Ｔ 記号 通り名２:2 階１ 階２ 台数 間柱 "
       "階高 基礎高 梁成部位 梁成記号寸法 床記号"},
      {"梁リスト",
       "キー ＳＥＱ 区分Ｇ１ 部位 記号 階１ 階２ コンクリート強度 "
       "型枠種別* 梁巾 梁成 主筋１材種* 主筋１径 主筋１外端上１ "
       "主筋１外端上２ 主筋１外端下２ 主筋１外端下１ 主筋１中央上１ "
       "主筋１中央上２ 主筋１中央下２ 主筋１中央下１ 主筋１内端上１ "
       "主筋１内端上２ 主筋１内端下２ 主筋１内端下１ 腹筋１材種* "
       "腹筋１径 腹筋１本数 スター外端材種* スター外端径 "
       "スター外端形式 スター外端本数 スター外端ピッチ "
       "スター中央材種* スター中央径 スター中央形式 スター中央本数 "
       "スター中央ピッチ スター内端材種* スター内端径 スター内端形式 "
       "スター内端本数 スター内端ピッチ 区分Ｇ２ 参照部位 参照記号 "
       "参照階 ハンチ長 ハンチ巾 ハンチ成 主筋２材種* 主筋２径 "
       "主筋２外端上１ 主筋２外端上２ 主筋２外端下２ 主筋２外端下１ "
       "主筋２中央上１ 主筋２中央上２ 主筋２中央下２ 主筋２中央下１ "
       "主筋２内端上１ 主筋２内端上２ 主筋２内端下２ 主筋２内端下１ "
       "腹筋２材種* 腹筋２径 腹筋２本数 巾止材種* 巾止径 巾止本数 "
       "巾止ピッチ 二段受材種* 二段受径 空白１=2 二段受ピッチ"},
      {"梁拾い",
       "キー ＳＥＱ 区分Ｇ９ Ｔ 部位 記号:4 階１ 階２ 通り倍数 "
       "端部タイプ左 端部タイプ右 梁数 左端部指示 左端部記号寸法 "
       "スパン長 梁間柱巾指示 梁間柱巾記号寸法 右端部指示 "
       "右端部記号寸法 スラブ取合 スラブ記号厚 礎版取合 礎版記号厚 "
       "リスト指示 アンカー指示 左端Ｈ 左端Ｉ 左端Ｊ 左端Ｋ 右端Ｈ "
       "右端Ｉ 右端Ｊ 右端Ｋ"},
      {"床一般リスト",
       "キー ＳＥＱ 区分Ｓ１ 部位 記号 階１ 階２ コンクリート強度 "
       "ＳＷＥ 短辺上端部材種１* 短辺上端部径１ 短辺上端部材種２* "
       "短辺上端部径２ 短辺上端部ピッチ 短辺上中央材種１* "
       "短辺上中央径１ 短辺上中央材種２* 短辺上中央径２ "
       "短辺上中央ピッチ 短辺上柱列材種１* 短辺上柱列径１ "
       "短辺上柱列材種２* 短辺上柱列径２ 短辺上柱列ピッチ "
       "長辺上端部材種１* 長辺上端部径１ 長辺上端部材種２* "
       "長辺上端部径２ 長辺上端部ピッチ 長辺上中央材種１* "
       "長辺上中央径１ 長辺上中央材種２* 長辺上中央径２ "
       "長辺上中央ピッチ 長辺上柱列材種１* 長辺上柱列径１ "
       "長辺上柱列材種２* 長辺上柱列径２ 長辺上柱列ピッチ 芯寸法短辺 "
       "芯寸法長辺 短辺数 区分S２ 空白１ 厚 空白２ 型枠種別* 片持指示 "
       "短辺下端部材種１* 短辺下端部径１ 短辺下端部材種２* "
       "短辺下端部径２ 短辺下端部ピッチ 短辺下中央材種１* "
       "短辺下中央径１ 短辺下中央材種２* 短辺下中央径２ "
       "短辺下中央ピッチ 短辺下柱列材種１* 短辺下柱列径１ "
       "短辺下柱列材種２* 短辺下柱列径２ 短辺下柱列ピッチ "
       "長辺下端部材種１* 長辺下端部径１ 長辺下端部材種２* "
       "長辺下端部径２ 長辺下端部ピッチ 長辺下中央材種１* "
       "長辺下中央径１ 長辺下中央材種２* 長辺下中央径２ "
       "長辺下中央ピッチ 長辺下柱列材種１* 長辺下柱列径１ "
       "長辺下柱列材種２* 長辺下柱列径２ 長辺下柱列ピッチ "
       "内法寸法短辺 内法寸法長辺 長辺数"},
      {"床汎用リスト",
       "キー ＳＥＱ 区分Ｓ３ 部位 記号 階１ 階２ コンクリート強度 "
       "型枠種別* 片持指示 厚 資料面積 小口型枠 名称 材種* 径 鉄筋長さ "
       "定着長さ 継手長さ 継手箇所 真数 倍数"},
      {"礎版ハンチリスト",
       "キー ＳＥＱ 区分Ｓ４ 記号 階１ 階２ コンクリート強度 "
       "型枠種別* 底辺 高さ 短辺ハンチ材種* 短辺ハンチ径 "
       "短辺ハンチピッチ 短辺副筋材種* 短辺副筋径 短辺副筋本数 "
       "長辺ハンチ材種* 長辺ハンチ径 長辺ハンチピッチ 長辺副筋材種* "
       "長辺副筋径 長辺副筋本数"},
      {"床１本拾い",
       "キー ＳＥＱ 区分Ｓ７ 部位 記号 階１ 階２ 場所名:6 符号 Ｘ方向 "
       "Ｙ方向 個所 Ｘ１定着指示 Ｘ１部位 Ｘ１寸法記号 Ｘ２定着指示 "
       "Ｘ２部位 Ｘ２寸法記号 Ｙ１定着指示 Ｙ１部位 Ｙ１寸法記号 "
       "Ｙ２定着指示 Ｙ２部位 Ｙ２寸法記号 開口材種* 開口径 "
       "開口Ｘ本数 開口Ｙ本数 開口斜本数 基礎Ｘ方向 基礎Ｙ方向 "
       "基礎個所"},
      {"礎版拾い",
       "キー ＳＥＱ 区分Ｓ８ 記号 階 場所名:6 レベルコード 符号 Ｘ方向 "
       "Ｙ方向 個所 梁下１巾 梁下１長さ 梁下１個所 梁下２巾 "
       "梁下２長さ 梁下２個所 基礎１Ｘ方向 基礎１Ｙ方向 基礎１個所 "
       "基礎２Ｘ方向 基礎２Ｙ方向 基礎２個所"},
      {"スラブ拾い",
       "キー ＳＥＱ 区分Ｓ９ 記号 階１ 階２ 場所名:6 レベルコード 符号 "
       "Ｘ方向 Ｙ方向 個所 開口材種* 開口径 開口Ｘ本数 開口Ｙ本数 "
       "開口斜本数 梁１巾 梁１長さ 梁１個所 梁２巾 梁２長さ 梁２個所 "
       "柱１巾 柱１長さ 柱１個所 柱２巾 柱２長さ 柱２個所"},
      {"壁リスト",
       "キー ＳＥＱ 区分Ｗ1 記号 階１ 階２ コンクリート強度 ＳＷＴ "
       "縦筋外材種１* 縦筋外径１ 縦筋外材種２* 縦筋外径２ "
       "縦筋外ピッチ 横筋外材種１* 横筋外径１ 横筋外材種２* "
       "横筋外径２ 横筋外ピッチ 巾止材種* 巾止径 巾止ピッチ "
       "開口縦材種* 開口縦径 開口縦本数 開口横材種* 開口横径 "
       "開口横本数 開口斜材種* 開口斜径 開口斜本数 上下外タイプ "
       "上下外材種* 上下外径 上下外ピッチ 上下外長さ スリット縦材種* "
       "スリット縦径 スリット縦本数 スリット横材種* スリット横径 "
       "スリット横ピッチ 区分Ｗ２ 厚 空白１ 型枠種別* 耐力壁指示 "
       "縦筋内材種１* 縦筋内径１ 縦筋内材種２* 縦筋内径２ "
       "縦筋内ピッチ 横筋内材種１* 横筋内径１ 横筋内材種２* "
       "横筋内径２ 横筋内ピッチ 空白２ コーナー上材種* コーナー上径 "
       "コーナー上本数 コーナー下材種* コーナー下径 コーナー下本数 "
       "コーナー縦材種* コーナー縦径 コーナー縦本数 上下内タイプ "
       "上下内材種* 上下内径 上下内ピッチ 上下内長さ"},
      {"地下壁リスト",
       "キー ＳＥＱ 区分Ｗ３ 記号 階１ 階２ コンクリート強度 Ｌ外 "
       "Ｈ外 アンカー外 縦筋外端部材種１* 縦筋外端部径１ "
       "縦筋外端部材種２* 縦筋外端部径２ 縦筋外端部ピッチ "
       "縦筋外中央材種１* 縦筋外中央径１ 縦筋外中央材種２* "
       "縦筋外中央径２ 縦筋外中央ピッチ 横筋外端部材種１ "
       "横筋外端部径１ 横筋外端部材種２ 横筋外端部径２ "
       "横筋外端部ピッチ 横筋外中央材種１ 横筋外中央径１ "
       "横筋外中央材種２ 横筋外中央径２ 横筋外中央ピッチ "
       "上下外タイプ 上下外端部材種 上下外端部径 上下外端部ピッチ "
       "上下外端部長さ 上下外中央材種 上下外中央径 上下外中央ピッチ "
       "上下外中央長さ 巾止材種 巾止径 巾止ピッチ 区分Ｗ４ 厚 空白１ "
       "型枠種別 Ｌ内 Ｈ内 アンカー内 縦筋内端部材種１ "
       "縦筋内端部径１ 縦筋内端部材種２ 縦筋内端部径２ "
       "縦筋内端部ピッチ 縦筋内中央材種１ 縦筋内中央径１ "
       "縦筋内中央材種２ 縦筋内中央径２ 縦筋内中央ピッチ "
       "横筋内端部材種１ 横筋内端部径１ 横筋内端部材種２ "
       "横筋内端部径２ 横筋内端部ピッチ 横筋内中央材種１ "
       "横筋内中央径１ 横筋内中央材種２ 横筋内中央径２ "
       "横筋内中央ピッチ 上下内タイプ 上下内端部材種 上下内端部径 "
       "上下内端部ピッチ 上下内端部長さ 上下内中央材種 上下内中央径 "
       "上下内中央ピッチ 上下内中央長さ"},
      {"壁拾い",
       "キー ＳＥＱ 区分Ｗ９ 記号 階１ 階２ 通り名:6 建具記号 接続上 "
       "接続下 接続左 接続右 符号 個所 面数 コーナー個所 スパン 柱巾 "
       "階高 直上階部位 直上階記号寸法 ハンチ成 ハンチ長さ "
       "直下階部位 直下階記号寸法 スリット個所 型枠上* 型枠左* "
       "型枠右* 地下壁指示 ワイヤ１種別 ワイヤ１個所 ワイヤ２種別 "
       "ワイヤ２個所 溶接縦タイプ 溶接横タイプ"},
      {"壁式拾い",
       "キー ＳＥＱ 区分ＷＺ Ｔ 通り名:6 階１ 階２ 記号 建具記号 "
       "通り倍数 個所 補正指示 左端部タイプ 左端部寸法 スパン "
       "右端部タイプ 右端部寸法 階高 直上接続指示 直上接続部位 "
       "直上接続記号寸法 直上接続取合 直下接続部位 直下接続記号寸法 "
       "形状 計算指示 材種* 径 長さ 定着長さ 継手長さ 継手個所 ピッチ "
       "本数 ワイヤー種別１ ワイヤー個所１ ワイヤー種別２ "
       "ワイヤー個所２ 溶接縦筋 溶接横筋 左端部部位 左端部記号寸法 "
       "右端部部位 右端部記号寸法"},
      {"階段リスト",
       "キー ＳＥＱ 区分Ｘ１ 記号 階１ 階２ コンクリート強度 "
       "リスト指示 踏面 蹴上 厚 ＳＷ指示 通し筋上材種 通し筋上径 "
       "通し筋上ピッチ イナズマ１材種 イナズマ１径 イナズマ１ピッチ "
       "段筋上材種１* 段筋上径１ 段筋上本数 段筋上材種２* 段筋上径２ "
       "段筋上ピッチ 縦補強１材種* 縦補強１径 縦補強１長さ "
       "縦補強１本数 斜補強１材種* 斜補強１径 斜補強１本数 踊り場厚 "
       "踊り場ＳＷ指示 短辺上材種１* 短辺上径１ 短辺上材種２* "
       "短辺上径２ 短辺上ピッチ 長辺上材種１* 長辺上径１ "
       "長辺上材種２* 長辺上径２ 長辺上ピッチ 区分Ｘ２ 空白１ "
       "型枠種別* 空白２ 通し筋下材種* 通し筋下径 通し筋下ピッチ "
       "イナズマ２材種* イナズマ２径 イナズマ２ピッチ 段筋下材種１* "
       "段筋下径１ 段筋下本数 段筋下材種２* 段筋下径２ 段筋下ピッチ "
       "縦補強２材種* 縦補強２径 縦補強２長さ 縦補強２本数 "
       "斜補強２材種* 斜補強２径 斜補強２本数 空白３ 短辺下材種１* "
       "短辺下径１ 短辺下材種２* 短辺下径２ 短辺下ピッチ "
       "長辺下材種１* 長辺下径１ 長辺下材種２* 長辺下径２ "
       "長辺下ピッチ"},
      {"階段拾い",
       "キー ＳＥＱ 区分Ｘ９ 記号 階１ 階２ 場所名:6 接続指示 長さ "
       "高さ 巾 左 右 個所 短辺接続指示 短辺長さ 長辺接続指示 "
       "長辺長さ 止型枠 踊場個所"},
      {"雑資料リスト",
       "キー ＳＥＱ 区分Ｚ１ 部位 記号 階１ 階２ 単位 長さ１ 長さ２ "
       "コンクリート強度 コンクリート数量 型枠種別* 型枠数量 "
       "部材種別 名称 スパイラル指示 材種* 径１ 径２ 鉄筋長さ "
       "定着長さ 継手長さ 継手箇所 真数 個所 倍数"},
      {"雑資料拾い",
       "キー ＳＥＱ 区分Ｚ８ 部位 記号 階１ 階２ 場所名:6 符号 長さ１ "
       "長さ２ 個所 倍数"},
      {"雑拾い", kMiscTakeoff},
      {"パラペットリスト",
       "キー ＳＥＱ 区分Ｒ１ 記号 階１ 階２ コンクリート強度 "
       "型枠種別* 形状コード 厚 高さ１ アゴ巾１ アゴ高１ ＳＷＴ "
       "縦筋外材種１* 縦筋外径１ 縦筋外材種２* 縦筋外径２ "
       "縦筋外ピッチ 横筋１材種* 横筋１径 横筋１本数 上部１材種* "
       "上部１径 上部１本数 下部１材種* 下部１径 下部１本数 "
       "アゴ縦筋材種１* アゴ縦筋径１ アゴ縦筋材種２* アゴ縦筋径２ "
       "アゴ縦筋ピッチ アゴ縦筋タイプ アゴ縦筋長さ アゴ横筋１材種* "
       "アゴ横筋１径 アゴ横筋１本数 コーナー１材種* コーナー１径 "
       "コーナー１本数 集計部位 区分Ｒ２ 空白１ アゴ巾２ アゴ高２ "
       "縦筋指示 縦筋内材種１* 縦筋内径１ 縦筋内材種２* 縦筋内径２ "
       "縦筋内ピッチ 横筋２材種* 横筋２径 横筋２本数 上部２材種* "
       "上部２径 上部２本数 下部２材種* 下部２径 下部２本数 定着縦 "
       "定着アゴ縦 空白３ アゴ横筋２材種* アゴ横筋２径 "
       "アゴ横筋２本数 コーナー２材種* コーナー２径 コーナー２本数"},
      {"パラペット拾い",
       "キー ＳＥＱ 区分Ｒ９ 記号 階１ 階２ 通り名:6 スパン長 "
       "接続記号左 接続記号右 パラ個所 コーナー個所 止め型枠 名称 "
       "材種 径１ 鉄筋符号 鉄筋長さ 定着長さ 継手長さ 継手箇所 真数 "
       "個所"},
      {"雑拾いＡ", kMiscTakeoff},
      {"計算情報",
       "キー 定尺計算有無 鉄筋実長１ 鉄筋きざみ１ 鉄筋実長２ 鉄筋きざみ２ 鉄筋実長３ 鉄筋きざみ３ "
       "鉄筋実長４ 鉄筋きざみ４ 鉄筋実長５ 鉄筋きざみ５ 編集最小長さ 編集最大長さ 床計算 壁計算 参照機能 "
       "鉄筋小数区分"},
      {"梁フカシ基準",
       "キー 主筋名称 主筋径タイプ 主筋固定径 主筋定着 主筋継手フラグ 主筋継手径 主筋真数タイプ "
       "主筋真数固定本数 主筋真数梁巾 主筋真数小本数 主筋真数大本数 主筋真数ピッチ ＳＴ名称 ＳＴ径タイプ "
       "ＳＴ固定径 ＳＴ長さタイプ ＳＴ定着 ＳＴ継手フラグ ＳＴ継手径 ＳＴ真数タイプ ＳＴ真数ピッチ 腹筋名称 "
       "腹筋径タイプ 腹筋固定径 腹筋定着 腹筋継手 腹筋継手フラグ 腹筋継手径 腹筋真数タイプ 腹筋真数固定本数 "
       "腹筋真数ピッチ 最小フカシ厚"},
  };
  return t;
}

// The result points into the static list, so it stays valid for the whole run. Null means the
// table has no hand-written layout, which makeOldTable takes as the sign to derive one.
const Listed* listedLayout(std::string_view table) {
  for (const Listed& l : listedTables())
    if (nameKey(l.table) == nameKey(table)) return &l;
  return nullptr;
}

// The columns the upgrade adds to a table of an older project.
std::set<std::string> upgradeAddedColumns(std::string_view table) {
  // The result holds nameKey forms, not the spelling of the schema, so a lookup must pass its name
  // through nameKey too.
  std::set<std::string> later;
  // Only added columns are taken back. A type changed by a Retype step is not, so a derived old
  // table has today's type there. A column put into the schema file without an adding step would
  // also appear in the old layout.
  for (const Step& step : upgradeSteps(templateName()))
    for (const AddColumn& a : addedColumns(step))
      if (nameKey(a.table) == nameKey(table)) later.insert(nameKey(a.column));
  return later;
}

// Builds the definition of a column whose width differs from today's. Collation and NOT NULL are
// carried over from today's column; with a null today it is a nullable column with the collation
// jtext. Width 12 over a NOT NULL jtext column gives "varchar(12) COLLATE jtext NOT NULL". The
// definition string is what createStatement writes, while matchesTemplate compares declType, so
// the two must agree.
ColumnDef oldTextColumn(const std::string& name, int width, const ColumnDef* today) {
  ColumnDef c;
  c.name = name;
  c.declType = "varchar(" + std::to_string(width) + ")";
  c.collation = today ? today->collation : "jtext";
  c.notNull = today && today->notNull;
  c.definition = c.declType + (c.collation.empty() ? "" : " COLLATE " + c.collation) + (c.notNull ? " NOT NULL" : "");
  return c;
}

// Reads the number after a mark: "6" gives 6. An empty text, a zero or a character other than an
// ASCII digit throws, with the table and the whole token in the message so that the wrong entry
// can be found. A star after the number, as in "name:6*", is refused here too; it has to stand
// before the mark.
int oldCellCount(std::string_view text, std::string_view table, std::string_view token) {
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') throw std::logic_error("old layout of " + std::string(table) + ": " + std::string(token));
    n = n * 10 + (c - '0');
  }
  if (n <= 0) throw std::logic_error("old layout of " + std::string(table) + ": " + std::string(token));
  return n;
}

// Turns the space-separated list into columns, resolving each name against today's table. The
// pointer to today's column is used only within one pass of the loop; what is kept is copied, so
// the result does not depend on the lifetime of today.
std::vector<OldColumn> listedColumns(const Listed& l, const TableDef& today) {
  std::vector<OldColumn> out;
  std::string_view rest = l.columns;
  while (!rest.empty()) {
    const std::size_t space = rest.find(' ');
    const std::string_view token = rest.substr(0, space);
    // The last token has no space after it. npos + 1 wraps to 0, so without this case substr would
    // return the whole rest again and the loop would not end.
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    // Two spaces in a row, or one at the end of the list, give an empty token, which is no column.
    if (token.empty()) continue;
    std::string_view name = token;
    OldColumn c;
    int blankCells = 0;
    // The marks are ASCII, so a search by bytes finds them without splitting a Japanese character.
    // The number is cut off first, which leaves a star, if there is one, at the end of the name.
    if (const std::size_t at = name.find_first_of(":#="); at != std::string_view::npos) {
      const int n = oldCellCount(name.substr(at + 1), l.table, token);
      (name[at] == ':' ? c.cutCharacters : name[at] == '#' ? c.cutBytes : blankCells) = n;
      name = name.substr(0, at);
    }
    // The star only sets a flag for whoever copies the cells; the declared type is not changed by
    // it.
    if (name.ends_with("*")) {
      c.letterRule = true;
      name.remove_suffix(1);
    }
    c.name = std::string(name);
    // Stays null when today's table lacks the column. That is right for a blank place and an error
    // for any other entry.
    const ColumnDef* now = nullptr;
    for (const ColumnDef& d : today.columns)
      if (nameKey(d.name) == nameKey(name)) now = &d;
    // Tested before the lookup result, so from stays empty, which marks the column as having no
    // source. 空白１=2 gives a varchar(2) column and a blank of two spaces.
    if (blankCells) {
      c.blank = std::string(std::size_t(blankCells), ' ');
      c.def = oldTextColumn(c.name, blankCells, nullptr);
    } else if (!now) {
      // A misspelt name, or a column since dropped from the template, stops here instead of
      // silently leaving the old layout one column short.
      throw std::logic_error("old layout of " + std::string(l.table) + ": today's table has no " + c.name);
    } else {
      // from keeps today's spelling and name the spelling of the list; the two may differ as long
      // as their nameKey is equal.
      c.from = now->name;
      // Every width is declared in Shift-JIS bytes, as the old columns count them: a cut to n
      // characters takes at most 2n.
      const int cut = c.cutCharacters ? 2 * c.cutCharacters : c.cutBytes;
      // 場所名:6 gives a cut of 12 and so varchar(12); 変更名称#8 gives varchar(8). Without a cut the
      // whole definition of today is taken over.
      c.def = cut ? oldTextColumn(c.name, cut, now) : *now;
      // The copy of today's definition brings today's spelling with it, so the old name is set
      // again.
      c.def.name = c.name;
    }
    out.push_back(std::move(c));
  }
  return out;
}

// Needs the table to exist in today's template even when it is listed, since types and the key
// come from there. Removing a table from the template therefore breaks each old version that names
// it.
OldTable makeOldTable(const std::string& name) {
  const std::optional<TableDef> today = tableDefinition(templateName(), name);
  if (!today) throw std::logic_error("old layout: the template has no table " + name);
  OldTable t;
  t.name = name;
  if (const Listed* l = listedLayout(name)) {
    t.listed = true;
    t.columns = listedColumns(*l, *today);
  } else {
    // In a derived table source and name are the same, with no cut, letter rule or blank; the
    // order of columns is today's.
    const std::set<std::string> later = upgradeAddedColumns(name);
    for (const ColumnDef& d : today->columns)
      if (!later.contains(nameKey(d.name))) t.columns.push_back({d.name, d.name, false, 0, 0, "", d});
  }
  // Today's key, where the old table holds its columns.
  for (const std::string& k : today->primaryKey) {
    // The key is matched by source and not by old name, so a blank place can't stand in for a key
    // column.
    const auto it = std::find_if(t.columns.begin(), t.columns.end(),
                                 [&](const OldColumn& c) { return !c.from.empty() && nameKey(c.from) == nameKey(k); });
    // One missing key column drops the whole key. A key over the remaining columns would be
    // narrower than today's and could refuse rows that differ only in the missing one.
    if (it == t.columns.end()) {
      t.primaryKey.clear();
      break;
    }
    t.primaryKey.push_back(it->name);
  }
  return t;
}

// Main tables come first, then the further ones, which version 30 does not have. That makes 51
// tables for version 30, 103 for 35 and 104 for 40.
std::vector<OldTable> makeOldTables(int version) {
  std::vector<std::string> names = mainTables(version);
  if (version != 30)
    for (const std::string& n : furtherTables()) names.push_back(n);
  std::vector<OldTable> out;
  // An empty name is a place in the list that has no table in this version.
  for (const std::string& n : names)
    if (!n.empty()) out.push_back(makeOldTable(n));
  return out;
}

std::string quotedOldName(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace

// The width of a text column: "varchar(12)" gives 12. Empty brackets and types of another kind
// give 0, so 0 means no declared width. Text in the brackets that does not start with a number
// makes std::stoi throw.
int textWidth(const ColumnDef& def) {
  const std::string t = nameKey(def.declType);
  for (const char* kind : {"varchar(", "char("})
    if (t.starts_with(kind) && t.ends_with(")")) {
      const std::string digits = t.substr(std::string_view(kind).size(), t.size() - std::string_view(kind).size() - 1);
      return digits.empty() ? 0 : std::stoi(digits);
    }
  return 0;
}

// A new version has to be added here and in the test in prefix, which keeps its own list;
// mainTables and makeOldTables also choose by version number.
const std::vector<int>& versions() {
  static const std::vector<int> v = {30, 35, 40};
  return v;
}

// Version 35 gives "Q35_". Any other number than the three known ones throws, and through this
// call templateDatabase and templateFile refuse it as well.
std::string prefix(int version) {
  if (version != 30 && version != 35 && version != 40) throw std::invalid_argument("no old version " + std::to_string(version));
  return "Q" + std::to_string(version) + "_";
}

std::string templateDatabase(int version) { return prefix(version) + std::string(templateName()); }

// Only puts the path together; it does not check that the file exists.
std::filesystem::path templateFile(const std::filesystem::path& root, int version) {
  return platform::db::ServerRoot(root).native(platform::db::ServerFolders::dbDir()) /
         platform::db::databaseFileName(templateDatabase(version));
}

// Position counts here, not just membership: a table a version lacks leaves an empty string in its
// place, so the later entries keep their index. Callers must skip empty names.
std::vector<std::string> mainTables(int version) {
  std::vector<std::string> t = {
      "物件概要１", "物件概要２", "物件概要３コンクリート", "物件概要３型枠", "物件概要３鉄筋", "物件概要３溶接",
      "物件概要３ワイヤー", "物件概要４", "物件概要５", "物件概要６", "物件単重", "物件フック１８０", "物件ロス率", "階基準",
      "基礎基準", "柱基準", "梁基準", "梁基準２", "床基準", "壁基準", "階段基準", "基礎リスト", "基礎拾い", "柱リスト",
      "柱拾い", "梁リスト", "梁拾い", "床一般リスト", "床汎用リスト", "礎版ハンチリスト", "床１本拾い", "礎版拾い",
      "スラブ拾い", "壁リスト", "地下壁リスト", "建具開口リスト", "壁拾い", "壁式拾い", "階段リスト", "階段拾い",
      "雑資料リスト", "雑資料拾い", "雑拾い", "計算情報", "バージョン", "拾い入力画面選択", "拾い入力画面選択2", "物件排他",
      "雑基準", "パラペットリスト", "雑拾いＡ", "パラペット拾い"};
  // Index 48, counted from 0, is 雑基準, which only version 40 has. An entry inserted or removed
  // before it moves the index, and another table would be blanked instead.
  if (version != 40) t[48].clear();
  return t;
}

// Gives 52 names: 3 fixed ones, 20 sheets with a 科目 table each, and 9 more.
std::vector<std::string> furtherTables() {
  std::vector<std::string> t = {"計算基準名称", "計算書鉄筋名称", "計算書鉄筋名称２"};
  static const char* const digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  for (int n = 1; n <= 20; ++n) {
    // The sheet number is always two full-width digits: 7 gives 手拾い０７ and 20 gives 手拾い２０.
    const std::string sheet = std::string("手拾い") + digits[n / 10] + digits[n % 10];
    t.push_back(sheet);
    t.push_back(sheet + "科目");
  }
  for (const char* x : {"手拾い一覧", "手拾い排他", "手拾い編集", "手拾い編集科目", "地業基準", "地業部位スラブ",
                        "土工事オプション", "梁フカシ基準", "梁フカシ基準２"})
    t.emplace_back(x);
  return t;
}

// The reference stays valid after the lock is released, because std::map does not move its entries
// when others are added and nothing here erases or changes one.
const std::vector<OldTable>& tables(int version) {
  static std::mutex m;
  static std::map<int, std::vector<OldTable>> made;
  // Held while the layouts are built, so two threads can't build the same version at once. The
  // mutex is not recursive: makeOldTables and what it calls must not call tables(), or the thread
  // would lock itself out.
  const std::lock_guard<std::mutex> lock(m);
  auto it = made.find(version);
  // The layouts are built before anything is inserted, so if that throws, the cache is unchanged
  // and the next call tries again.
  if (it == made.end()) it = made.emplace(version, makeOldTables(version)).first;
  return it->second;
}

// Null when the version does not have the table: 手拾い０１ is found for 35 and 40 but not for 30. A
// result points into the cache and must not be freed.
const OldTable* table(int version, std::string_view name) {
  for (const OldTable& t : tables(version))
    if (nameKey(t.name) == nameKey(name)) return &t;
  return nullptr;
}

// Writes the columns in layout order, each with its full definition. The key is a clause at the
// end, since it may span several columns, and is left out when makeOldTable dropped it.
std::string createStatement(const OldTable& table) {
  std::string s = "CREATE TABLE " + quotedOldName(table.name) + " (";
  for (std::size_t i = 0; i < table.columns.size(); ++i)
    s += (i ? ", " : "") + quotedOldName(table.columns[i].name) + " " + table.columns[i].def.definition;
  if (!table.primaryKey.empty()) {
    s += ", PRIMARY KEY (";
    for (std::size_t i = 0; i < table.primaryKey.size(); ++i) s += (i ? ", " : "") + quotedOldName(table.primaryKey[i]);
    s += ")";
  }
  return s + ")";
}

// Creates the tables without rows. The statements have no IF NOT EXISTS, so the database must not
// already hold any of these tables.
void populateTemplate(Connection& db, int version) {
  for (const OldTable& t : tables(version)) db.execScript(createStatement(t));
}

// Compares table names, column names in order and declared types. Collation, NOT NULL, the key and
// the rows are not looked at, so true does not vouch for them.
bool matchesTemplate(Connection& db, int version) {
  const std::vector<OldTable>& want = tables(version);
  // With equal counts, finding every wanted table below also shows that there is no extra one.
  if (db.tableNames().size() != want.size()) return false;
  for (const OldTable& t : want) {
    if (!db.tableExists(t.name)) return false;
    const std::vector<std::string> cols = db.columnNames(t.name);
    // Checked before the loop, which indexes both lists with the same i.
    if (cols.size() != t.columns.size()) return false;
    for (std::size_t i = 0; i < cols.size(); ++i)
      if (nameKey(cols[i]) != nameKey(t.columns[i].name) ||
          nameKey(db.declaredType(t.name, cols[i])) != nameKey(t.columns[i].def.declType))
        return false;
  }
  return true;
}

}  // namespace estimator::data::old_layout
