#!/usr/bin/env python3
"""Writes the definitions of the stair and parapet check codes into seed/ＲＣエラーファイル/エラーＦ.tsv
(company-editable defaults, level E), generated from the rule tables of the checks:

    python3 estimator/data/tools/author_check_errors.py

A value rule gives "<field>エラー" with the remedy of its pattern, a needed field "<field>なし"
with "<trigger>を入力したら必ず入力"; the column is the field's cells on its sheet line. Codes
the checks write outside their tables are worded in EXTRA. Rows already in the file are left as
they are; a new row goes after the last row of a lower code. The script fails when a code the checks write has no row.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
SEED = os.path.join(ROOT, 'estimator', 'data', 'seed', 'ＲＣエラーファイル', 'エラーＦ.tsv')
CHECKS = os.path.join(ROOT, 'estimator', 'checks')


def cells(*spec):
    """Field cells from (name, first cell, width) triples."""
    return {name: (at, at + width - 1) for name, at, width in spec}


def flight(face, bar_set):
    out = [('通し筋%s材種' % face, 27, 1), ('通し筋%s径' % face, 28, 2), ('通し筋%sピッチ' % face, 30, 3),
           ('イナズマ%s材種' % bar_set, 33, 1), ('イナズマ%s径' % bar_set, 34, 2), ('イナズマ%sピッチ' % bar_set, 36, 3),
           ('段筋%s材種１' % face, 39, 1), ('段筋%s径１' % face, 40, 2), ('段筋%s本数' % face, 42, 1),
           ('段筋%s材種２' % face, 43, 1), ('段筋%s径２' % face, 44, 2), ('段筋%sピッチ' % face, 46, 3),
           ('縦補強%s材種' % bar_set, 49, 1), ('縦補強%s径' % bar_set, 50, 2), ('縦補強%s長さ' % bar_set, 52, 3),
           ('縦補強%s本数' % bar_set, 55, 1), ('斜補強%s材種' % bar_set, 56, 1), ('斜補強%s径' % bar_set, 57, 2),
           ('斜補強%s本数' % bar_set, 59, 1)]
    for side, at in (('短辺', 64), ('長辺', 73)):
        out += [(side + face + '材種１', at, 1), (side + face + '径１', at + 1, 2), (side + face + '材種２', at + 3, 1),
                (side + face + '径２', at + 4, 2), (side + face + 'ピッチ', at + 6, 3)]
    return out


def bars(name, suffix, at):
    """Two material/diameter pairs and a pitch (9 cells)."""
    return [(name + '材種１', at, 1), (name + '径１', at + 1, 2), (name + '材種２', at + 3, 1), (name + '径２', at + 4, 2),
            (name + 'ピッチ', at + 6, 3)]


def group(name, at, count_width=1):
    """A material, a diameter and a count."""
    return [(name + '材種', at, 1), (name + '径', at + 1, 2), (name + '本数', at + 3, count_width)]


# The cells of every field per sheet line (the first two cells hold the line's letters).
LINES = {
    'X1': cells(('記号', 3, 8), ('階１', 11, 2), ('階２', 13, 2), ('コンクリート強度', 15, 1), ('リスト指示', 16, 1),
                ('踏面', 17, 3), ('蹴上', 20, 3), ('厚', 23, 3), ('ＳＷ指示', 26, 1), ('踊り場厚', 60, 3),
                ('踊り場ＳＷ指示', 63, 1), ('集計部位', 82, 2), *flight('上', '１')),
    'X2': cells(('型枠種別', 15, 1), ('記号印刷', 82, 1), *flight('下', '２')),
    'X9': cells(('記号', 3, 8), ('階１', 11, 2), ('階２', 13, 2), ('場所名', 15, 12), ('接続指示', 27, 1),
                ('長さ', 28, 5), ('高さ', 33, 5), ('巾', 38, 5), ('左', 43, 3), ('右', 46, 3), ('個所', 49, 2),
                ('短辺接続指示', 51, 1), ('短辺長さ', 52, 5), ('長辺接続指示', 57, 1), ('長辺長さ', 58, 5),
                ('止型枠', 63, 5), ('踊場個所', 68, 2), ('集計階', 70, 2), ('ＩＤ', 75, 5), ('躯体区分', 80, 2)),
    'R1': cells(('記号', 3, 8), ('階１', 11, 2), ('階２', 13, 2), ('コンクリート強度', 15, 1), ('型枠種別', 16, 1),
                ('形状コード', 17, 1), ('厚', 18, 4), ('高さ１', 22, 4), ('アゴ巾１', 26, 3), ('アゴ高１', 29, 3),
                ('ＳＷＴ', 32, 1), *bars('縦筋外', '', 33), *group('横筋１', 42, 2), *group('上部１', 47),
                *group('下部１', 51), *bars('アゴ縦筋', '', 55), ('アゴ縦筋タイプ', 64, 1), ('アゴ縦筋長さ', 65, 4),
                *group('アゴ横筋１', 69), *group('コーナー１', 73), ('集計部位', 77, 2)),
    'R2': cells(('アゴ巾２', 26, 3), ('アゴ高２', 29, 3), ('縦筋指示', 32, 1), *bars('縦筋内', '', 33),
                *group('横筋２', 42, 2), *group('上部２', 47), *group('下部２', 51), ('定着縦', 55, 3),
                ('定着アゴ縦', 58, 3), *group('アゴ横筋２', 69), *group('コーナー２', 73), ('記号印刷', 77, 1)),
    'R9': cells(('記号', 3, 8), ('階１', 11, 2), ('階２', 13, 2), ('通り名', 15, 12), ('スパン長', 27, 5),
                ('接続記号左', 32, 8), ('接続記号右', 40, 8), ('パラ個所', 48, 2), ('コーナー個所', 50, 2),
                ('止め型枠', 52, 1), ('集計階', 53, 2), ('名称', 55, 3), ('材種', 58, 1), ('径１', 59, 2),
                ('鉄筋符号', 61, 1), ('鉄筋長さ', 62, 4), ('定着長さ', 66, 3), ('継手長さ', 69, 3), ('継手箇所', 72, 3),
                ('真数', 75, 3), ('個所', 78, 2), ('ＩＤ', 80, 5), ('躯体区分', 85, 2)),
}

# The check sources, each with the sheet line of a code by its first two characters.
SOURCES = [('stair_list_check.cpp', None), ('stair_takeoff_check.cpp', None), ('parapet_list_check.cpp', None),
           ('parapet_takeoff_check.cpp', None)]

REMEDY = {
    'VerticalStorey': '階基準に登録されている階を入力',
    'HorizontalStorey': '階基準に登録されている階を入力',
    'Concrete': '物件概要３で設定したコンクリート強度を入力',
    'Material': '物件概要３で設定した鉄筋材種を入力',
    'Diameter': '6-51 の径を入力',
    'Number': '０以外の数字を右詰めで入力',
    'Formwork': '物件概要３で設定した型枠種別を入力',
}

# Codes written outside the tables: code -> (field, message, remedy); the field gives the cells.
EXTRA = {
    'X10050': ('リスト指示', 'リスト指示エラー', '空白または"L"を入力'),
    'X10090': ('ＳＷ指示', 'ＳＷ指示エラー', '空白または"S","W"を入力'),
    'X10300': ('踊り場ＳＷ指示', '踊り場ＳＷ指示エラー', '空白または"S","W"を入力'),
    'X20010': ('型枠種別', '型枠種別エラー', '物件概要３で設定した型枠種別または"0"を入力'),
    'X11070': ('記号', '記号なし', '記号を入力'),
    'X11080': ('階２', '階２エラー', '階１より上の階を入力'),
    'X11120': ('集計部位', '集計部位エラー', '階段と同じ垂直・水平の部位を入力'),
    'X11130': ('集計部位', '集計部位エラー', '礎版と同じ垂直・水平の部位は入力しない'),
    'X20730': ('通し筋下材種-通し筋下ピッチ', '通し筋下エラー', 'ＳＷ指示が"S"の場合は空白にする'),
    'X20740': ('短辺下材種１-長辺下ピッチ', '踊り場下端筋エラー', '踊り場ＳＷ指示が"S"の場合は空白にする'),
    'X20750': ('記号印刷', '記号印刷エラー', '空白または"1"を入力'),
    'X90030': ('接続指示', '接続指示エラー', '空白または"1","2"を入力'),
    'X90100': ('短辺接続指示', '短辺接続指示エラー', '空白または"1","2"を入力'),
    'X90120': ('長辺接続指示', '長辺接続指示エラー', '空白または"1","2"を入力'),
    'X90490': ('記号', '階段リストに記号なし', '階段リストにこの階で登録されている記号を入力'),
    'X90500': ('記号', '記号なし', '最初の行は記号を入力'),
    'X90510': ('階２', '階２エラー', '階１より上の階を入力'),
    'X90530': ('集計階', '集計階エラー', '階段拾いでは空白にする'),
    'X90540': ('ＩＤ', 'ＩＤエラー', '０以外の数字を右詰めで入力、記号のない行は空白にする'),
    'X90542': ('記号', '記号なし', '躯体区分を入力したら必ず入力'),
    'X90543': ('躯体区分', '躯体区分エラー', '物件概要３で設定した躯体区分を入力'),
}

# Two fields of which both or neither are given, a second diameter that must differ from the first,
# a field the shape or layout leaves blank, a field that needs a span or a bar (parapet take-off).
BOTH = '両方入力するか、両方空白にする'
for code, a, b, item in (('R10480', '縦筋外径１', '縦筋外ピッチ', '縦筋外'), ('R10490', '横筋１径', '横筋１本数', '横筋１'),
                         ('R10510', '上部１径', '上部１本数', '上部１'), ('R10520', '下部１径', '下部１本数', '下部１'),
                         ('R10530', 'アゴ縦筋径１', 'アゴ縦筋ピッチ', 'アゴ縦筋'), ('R10560', 'アゴ横筋１径', 'アゴ横筋１本数', 'アゴ横筋１'),
                         ('R10570', 'コーナー１径', 'コーナー１本数', 'コーナー１'), ('R20280', '縦筋内径１', '縦筋内ピッチ', '縦筋内'),
                         ('R20290', '横筋２径', '横筋２本数', '横筋２'), ('R20300', '上部２径', '上部２本数', '上部２'),
                         ('R20310', '下部２径', '下部２本数', '下部２'), ('R20320', 'アゴ横筋２径', 'アゴ横筋２本数', 'アゴ横筋２'),
                         ('R20330', 'コーナー２径', 'コーナー２本数', 'コーナー２')):
    EXTRA[code] = (a + '-' + b, item + 'エラー', '径と' + ('ピッチ' if b.endswith('ピッチ') else '本数') + 'を' + BOTH)
for code, first, second in (('R10600', '縦筋外径１', '縦筋外径２'), ('R10610', 'アゴ縦筋径１', 'アゴ縦筋径２'),
                            ('R20350', '縦筋内径１', '縦筋内径２'), ('R20360', '横筋１径', '横筋２径'), ('R20370', '上部１径', '上部２径'),
                            ('R20380', '下部１径', '下部２径'), ('R20390', 'アゴ横筋１径', 'アゴ横筋２径'),
                            ('R20400', 'コーナー１径', 'コーナー２径')):
    EXTRA[code] = (second, second + 'エラー', first + 'と異なる径を入力')
for code, field, needs in (('R90210', '記号', 'スパン長'), ('R90410', '通り名', 'スパン長'), ('R90220', '接続記号左', 'スパン長'),
                           ('R90230', '接続記号右', 'スパン長'), ('R90240', 'パラ個所', 'スパン長'),
                           ('R90250', 'コーナー個所', 'スパン長'), ('R90260', '止め型枠', 'スパン長'), ('R90300', '名称', '径１'),
                           ('R90310', '材種', '径１'), ('R90320', '鉄筋符号', '径１'), ('R90330', '鉄筋長さ', '径１'),
                           ('R90340', '定着長さ', '径１'), ('R90350', '継手長さ', '径１'), ('R90360', '継手箇所', '径１'),
                           ('R90370', '個所', '径１'), ('R90390', '継手箇所', '継手長さ')):
    EXTRA[code] = (needs, needs + 'なし', field + 'を入力したら必ず入力')
NUMBER = '０以外の数字を右詰めで入力'
for code, field in (('R90040', 'スパン長'), ('R90070', 'パラ個所'), ('R90090', '止め型枠'), ('R90130', '鉄筋長さ'),
                    ('R90170', '真数'), ('R90180', '個所'), ('R90451', '躯体区分')):
    EXTRA[code] = (field, field + 'エラー', NUMBER)
ANCHOR = '長さ、"S1"～"S4"、倍数＋"D"、または"  0"を入力'
EXTRA.update({
    'R10060': ('形状コード', '形状コードエラー', '空白または"A"～"E"を入力'),
    'R10110': ('ＳＷＴ', 'ＳＷＴエラー', '空白または"S","W","T"を入力'),
    'R10340': ('アゴ縦筋タイプ', 'アゴ縦筋タイプエラー', '空白または"1"～"3"を入力'),
    'R20030': ('縦筋指示', '縦筋指示エラー', '空白または"1"～"3"を入力'),
    'R20240': ('定着縦', '定着縦エラー', ANCHOR),
    'R20250': ('定着アゴ縦', '定着アゴ縦エラー', ANCHOR),
    'R10420': ('集計部位', '集計部位エラー', 'パラペットと同じ垂直・水平の部位を入力'),
    'R10710': ('集計部位', '集計部位エラー', '礎版と同じ垂直・水平の部位は入力しない'),
    'R20440': ('記号印刷', '記号印刷エラー', '空白または"1"を入力'),
    'R10430': ('記号-階１', '記号・階なし', '記号と階１を入力'),
    'R10540': ('アゴ縦筋タイプ-アゴ縦筋長さ', 'アゴ縦筋長さなし', 'アゴ縦筋径１を入力したらタイプか長さを入力'),
    'R10550': ('アゴ縦筋タイプ-アゴ縦筋長さ', 'アゴ縦筋長さエラー', 'タイプと長さはどちらか一方を入力'),
    'R10580': ('縦筋外径１', '縦筋外径１なし', '縦筋外径２を入力したら必ず入力'),
    'R10590': ('アゴ縦筋径１', 'アゴ縦筋径１なし', 'アゴ縦筋径２を入力したら必ず入力'),
    'R20340': ('縦筋内径１', '縦筋内径１なし', '縦筋内径２を入力したら必ず入力'),
    'R10630': ('ＳＷＴ-下部１本数', '壁筋エラー', '形状コード"D"の場合は壁の鉄筋を空白にする'),
    'R10640': ('アゴ縦筋材種１-アゴ横筋１本数', 'アゴ筋エラー', '形状コード"B"の場合はアゴの鉄筋を空白にする'),
    'R10650': ('コーナー１材種-コーナー１本数', 'コーナー筋エラー', '形状コード"D"の場合はコーナー筋を空白にする'),
    'R10660': ('厚', '厚なし', '形状コード"D"でアゴ縦筋タイプを入力したら必ず入力'),
    'R20410': ('縦筋内材種１-縦筋内ピッチ', '縦筋内エラー', 'ＳＷＴが"S","T"の場合は空白にする'),
    'R10670': ('アゴ縦筋径１', 'アゴ縦筋径１なし', '縦筋指示が"1"の場合は必ず入力'),
    'R10680': ('アゴ縦筋径１', 'アゴ縦筋径１エラー', '縦筋指示が"2","3"の場合は空白にする'),
    'R20420': ('アゴ高２', 'アゴ高２エラー', 'アゴ高１以上の高さを入力'),
    'R10690': ('高さ１', '高さ１エラー', 'アゴ高１以上の高さを入力'),
    'R10700': ('階２', '階２エラー', '階１より上の階を入力'),
    'R20430': ('縦筋指示', '縦筋指示エラー', '形状コードで使えない縦筋指示は入力しない'),
    'R90400': ('記号', '記号なし', '記号のない行は９９行までにする', 'R1'),
    'R90010': ('記号', 'パラペットリストに記号なし', 'パラペットリストにこの階で登録されている記号を入力'),
    'R90020': ('階１', '階１エラー', '階基準に登録されている階を入力'),
    'R90030': ('階２', '階２エラー', '階基準に登録されている階を入力'),
    'R90050': ('接続記号左', 'パラペットリストに接続記号左なし', 'パラペットリストに登録されている記号か"0"を入力'),
    'R90060': ('接続記号右', 'パラペットリストに接続記号右なし', 'パラペットリストに登録されている記号か"0"を入力'),
    'R90080': ('コーナー個所', 'コーナー個所エラー', NUMBER),
    'R90420': ('コーナー個所', 'コーナー個所エラー', '１または２を入力'),
    'R90100': ('材種', '材種エラー', '物件概要３で設定した鉄筋材種を入力'),
    'R90110': ('径１', '径１エラー', '6-51 の径を入力'),
    'R90120': ('鉄筋符号', '鉄筋符号エラー', '空白または"-"を入力'),
    'R90140': ('定着長さ', '定着長さエラー', ANCHOR),
    'R90150': ('継手長さ', '継手長さエラー', ANCHOR),
    'R90160': ('継手箇所', '継手箇所エラー', '数字を右詰めで入力（３桁目は小数第１位）'),
    'R90380': ('継手箇所', '継手箇所エラー', '0.5 単位で入力'),
    'R90430': ('集計階', '集計階エラー', '階基準に登録されている階を入力'),
    'R90190': ('記号-階１', '記号・階１エラー', '記号と階１は両方入力するか、両方空白にする'),
    'R90200': ('記号-階１', '記号・階１なし', '最初の行は記号と階１を入力'),
    'R90270': ('階２', '階２エラー', '階１より上の階を入力'),
    'R90280': ('径１-真数', '径１・真数エラー', '径１と真数は' + BOTH),
    'R90290': ('鉄筋長さ-継手長さ', '鉄筋長さなし', '径１を入力したら鉄筋長さ、定着長さ、継手長さのいずれかを入力'),
    'R90440': ('集計階', '集計階エラー', '一つの階の行（階１だけの行）にだけ入力'),
    'R90450': ('ＩＤ', 'ＩＤエラー', '０以外の数字を右詰めで入力、記号のない行は空白にする'),
    'R90452': ('記号', '記号なし', '躯体区分を入力したら必ず入力'),
    'R90453': ('躯体区分', '躯体区分エラー', '物件概要３で設定した躯体区分を入力'),
})


def line_of(code):
    if code[0] == 'R':
        return 'R9' if code.startswith('R9') else 'R2' if code.startswith('R2') else 'R1'
    if code.startswith('X9'):
        return 'X9'
    return 'X2' if code.startswith('X2') else 'X1'


def column(code, field, line=None):
    line = LINES[line or line_of(code)]
    first, _, last = field.partition('-')
    a, b = line[first][0], line[last or first][1]
    return str(a) if a == b else '%d-%d' % (a, b)


def rows_of(source):
    text = open(os.path.join(CHECKS, source), encoding='utf-8').read()
    out = {}
    # Value rules: a("field", P::Pattern, "CODE" ...), with an equal-diameter code after them.
    for m in re.finditer(r'\(\s*"([^"]+)",\s*P::(\w+),\s*"([XRZ]\d{5})"\)?(?:,\s*"([^"]+)",\s*"([XRZ]\d{5})")?', text):
        field, pattern, code, same, same_code = m.groups()
        if pattern in REMEDY:
            out[code] = (column(code, field), field + 'エラー', REMEDY[pattern], field)
        if same:
            out[same_code] = (column(same_code, field), field + 'エラー', same + 'と異なる径を入力', field)
    # Needs: {"trigger", {{"field", "CODE"}, ...}, ...}.
    for m in re.finditer(r'\{"([^"]+)",\s*\{((?:[^{}]|\{[^{}]*\})*)\}(?:,\s*\{((?:[^{}]|\{[^{}]*\})*)\})?\}', text):
        trigger = m.group(1)
        for group in (m.group(2), m.group(3) or ''):
            for field, code in re.findall(r'\{"([^"]+)",\s*"([XRZ]\d{5})"\}', group):
                out[code] = (column(code, field), field + 'なし', trigger + 'を入力したら必ず入力', field)
    written = set(re.findall(r'"([XRZ]\d{5})"', text))
    return out, written


def main():
    generated, written = {}, set()
    for source, _ in SOURCES:
        rows, codes = rows_of(source)
        generated.update(rows)
        written |= codes
    for code, (field, message, remedy, *line) in EXTRA.items():
        # A code over several fields is named by its message.
        item = re.sub('(エラー|なし)$', '', message) if '-' in field else field
        generated[code] = (column(code, field, *line), message, remedy, item)
    missing = sorted(written - set(generated))
    if missing:
        sys.exit('no definition for ' + ', '.join(missing))
    lines = open(SEED, encoding='utf-8').read().split('\n')
    have = {l.split('\t', 1)[0] for l in lines}
    new = ['%s\tE\t%s\t%s\t%s\t%s' % (c, *generated[c][:3], generated[c][3])
           for c in sorted(written) if c not in have]
    # Each new row after the last row of a lower code; the rows there keep their order.
    body = [l for l in lines if l]
    for row in new:
        code = row.split('\t', 1)[0]
        at = max(i for i, l in enumerate(body) if l[:1].isupper() and l.split('\t', 1)[0] < code and '\t' in l)
        body.insert(at + 1, row)
    open(SEED, 'w', encoding='utf-8').write('\n'.join(body) + '\n')
    print('%d definitions added' % len(new))


if __name__ == '__main__':
    main()
