#!/usr/bin/env python3
"""Writes the definitions of the stair check codes into seed/ＲＣエラーファイル/エラーＦ.tsv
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
}

# The check sources, each with the sheet line of a code by its first two characters.
SOURCES = [('stair_list_check.cpp', None), ('stair_takeoff_check.cpp', None)]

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


def line_of(code):
    if code.startswith('X9'):
        return 'X9'
    return 'X2' if code.startswith('X2') else 'X1'


def column(code, field):
    line = LINES[line_of(code)]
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
    for code, (field, message, remedy) in EXTRA.items():
        # A code over several fields is named by its message.
        item = message.removesuffix('エラー') if '-' in field else field
        generated[code] = (column(code, field), message, remedy, item)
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
