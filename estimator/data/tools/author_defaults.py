#!/usr/bin/env python3
"""Writes the seed tables whose contents are company-editable defaults (and the small fixed
name tables) under estimator/data/seed/. The TSV files are what the builder embeds; this
script only records how the larger grids were derived, so that a change of rule can be
made once and the grids written again:

    python3 estimator/data/tools/author_defaults.py

Sources of the defaults (public Japanese standards):
  - unit masses: JIS G 3112 (deformed bars: 0.785 x nominal area; round bars by size);
  - lap and anchorage lengths L1/L1h, L2/L2h, La/Lb: the public building-work standard
    (公共建築工事標準仕様書, 建築工事編, tables of chapter 5), with the higher
    strengths and SD490 from JASS 5;
  - 180-degree hooks: bend of inner diameter D (3d up to D16, 4d D19-D38, 5d for SD390 and
    D41/D51, SD490 5d up to D25 and 6d above) plus an extension of 4d, measured from the
    start of the bend: (pi/2)(D + d) + 4d, rounded half up to 0.01 m;
  - loss rate 4 % and joint counts of the quantity-surveying rules (公共建築数量積算基準).
Cells the standards leave open are filled from the nearest defined cell and listed in the
first comment line of the file, so that no rule computes a length of zero.
"""
import math
import os
import re
from decimal import Decimal, ROUND_HALF_UP

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.dirname(HERE)
SEED = os.path.join(DATA, 'seed')
SCHEMA = os.path.join(DATA, 'schema')

CODES = [str(i) for i in range(1, 10)] + [chr(c) for c in range(ord('A'), ord('Z') + 1)]
DIAMETERS = [6, 9, 10, 13, 16, 19, 22, 25, 28, 29, 32, 35, 38, 41, 51]
STANDARDS = range(5)

DEFAULTS_MARK = '# defaults: '


def fmt(v):
    if v is None:
        return '\\N'
    if isinstance(v, Decimal):
        return str(v)
    if isinstance(v, float):
        return ('%.4f' % v).rstrip('0').rstrip('.') if v != int(v) else '%d' % int(v)
    s = str(v)
    return s.replace('\\', '\\\\').replace('\t', '\\t').replace('\n', '\\n')


def write(master, table, header, rows, comments):
    folder = os.path.join(SEED, master)
    os.makedirs(folder, exist_ok=True)
    lines = list(comments) + ['\t'.join(header)]
    for r in rows:
        assert len(r) == len(header), (table, r)
        lines.append('\t'.join(fmt(v) for v in r))
    with open(os.path.join(folder, table + '.tsv'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')


def m2(x):
    return Decimal(x).quantize(Decimal('0.01'), rounding=ROUND_HALF_UP)


# ---- materials and strengths -------------------------------------------------------------

GRADES = {'1': 'SR235', '2': 'SR295', '3': 'SD295', '4': 'SD345', '5': 'SD390', '6': 'SD490'}
PLAIN = {'1', '2'}


def grade_of(code):
    """The grade whose rules a material slot follows: unnamed slots follow SD345."""
    return GRADES.get(code, 'SD345')


FC = [18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51, 54, 57, 60]
STRENGTH = {CODES[i]: fc for i, fc in enumerate(FC)}


def fc_of(code):
    """Unnamed strength slots follow Fc18, the longest lengths."""
    return STRENGTH.get(code, 18)


# ---- calculation-sheet bar names ------------------------------------------------------------
# Items of each element code in the order the calculations number them. A tuple (name, old
# short code) is a name the system itself fixes; a plain text is authored in the same style.
# Item n is looked up by its number, so every code runs from 1 without gaps.

FIXED = 'fixed'
BAR_ITEMS = {
    1: ['ﾍﾞｰｽ短辺筋', 'ﾍﾞｰｽ長辺筋', 'ﾍﾞｰｽ斜筋', 'ﾊｶﾏ短辺筋', 'ﾊｶﾏ長辺筋', 'ﾊｶﾏ短辺補強筋', 'ﾊｶﾏ長辺補強筋',
        '地中梁上端筋', '他筋１', '地中梁腹筋', '他筋２', '連続巾止筋１', '巾止筋１', '巾止筋２', '連続巾止筋２',
        ('ｺｰﾅｰ補強筋', 'RB')],
    6: ['主筋', '柱脚補強筋', '柱頭補強筋', ('ﾌｰﾌﾟ筋', ''), '角ｽﾊﾟｲﾗﾙ筋', '丸ｽﾊﾟｲﾗﾙ筋', '仕口ﾌｰﾌﾟ筋',
        'ﾀﾞｲﾔﾌｰﾌﾟ筋', 'Sｻﾌﾞﾌｰﾌﾟ筋', ('ﾌｰﾌﾟ中子筋', ''), 'かんざし筋', '主筋P', ('柱脚補強筋P', ''),
        ('柱頭補強筋P', ''), ('拘束筋', 'RB')],
    7: ['上端主筋', '下端主筋', '外端上端ﾄｯﾌﾟ', '外端下端ﾄｯﾌﾟ', '内端上端ﾄｯﾌﾟ', '内端下端ﾄｯﾌﾟ', '中央上端ﾄｯﾌﾟ',
        '中央下端ﾄｯﾌﾟ', '片持上端主筋', '片持下端主筋', '片持上端ﾄｯﾌﾟ', '片持下端ﾄｯﾌﾟ', '腹筋', 'ｽﾀｰﾗｯﾌﾟ', '吊上げ筋',
        '基礎接続補強筋', '巾止筋', '二段受筋', 'ﾊﾝﾁ筋', '三段受筋',
        ('上端主筋P', ''), ('下端主筋P', ''), ('外端上筋ﾄｯﾌﾟP', ''), ('外端下端ﾄｯﾌﾟP', ''), ('内端上端ﾄｯﾌﾟP', ''),
        ('内端下端ﾄｯﾌﾟP', ''), ('中央上端ﾄｯﾌﾟP', ''), ('中央下端ﾄｯﾌﾟP', ''),
        '片持上端主筋P', '片持下端主筋P', '片持上端ﾄｯﾌﾟP', '片持下端ﾄｯﾌﾟP',
        'ｽﾘｰﾌﾞ斜筋', 'ｽﾘｰﾌﾞ縦筋', 'ｽﾘｰﾌﾞ横筋', 'ｽﾘｰﾌﾞ上縦筋', 'ｽﾘｰﾌﾞ下縦筋', 'ｽﾘｰﾌﾞ他筋'],
    10: ['縦筋', '縦筋外', '縦筋内', '横筋', '横筋外', '横筋内', '上下端筋', 'ｺｰﾅｰ縦筋', '横補強筋',
         'ｽﾘｯﾄ下ﾂﾅｷﾞ筋', 'ｽﾘｯﾄ横ﾂﾅｷﾞ筋', '巾止筋', '開口縦補強筋', '開口横補強筋', '開口斜補強筋', '横補正筋',
         'かんざし筋', '縦補正筋', 'ｽﾘｯﾄ縦筋', 'ｽﾘｯﾄ横筋',
         ('縦ｷｬｯﾌﾟ筋', 'RB'), ('横ｷｬｯﾌﾟ筋', 'RB'), ('開口縦ｷｬｯﾌﾟ筋', 'RB'), ('開口横ｷｬｯﾌﾟ筋', 'RB'),
         ('床接続補強筋', 'RB')],
    11: ['上端通し筋', '下端通し筋', 'ｲﾅｽﾞﾏ筋', '上端段筋', '下端段筋', '段縦補強筋', '段斜補強筋', '端部補強筋',
         '踊場短辺上端筋', '踊場長辺上端筋', '踊場短辺下端筋', '踊場長辺下端筋'],
    12: ['雑資料鉄筋'],
    14: [('縦主筋', 'VB'), ('縦主筋外', 'OVB'), ('縦主筋内', 'IVB'), ('横主筋', 'CB'), ('横補強筋', 'CRB'),
         ('横補強筋', 'CRB'), ('ｱｺﾞ部縦筋', 'VB'), ('ｱｺﾞ部横筋', 'CB'), ('縦補強筋', 'VRB')],
}


def slab_items():
    """Element 9: main bars 1 to 16 by face and direction (odd short side, even long side),
    haunch, cantilever, support and area bars, then the void-slab bars 27 to 63 and the
    haunch diagonal and tie bars 65 to 68 that the system names."""
    items = ['短辺上端筋', '長辺上端筋', '短辺下端筋', '長辺下端筋', '短辺ﾍﾞﾝﾄ筋', '長辺ﾍﾞﾝﾄ筋',
             '短辺端上ﾄｯﾌﾟ筋', '長辺端上ﾄｯﾌﾟ筋', '短辺中上ﾄｯﾌﾟ筋', '長辺中上ﾄｯﾌﾟ筋', '短辺端下ﾄｯﾌﾟ筋', '長辺端下ﾄｯﾌﾟ筋',
             '短辺中下ﾄｯﾌﾟ筋', '長辺中下ﾄｯﾌﾟ筋', '短辺柱列筋', '長辺柱列筋', '短辺ﾊﾝﾁ筋', '長辺ﾊﾝﾁ筋', '短辺ﾊﾝﾁ副筋',
             '長辺ﾊﾝﾁ副筋', '巾止筋', '片持補強筋', '短辺受筋', '長辺受筋', '床資料鉄筋', '開口補強筋',
             ('補強筋', '')]
    groups = ['短辺上端部主筋', '短辺上中央主筋', '短辺上端部主筋', '短辺下端部主筋', '短辺下中央主筋', '短辺下端部主筋',
              '長辺上端部主筋', '長辺上中央主筋', '長辺上端部主筋', '長辺下端部主筋', '長辺下中央主筋', '長辺下端部主筋']
    items += [(g, '') for g in groups]  # 28 to 39
    ends = ['短辺端上ﾄｯﾌﾟ筋', '短辺中上ﾄｯﾌﾟ筋', '短辺端上ﾄｯﾌﾟ筋', '短辺端下ﾄｯﾌﾟ筋', '短辺中下ﾄｯﾌﾟ筋', '短辺端下ﾄｯﾌﾟ筋',
            '長辺端上ﾄｯﾌﾟ筋', '長辺中上ﾄｯﾌﾟ筋', '長辺端上ﾄｯﾌﾟ筋', '長辺端下ﾄｯﾌﾟ筋', '長辺中下ﾄｯﾌﾟ筋', '長辺端下ﾄｯﾌﾟ筋']
    items += [(e, '') for e in ends[:6] * 2 + ends[6:] * 2]  # 40 to 63
    items += ['巾止筋', ('短辺ﾊﾝﾁ斜筋', 'SHB'), ('長辺ﾊﾝﾁ斜筋', 'LHB'), ('短辺ﾊﾝﾁﾂﾅｷﾞ筋', 'SHB'),
              ('長辺ﾊﾝﾁﾂﾅｷﾞ筋', 'LHB')]
    return items


BAR_ITEMS[9] = slab_items()
AUTHORED = {e: [i + 1 for i, v in enumerate(items) if isinstance(v, str)] for e, items in BAR_ITEMS.items()}


def spans(numbers):
    out = []
    for n in numbers:
        if out and out[-1][1] == n - 1:
            out[-1][1] = n
        else:
            out.append([n, n])
    return ', '.join('%d' % a if a == b else '%d-%d' % (a, b) for a, b in out) or 'none'


def bar_names():
    rows = []
    for e in sorted(BAR_ITEMS):
        for i, v in enumerate(BAR_ITEMS[e]):
            name, old = (v, '') if isinstance(v, str) else v
            assert len(name.encode('cp932')) <= 14, name
            rows.append([e, i + 1, name, name, old])
    return rows


# ---- names master ------------------------------------------------------------------------

def names_master():
    m = 'ＲＣ名称マスター'
    rows = []
    for c in CODES:
        g = GRADES.get(c, '')
        rows.append([c, g, g, 0 if c in PLAIN else 1])
    write(m, '鉄筋名称', ['材種コード', '標準名称', '変更名称', '鉄筋区分'], rows,
          [DEFAULTS_MARK + 'bar grades of JIS G 3112 (round SR235, SR295; deformed SD295 to SD490);'
           ' slots 7 to Z are free for the company (deformed).'])
    rows = []
    for c in CODES:
        n = 'Fc%d' % STRENGTH[c] if c in STRENGTH else ''
        rows.append([c, n, n, n, 0])
    write(m, 'コンクリート名称', ['コンクリート強度', '標準名称', '変更名称', 'ＭＲ名称', '軽量'], rows,
          [DEFAULTS_MARK + 'design strengths Fc18 to Fc60 in steps of 3 N/mm2; slots G to Z free.'])
    forms = ['普通型枠', '打放し型枠Ａ種', '打放し型枠Ｂ種', '打放し型枠Ｃ種', '曲面型枠', '円形型枠']
    rows = [[c, forms[i] if i < len(forms) else '', forms[i] if i < len(forms) else ''] for i, c in enumerate(CODES)]
    write(m, '型枠名称', ['型枠種別', '標準名称', '変更名称'], rows,
          [DEFAULTS_MARK + 'formwork kinds of the quantity-surveying rules; slots 7 to Z free.'])
    wires = ['φ4-100×100', 'φ5-150×150', 'φ6-150×150'] * 2
    write(m, 'ワイヤー名称', ['ワイヤーコード', '標準名称', '変更名称'],
          [[i + 1, w, w] for i, w in enumerate(wires)],
          [DEFAULTS_MARK + 'welded wire meshes; 1 to 3 for walls, 4 to 6 for floors.'])
    welds = ['片面フレア溶接', '両面フレア溶接', '突合せ溶接', 'その他溶接']
    write(m, '溶接名称', ['溶接コード', '標準名称', '変更名称'],
          [[chr(ord('A') + i), w, w] for i, w in enumerate(welds)],
          [DEFAULTS_MARK + 'weld kinds of welded hoops and stirrups.'])
    std = ['公共建築R7 S2=L2', '公共建築R7 S2=L1', '基準２', '基準３', '基準４']
    write(m, '計算基準名称', ['コード', '名称'], [[i, n] for i, n in enumerate(std)],
          [DEFAULTS_MARK + 'standard 0 takes the general anchorage S2 as L2, standard 1 as L1;'
           ' 2 to 4 start as copies of standard 0.'])
    write(m, '躯体区分名称', ['躯体区分コード', '名称'],
          [[i, '躯体' if i == 1 else ''] for i in range(1, 100)],
          [DEFAULTS_MARK + 'structure divisions 1 to 99; only the first is named.'])
    countries = ['ＱＡＴＡＲ', 'ＭＡＬＡＹＳＩＡ', 'ＡＭＥＲＩＣＡ', '未設定１', '未設定２']
    write(m, '国名称', ['国コード', '国名称'], [[i, n] for i, n in enumerate(countries)],
          ['# countries of the international masters (codes 0 to 4).'])
    write(m, '外構名称', ['外構コード', '名称'], [[79 + n, '外構%02d' % n] for n in range(1, 21)],
          ['# names of the exterior-works element codes 80 to 99.'])
    elements = [
        ('F', '基礎', '基　　礎', 0), ('FS', '礎版', '礎　　版', 1), ('FG', '基礎大梁', '基礎大梁', 1),
        ('FB', '基礎小梁', '基礎小梁', 1), ('BW', '地下壁', '地 下 壁', 0), ('C', '柱', '　 柱', 0),
        ('G', '大梁', '大　　梁', 1), ('B', '小梁', '小　　梁', 1), ('S', 'スラブ', 'ス ラ ブ', 1),
        ('W', '壁', '　 壁', 0), ('K', '階段', '階　　段', 0), ('Z', '雑Ａ', '　雑Ａ', 0),
        ('D', '土間', '土　　間', 1), ('P', 'ﾊﾟﾗﾍﾟｯﾄ', 'ﾊﾟﾗﾍﾟｯﾄ ', 0), ('ZZ', '雑Ｂ', '　雑Ｂ', 0)]
    write(m, '部位名称', ['部位コード', '部位文字', '標準名称', '変更名称', 'SEQ', '垂直水平指示'],
          [[i + 1, e[0], e[1], e[2], i + 1, e[3]] for i, e in enumerate(elements)],
          [DEFAULTS_MARK + 'the element letters (F FS FG FB BW C G B S W K Z D P ZZ) follow the element'
           ' codes; names, print order and vertical/horizontal flags are the built-in ones.'])
    write(m, '計算書鉄筋名称', ['部位コード', '番号', '標準名称', '変更名称', '旧名称'], bar_names(),
          [DEFAULTS_MARK + 'items 1 to n of every element code without gaps, as the calculations print them;'
           ' names the system fixes are kept (with their older short codes), the others are authored'
           ' in their style: ' + '; '.join('%d: %s' % (e, spans(a)) for e, a in sorted(AUTHORED.items()))
           + '. The company may rename any of them.'])
    write(m, '計算書鉄筋名称２', ['コード', '半角名称', '名称'], [[i, '', ''] for i in range(1, 100)],
          [DEFAULTS_MARK + 'no short bar codes are defined; the 99 rows are there to be filled.'])


# ---- unit masses, hooks, loss rates --------------------------------------------------------

DEFORMED_MASS = {6: '0.249', 10: '0.560', 13: '0.995', 16: '1.56', 19: '2.25', 22: '3.04', 25: '3.98',
                 29: '5.04', 32: '6.23', 35: '7.51', 38: '8.95', 41: '10.5', 51: '15.9'}
ROUND_MASS = {6: '0.222', 9: '0.499', 10: '0.617', 13: '1.04', 16: '1.58', 19: '2.23', 22: '2.98',
              25: '3.85', 28: '4.83', 32: '6.31'}


def mass(code, d):
    table = ROUND_MASS if code in PLAIN else DEFORMED_MASS
    return Decimal(table.get(d, '0.00'))


def hook_inner(grade, d):
    if grade == 'SD490':
        return 5 if d <= 25 else 6
    if d <= 16:
        return 3
    if d >= 41:
        return 5
    return 5 if grade == 'SD390' else 4


def hook(code, d):
    if mass(code, d) == 0:
        return Decimal('0.00')
    k = hook_inner(grade_of(code), d)
    return m2(Decimal(repr(d / 1000.0 * (math.pi / 2 * (k + 1) + 4))))


def weights_hooks_loss():
    rows = [[s, c, d, mass(c, d)] for s in STANDARDS for c in CODES for d in DIAMETERS]
    write('ＲＣ単重マスター', '単重', ['計算基準', '材種コード', '径', '重量'], rows,
          [DEFAULTS_MARK + 'kg/m of JIS G 3112: round bars for materials 1 and 2, deformed bars for the'
           ' others; 0.00 where the size does not exist. The same for every calculation standard.'])
    rows = [[s, c, d, hook(c, d)] for s in STANDARDS for c in CODES for d in DIAMETERS]
    write('ＲＣフックマスター', '１８０', ['計算基準', '材種コード', '径', 'フック長さ'], rows,
          [DEFAULTS_MARK + 'm added by one 180-degree hook: (pi/2)(D+d)+4d rounded to 0.01 m, inner diameter'
           ' D 3d to D16, 4d D19-D38 (5d for SD390 and for D41/D51, which no table fixes), SD490 5d to D25'
           ' and 6d above; 0.00 where the size does not exist.'])
    rows = [[c, d, Decimal('4.00')] for c in CODES for d in DIAMETERS]
    write('ＲＣロス率マスター', 'ロス率', ['材種コード', '径', 'ロス率'], rows,
          [DEFAULTS_MARK + 'loss allowance 4 % of the design quantity for every bar.'])


# ---- anchorage -------------------------------------------------------------------------------

BANDS = [(18, 18), (21, 21), (24, 27), (30, 36), (39, 45), (48, 60)]
L1 = {'SD295': [(45, 35), (40, 30), (35, 25), (35, 25), (30, 20), (30, 20)],
      'SD345': [(50, 35), (45, 30), (40, 30), (35, 25), (35, 25), (30, 20)],
      'SD390': [None, (50, 35), (45, 35), (40, 30), (40, 30), (35, 25)],
      'SD490': [None, None, (55, 40), (50, 35), (45, 35), (40, 30)]}
L2 = {'SD295': [(40, 30), (35, 25), (30, 20), (30, 20), (25, 15), (25, 15)],
      'SD345': [(40, 30), (35, 25), (35, 25), (30, 20), (30, 20), (25, 15)],
      'SD390': [None, (40, 30), (40, 30), (35, 25), (35, 25), (30, 20)],
      'SD490': [None, None, (45, 35), (40, 30), (40, 30), (35, 25)]}
LALB = {'SD295': [(20, 15), (15, 15), (15, 15), (15, 15), None, None],
        'SD345': [(20, 20), (20, 20), (20, 15), (15, 15), None, None],
        'SD390': [None, (20, 20), (20, 20), (20, 15), None, None],
        'SD490': [None] * 6}


def band_of(fc):
    for i, (lo, hi) in enumerate(BANDS):
        if lo <= fc <= hi:
            return i
    raise ValueError(fc)


def cell(table, grade, band):
    """The table's value, or for a combination the table leaves open the nearest defined cell
    of the same grade: the next lower strength band, else the lowest band given."""
    row = table[grade]
    if row[band] is not None:
        return row[band]
    defined = [i for i, v in enumerate(row) if v is not None]
    lower = [i for i in defined if i < band]
    return row[max(lower)] if lower else row[min(defined)]


def anchorage():
    rows = []
    for s in STANDARDS:
        for sc in CODES:
            band = band_of(fc_of(sc))
            for mc in CODES:
                g = grade_of(mc)
                if mc in PLAIN:
                    g = 'SD295'
                l1 = cell(L1, g, band)
                l2 = cell(L2, g, band)
                lg = 'SD390' if g == 'SD490' else g
                lalb = cell(LALB, lg, band)
                s2 = l1 if s == 1 else l2
                rows.append([s, sc, mc,
                             2, l1[0], Decimal('0.00'), 0, Decimal('0.00'),
                             2, s2[0], Decimal('0.00'), 0, Decimal('0.00'),
                             2, 20, Decimal('0.00'), 0, Decimal('0.00'),
                             4, 10, Decimal('0.15'), 10, Decimal('0.15'),
                             l1[1], l2[1], 10, lalb[0], lalb[1]])
    header = ['計算基準', 'コンクリート強度', '材種コード']
    for n in '１２３４':
        header += ['Ｓ%sタイプ' % n, 'Ｓ%s径倍' % n, 'Ｓ%s長さ' % n, 'Ｓ%sかつ径倍' % n, 'Ｓ%sかつ長さ' % n]
    header += ['L1h径倍', 'L2h径倍', 'L3h径倍', 'La径倍', 'Lb径倍']
    write('ＲＣ定着マスター', '定着', header, rows,
          [DEFAULTS_MARK + 'Ｓ１ lap L1, Ｓ２ general anchorage L2 (standard 1: L1), Ｓ３ 20d, Ｓ４ 10d and 0.15 m,'
           ' L1h/L2h the hooked lengths, L3h 10d, La/Lb the projected lengths, as multiples of d by grade and Fc.',
           '# Filled from the nearest defined cell (the public tables leave them open): SD390 at Fc18 and SD490'
           ' at Fc18/21 (from the lowest strength given), round bars SR235/SR295 (as SD295), unnamed'
           ' materials (as SD345), unnamed strengths (as Fc18), La/Lb above Fc36 (as Fc30-36) and of SD490'
           ' (as SD390).'])


# ---- standard values ---------------------------------------------------------------------

def standard_values():
    rows = []
    for sc in CODES:
        for d in DIAMETERS:
            rows.append([sc, d, '3' if d <= 16 else '4' if d <= 28 else '5'])
    write('ＲＣ基準値マスター', '物件概要５', ['コンクリート強度', '径', '材種コード'], rows,
          [DEFAULTS_MARK + 'standard bar material by diameter: 3 (SD295) up to D16, 4 (SD345) D19 to D28,'
           ' 5 (SD390) from D29, for every strength.'])
    write('ＲＣ基準値マスター', '床フカシ基準',
          ['キー', 'コンクリート強度タイプ', 'コンクリート強度', '主筋鉄筋名称', '主筋固定径', '主筋定着長さ', '主筋定着長さ２',
           '主筋継手長さ', '主筋真数中間部本数', '主筋真数端部本数', '補強筋鉄筋名称', '補強筋径タイプ', '補強筋固定径', '補強筋タイプ',
           '補強筋長さ', '補強筋長さ２', '補強筋外周タイプ', '補強筋床厚タイプ', '補強筋定着長さ', '補強筋定着長さ２', '補強筋真数タイプ',
           '補強筋真数固定ピッチ'],
          [[1, 0, '', 'RB', '13', '2S2', '0', 'S1', '2', '1', 'ST', 0, '13', 0, '35', '0', 1, 0, '2S2', '0', 0, '200']],
          ['# the floor build-out standard the system starts from; the company may change it.'])
    write('ＲＣ基準値マスター', '柱フカシ基準',
          ['キー', '主筋鉄筋名称', '主筋径タイプ', '主筋固定径', '主筋定着', '主筋継手フラグ', '主筋真数タイプ', '主筋真数固定本数',
           '主筋真数柱巾', '主筋真数小本数', '主筋真数大本数', '主筋真数ピッチ', 'ＨＰ名称', 'ＨＰ径タイプ', 'ＨＰ固定径', 'ＨＰ長さタイプ',
           'ＨＰ定着', 'ＨＰ継手フラグ', 'ＨＰ真数タイプ', 'ＨＰ真数ピッチ', '最小フカシ厚', '主筋径増打厚', '主筋径増打小', '主筋径増打大',
           '最小フカシ厚２', '主筋継手長さ'],
          [[1, 'RB ', 0, '13', '  S2', 1, 1, ' 2', ' 150', '13', '16', '200', 'HP ', 0, '10', 0,
            '    ', 0, 0, '100', '  50', ' 150', '13', '16', ' 100', '  S1']],
          [DEFAULTS_MARK + 'column build-out bars: main bars as the column (D13/D16 by thickness 150 mm) at'
           ' 200 mm, hoops as the column, from 50 mm of thickening.'])
    write('ＲＣ基準値マスター', '壁フカシ基準',
          ['キー', '縦筋鉄筋名称', '縦筋固定径', '縦筋定着', '縦筋継手フラグ', '縦筋真数ピッチ', '横筋鉄筋名称', '横筋固定径', '横筋定着',
           '横筋継手フラグ', '横筋真数ピッチ', '最小フカシ厚', '縦筋継手長さ', '横筋継手長さ'],
          [[1, 'VB ', '10', '  S2', 0, '200', 'HB ', '10', '  S2', 0, '200', '  50', '  S1', '  S1']],
          [DEFAULTS_MARK + 'wall build-out bars D10 at 200 mm both ways, from 50 mm of thickening.'])
    header = ['キー', '主筋名称', '主筋径タイプ', '主筋固定径', '主筋定着', '主筋継手フラグ', '主筋継手径', '主筋真数タイプ',
              '主筋真数固定本数', '主筋真数梁巾', '主筋真数小本数', '主筋真数大本数', '主筋真数ピッチ', 'ＳＴ名称', 'ＳＴ径タイプ',
              'ＳＴ固定径', 'ＳＴ長さタイプ', 'ＳＴ定着', 'ＳＴ継手フラグ', 'ＳＴ継手径', 'ＳＴ真数タイプ', 'ＳＴ真数ピッチ', '腹筋名称',
              '腹筋径タイプ', '腹筋固定径', '腹筋定着', '腹筋継手', '腹筋継手フラグ', '腹筋継手径', '腹筋真数タイプ', '腹筋真数固定本数',
              '腹筋真数ピッチ', '最小フカシ厚', '主筋継手長さ', 'ＳＴ継手長さ', '腹筋継手長さ', 'ＳＴ長さ１', 'ＳＴ長さ２']
    pointer = [0, '1'] + [None] * (len(header) - 2)
    setting = [1, 'RB', 0, '13', '  S2', 1, '19', 1, ' 2', '  400', ' 2', ' 3', '200', 'ST', 0, '10', 0, '    ',
               0, '19', 0, '200', 'WB', 0, '10', '    ', '    ', 0, '', 0, ' 0', '300', '  50', '  S1', '    ',
               '    ', '', '']
    write('ＲＣ基準値マスター', '梁フカシ基準', header, [pointer, setting],
          [DEFAULTS_MARK + 'beam build-out setting 1 (the default, row 0 points to it): main bars as the beam,'
           ' 2 below 400 mm of width and 3 above, stirrups and web bars as the beam.'])


# ---- standards tables ---------------------------------------------------------------------

def fragment_columns(table):
    cols = []
    with open(os.path.join(SCHEMA, 'standards', table + '.sql'), encoding='utf-8') as f:
        for line in f:
            line = line.split('--', 1)[0].strip().rstrip(',')
            if not line:
                continue
            name, decl = line.split(' ', 1)
            cols.append((name, decl.split(' ')[0]))
    return cols


def fold(s):
    return ''.join(chr(ord(c) - 0xFEE0) if 0xFF01 <= ord(c) <= 0xFF5E else c for c in s)


CHOSEN = {
    # joint counts of the quantity-surveying rules: columns 1 per storey, foundation columns one
    # joint from 3.0 m; continuous beams 0.5 below 5 m, 1 to 10 m, 2 from 10 m; slabs 0.5 per 4.5 m.
    '柱基準': {'継手個所1': 1.0, '継手階高': 99.9, '継手個所2': 0.0, '基礎柱継手': 3.0, '主筋タイプ': 1, 'ガス圧径': '19',
             '柱頭柱脚タイプ': 1, 'フープ一般タイプ': 'A', 'フープ一般径': '10', 'フープ一般ピッチ': '100', 'フープ一般溶接': ' ',
             'フープ仕口タイプ': 'A', 'フープ仕口径': '10', 'フープ仕口ピッチ': '150', 'フープ仕口溶接': ' ', 'ダイヤタイプ': 'X',
             'ダイヤ径': '10', 'ダイヤピッチ': '100', 'Sサブタイプ': ' ', 'Sサブ径': ' ', 'Sサブピッチ': ' ',
             'スパイラル継手タイプ': 2, 'スパイラル重量': 50, 'スパイラル継手': 40, 'スパイラル継手2': 40,
             '最上階フックタイプ': 2, '最下階継手計測': 1, '最下階柱脚タイプ': 1, '最下階柱脚1': 2, '最下階柱脚2': 3,
             '最下階柱脚3': 0, '最下階柱脚4': 0.0, '中間階定着タイプ': 1, '中間階定着長さ': 0.0, 'フープ補強タイプ': 0,
             'ガス機械径1': 6, 'ガス機械径2': 16, 'ガス機械径3': 19, 'ガス機械径4': 32, 'ガス機械径5': 35, 'ガス機械径6': 51,
             'ガス機械タイプ12': 0, 'ガス機械タイプ34': 1, 'ガス機械タイプ56': 2, 'プレ柱最上係数1': 12, 'プレ柱最上係数2': 3,
             'プレ柱最上係数3': 4, 'かんざし計算タイプ': 0, 'かんざし材種': '4', 'かんざし径': 13, 'かんざしピッチ': 100,
             'かんざし定着': '40D', 'プレ柱中間係数1': 20, '柱絞筋本数': 2, '柱絞筋径タイプ': 0, '柱絞筋径': 13,
             '最下階一般定着': 'S2'},
    '基礎基準': {'ベースフックタイプ': 2, 'ベースフック立上り': 2, 'ハカマ補強タイプ': 1, '勾配1': 3, '勾配2': 10,
              'コーナー定着1': 'S2', 'コーナー定着2': '0'},
    '梁基準': {'径小': 13, '鉄筋小': 6.0, '径大': 16, '鉄筋大': 7.0, '主筋タイプ': 1, 'ガス圧径': '19', '最上定着終タイプ': 1,
             '最上定着水タイプ': 1, '連続端部外1': 1, '連続端部外2': 4, '連続端部中1': 1, '連続端部中2': 2, '連続端部内1': 1,
             '連続端部内2': 4, '単独端部1': 1.0, '単独端部2': 4.0, '単独中央1': 1.0, '単独中央2': 2.0, 'ハンチタイプ': 1,
             '吊上げタイプ': 1, '二受般タイプ': 2, '二受地タイプ': 2, '二段受本数': 2, 'スパイラル継手タイプ': 2,
             'スパイラル重量': 50, 'スパイラル継手': 40, 'スパイラル継手2': 40, '柱巾G': 1, '柱巾FG': 1, '柱巾底差': 1,
             '大梁階倍タイプ': 1, 'エンド筋適用タイプ': 1, 'スターラップ割付範囲': 50, '最上階水平定着タイプ': 0},
    '梁基準２': {'腹筋継手連続タイプ': 0, '縦補強1判断基準S': '0.00', '縦補強1判断基準E': '9.99', '縦補強1鉄筋材種': '4',
              '縦補強1鉄筋径': '13', '縦補強1本数': '3', '縦補強2判断基準S': '0.00', '縦補強2判断基準E': '9.99',
              '縦補強2鉄筋材種': '4', '縦補強2鉄筋径': '13', '縦補強2ピッチ': '200', '横補強判断基準S': '0.00',
              '横補強判断基準E': '9.99', '横補強鉄筋材種': '4', '横補強鉄筋径': '13', '横補強ピッチ': '200',
              '縦補強2STPフラグ': 0, '横補強STPフラグ': 0, '縦補強1定着1': 'S2', '縦補強1定着2': '150',
              '縦補強2定着1': 'S2', '縦補強2定着2': '0', '横補強定着1': 'S2', '横補強定着2': '0', '縦補強1ピッチ': 0},
    '床基準': {'継手箇所1': 0.5, '継手床長': 4.5, '継手箇所2': 0.5, '径小': 13, '鉄筋小': 6.0, '径大': 16, '鉄筋大': 7.0,
             '巾止タイプ': 1, '巾止材種': '4', '巾止径': '13', '巾止ピッチ': '100', '巾止厚': '200', '受筋計算': 0,
             '受筋材種コード': '4', '受筋径': 13, '礎版受筋計算': 0, '礎版受筋材種コード': '4', '礎版受筋径': 13,
             '礎版継手箇所1': 0.5, '礎版継手床長': 4.5, '礎版継手箇所2': 0.5, '受筋定着タイプ': 1,
             'スハンチクロス筋定着': 'S2', '片持トップ筋上端範囲1': 2, '片持トップ筋上端範囲2': 3, '片持トップ筋上端余長1': 15,
             '片持トップ筋上端余長2': '0', '片持トップ筋下端範囲1': 1, '片持トップ筋下端範囲2': 2, '片持トップ筋下端余長1': 15,
             '片持トップ筋下端余長2': '0'},
    '壁基準': {'継手箇所1': 1.0, '縦主筋計算タイプ': 0, '普通開口縦タイプ': 0, '普通開口横タイプ': 0, '耐力開口縦タイプ': 0,
             '耐力開口横タイプ': 0, '開口補強縦径': '13', '開口補強縦本数': '2', '開口補強横径': '13', '開口補強横本数': '2',
             '開口補強斜径': '13', '開口補強斜本数': '2', 'コ補強上下径': '13', 'コ補強上下本数': '2', 'コ補強縦径': '13',
             'コ補強縦本数': '2', '巾止径': '10', '巾止ピッチ': '100', '本数割付タイプ': 0, '本数算出タイプ': 0,
             '開口部型枠計測': 0, 'CRB1タイプ': 3, 'CRB1材種コード': '4', 'CRB1径': 13, 'CRB1本数': 0, 'CRB1W': 2,
             'CRB1S': 1, 'CRB1T': 1, 'CRB2タイプ': 3, 'CRB2材種コード': '4', 'CRB2径': 13, 'CRB2本数': 0, 'CRB2W': 2,
             'CRB2S': 1, 'CRB2T': 1, '小口型枠計測': 0, '床補強長さ1': '0', '床補強長さ2': 0.0, '床補強材種コード': '3',
             '床補強径': 10, '床補強ピッチ': 100},
    '階段基準': {'上蓋型枠タイプ': 0, '二イナ定着数': 1, '片イナ定着数': 1},
    '雑基準': {'コーナー補正本数0': 1, 'コーナー補正本数1': 0, 'コーナー補正本数2': -1},
    'ボイド基準': {},
}
JOINT_RULES = {'継手箇所1': 0.5, '継手梁長': 5.0, '継手箇所2': 0.5, '継手梁長タイプ': 0,
               '継手梁長2': 10.0, '継手箇所3': 2.0}


def group_default(name, suffix, table):
    """Anchorage groups take the general anchorage S2, joint groups the lap S1, extra lengths
    15d; bottom bars of small beams S3 and of slabs S4; positions a fixed 0.50 m."""
    stem = name[: -len(suffix)]
    if '余長' in stem:
        return {'タイプ': 2, '記号': ' ', '径倍': 15, '長さ': 0.0}[suffix]
    if '位置' in stem:
        return {'タイプ': 3, '記号': ' ', '径倍': 0, '長さ': 0.5}[suffix]
    if stem.startswith('腹') and table == '梁基準':
        return {'タイプ': 2, '記号': ' ', '径倍': 15, '長さ': 0.0}[suffix]
    if '継手' in stem:
        digit = '1'
    elif stem.startswith('小下定着'):
        digit = '3'
    elif stem.startswith('ス下') or stem.startswith('ボ下'):
        digit = '4'
    else:
        digit = '2'
    return {'タイプ': 1, '記号': digit, '径倍': 40, '長さ': 0.0, 'かつ径倍': 0, 'かつ長さ': 0.0}[suffix]


def standards_tables():
    for table in ['基礎基準', '柱基準', '梁基準', '梁基準２', '床基準', 'ボイド基準', '壁基準', '階段基準', '雑基準']:
        cols = fragment_columns(table)
        names = {fold(n) for n, _ in cols}
        chosen = {fold(k): v for k, v in CHOSEN[table].items()}
        values = []
        for name, decl in cols:
            n = fold(name)
            v = None
            if n in chosen:
                v = chosen[n]
            elif table in ('梁基準', '梁基準２') and re.sub(r'^(基礎小梁|大梁|小梁)', '', n) in JOINT_RULES:
                v = JOINT_RULES[re.sub(r'^(基礎小梁|大梁|小梁)', '', n)]
            elif re.match(r'^ガス機械(径|タイプ)', n):
                base = re.sub(r'(FG|FB|G|B)$', '', n)
                v = CHOSEN['柱基準'][base]
            elif n.endswith('ハンチ定着1') or re.search(r'補強\d?継手1$', n):
                v = 'S1'
            elif n.endswith('ハンチ定着2') or re.search(r'補強\d?継手2$', n):
                v = '0'
            elif re.search(r'鉄筋長1$', n):
                v = 2
            elif re.search(r'鉄筋長2$', n):
                v = 3
            else:
                for suffix in ['かつ径倍', 'かつ長さ', 'タイプ', '記号', '径倍', '長さ']:
                    stem = n[: -len(suffix)] if n.endswith(suffix) else None
                    if stem is not None and stem + 'タイプ' in names and stem + '記号' in names:
                        v = group_default(n, suffix, table)
                        break
            if v is None:
                if n.startswith('プレ') and re.search(r'係数\d+$', n):
                    v = 0
                elif re.match(r'^(腹般|腹地)成長さ$', n):
                    v = '600'
                elif re.match(r'^(腹般|腹地|巾止般|巾止地|二受般|二受地)径$', n):
                    v = '25' if n.startswith('二受') else '10'
                elif re.match(r'^(腹般|腹地)本数$', n):
                    v = '2'
                elif re.match(r'^巾止(般|地)ピッチ$', n):
                    v = '900'
                elif re.match(r'^二受(般|地)ピッチ$', n):
                    v = '150'
                elif re.match(r'^ST..形式$', n):
                    v = '1'
                elif re.match(r'^ST..径$', n):
                    v = '10'
                elif re.match(r'^ST..ピッチ$', n):
                    v = '200'
                elif re.match(r'^ST..1本数$', n):
                    v = '2'
                elif re.match(r'^ST..5溶接$', n):
                    v = ' '
                elif decl in ('tinyint', 'smallint') and re.search(r'(フラグ|計算|タイプ|本数\d)$', n):
                    v = 0
            if v is None:
                raise SystemExit('no default for %s.%s' % (table, name))
            if decl == 'money' and not isinstance(v, str):
                v = Decimal(str(v)).quantize(Decimal('0.01'))
            values.append(v)
        header = ['計算基準'] + [n for n, _ in cols]
        write('ＲＣ部位別基準マスター', table, header, [[s] + values for s in STANDARDS],
              [DEFAULTS_MARK + 'one row per calculation standard 0 to 4, all alike: anchorage by the general'
               ' anchorage S2, laps by S1, extra lengths 15d; joint counts of the quantity-surveying rules.'])
    rows = [[s, e, d, 0 if d <= 16 else 1 if d <= 32 else 2] for s in STANDARDS for e in (3, 4, 6, 7, 8) for d in DIAMETERS]
    write('ＲＣ部位別基準マスター', '部位径別継手設定', ['計算基準', '部位コード', '径', '継手タイプ'], rows,
          [DEFAULTS_MARK + 'main-bar joints of FG, FB, columns, G and B: lap to D16, gas-pressure weld D19 to D32,'
           ' mechanical from D35 (no lap joints from D35), in every standard.'])


# ---- small masters ------------------------------------------------------------------------

def small_masters():
    structures = ['ＲＣ造', 'ＳＲＣ造', 'Ｓ造', '壁式ＲＣ造', 'ＰＣ造', 'ＲＣ＋Ｓ造']
    write('ＲＣ構造マスター', '構造ﾏｽﾀｰ', ['構造ｺｰﾄﾞ', '構造名称'],
          [[i, structures[i - 1] if i <= len(structures) else ' '] for i in range(1, 10)],
          [DEFAULTS_MARK + 'structure types; an unused code holds one blank.'])
    uses = ['事務所', '店舗', '共同住宅', '学校', '病院', 'ホテル', '工場', '倉庫', '庁舎', '集会場', '駐車場', '体育館',
            '福祉施設', '研究施設', '複合施設']
    write('ＲＣ用途マスター', '用途ﾏｽﾀｰ', ['用途ｺｰﾄﾞ', '用途名称'],
          [[i, uses[i - 1] if i <= len(uses) else ' '] for i in range(1, 100)],
          [DEFAULTS_MARK + 'building uses; an unused code holds one blank.'])
    units = ['m', '㎡', 'm3', 't', 'kg', '本', 'か所', '枚', '式', '個', '台', '日', '人']
    write('ＲＣ単位マスター', '単位ﾏｽﾀｰ', ['キー', '単位名称'],
          [[i, units[i - 1] if i <= len(units) else ''] for i in range(1, 100)],
          [DEFAULTS_MARK + 'units of the earthwork sheets; rows 1 to 99 always exist.'])
    write('ＲＣ定尺マスター', '定尺',
          ['キー', '鉄筋実長1', '鉄筋実長2', '鉄筋実長3', '鉄筋実長4', '鉄筋実長5', '鉄筋きざみ1', '鉄筋きざみ2', '鉄筋きざみ3',
           '鉄筋きざみ4', '鉄筋きざみ5', '編集最小長さ', '編集最大長さ'],
          [[1, Decimal('7.00'), Decimal('12.00'), Decimal('9999.99'), Decimal('9999.99'), Decimal('9999.99'),
            Decimal('0.50'), Decimal('1.00'), Decimal('1.00'), Decimal('1.00'), Decimal('1.00'), Decimal('3.50'),
            Decimal('12.00')]],
          [DEFAULTS_MARK + 'stock lengths 3.5 to 7.0 m by 0.5 m and 7 to 12 m by 1 m; edit range 3.50 to 12.00 m.'])
    items = ['基礎', '基礎大梁', '基礎小梁', '礎版', '土間']
    dims = [(50, 60, 100), (50, 60, 100), (50, 60, 100), (50, 60, 100), (0, 60, 0)]
    write('ＲＣ土工事マスター', '地業基準', ['キー', '項目名称', '捨てコンクリート厚', '砂利地業厚', '出幅'],
          [[i + 1, items[i]] + list(dims[i]) for i in range(5)],
          [DEFAULTS_MARK + 'blinding concrete 50 mm and gravel bed 60 mm projecting 100 mm under footings,'
           ' beams and footing slabs; gravel only under ground slabs.'])


def basic_information():
    m = 'ＲＣ基本情報'
    cols = []
    with open(os.path.join(SCHEMA, 'shared', '計算情報.sql'), encoding='utf-8') as f:
        for line in f:
            line = line.split('--', 1)[0].strip()
            if not line or line.startswith('CREATE') or line.startswith(')') or line.startswith('CONSTRAINT'):
                continue
            for part in line.rstrip(',').split(','):
                part = part.strip()
                if part:
                    cols.append(part.split(' ')[0])
    values = {'キー': 1, '定尺計算有無': 0, '鉄筋実長１': '7.00', '鉄筋実長２': '12.00', '鉄筋実長３': '9999.99',
              '鉄筋実長４': '9999.99', '鉄筋実長５': '9999.99', '鉄筋きざみ１': '0.50', '鉄筋きざみ２': '1.00',
              '鉄筋きざみ３': '1.00', '鉄筋きざみ４': '1.00', '鉄筋きざみ５': '1.00', '編集最小長さ': '3.50',
              '編集最大長さ': '12.00', '床計算': 3, '壁計算': 1, '参照機能': 0, '鉄筋小数区分': 1, '鉄筋集計単位': 0,
              'スリットつなぎ長さ': '250', 'スリット固定厚': 30, '鉄筋架台端部寸法': 1000, '鉄筋架台間隔ピッチ': 3000,
              '鉄筋架台自動計算': 1, 'かんざし筋自動計算': 1, 'かんざし筋端部寸法': 1000, 'かんざし筋間隔ピッチ': 3000,
              '高所型枠ボーダー': 3800, 'トップコン厚': 180, '箱ハンチ材種': '3', '箱ハンチ径': 13, '箱ハンチ本数': 2,
              'かかり代２': 50, 'かかり代４': 50, 'かかり代３': 30, 'かかり代５': 30, '鉄筋架台端部加算指示': 1,
              'かんざし筋端部加算指示': 1, '開口スリット鉄筋計算フラグ': 1, '壁ガス圧接径': 19, '地下壁ガス圧接径': 19,
              '床ガス圧接径': 19, '礎版ガス圧接径': 19, '鉄筋架台台数': 2, 'かんざし筋台数': 2, '柱絞筋本数': 2,
              '柱絞筋径': 13, '基礎梁ハンチ長フラグ': 1}
    row = []
    for c in cols:
        v = values.get(c, values.get(fold(c)))
        if v is None:
            v = 0
        row.append(Decimal(v) if isinstance(v, str) and re.match(r'^\d+\.\d+$', v) else v)
    write(m, '計算情報', cols, [row],
          [DEFAULTS_MARK + 'the calculation conditions a new project starts from: the values older data is'
           ' filled with, floors taken off one by one, stock lengths off, rebar in t to 3 decimals.'])
    screens = ['基礎拾い', '柱拾い', '梁拾い', '床１本拾い', '礎版資料拾い', 'ｽﾗﾌﾞ資料拾い', '壁拾い', '壁式拾い', '階段拾い',
               '雑資料拾い', '雑拾い', '階基準', '基礎リスト', '柱リスト', '梁リスト', '床一般リスト', '床汎用リスト',
               '礎版ハンチリスト', '壁リスト', '地下壁リスト', '建具開口リスト', '階段リスト', '雑資料リスト']
    write(m, '拾い入力画面選択', ['キー'] + screens, [[1] + [0] * len(screens)],
          [DEFAULTS_MARK + 'every input screen opens as its table (coding-sheet) form.'])
    write(m, '拾い入力画面選択2', ['キー', 'フラグ'], [[k, 0] for k in range(1, 27)],
          [DEFAULTS_MARK + 'every input screen opens as its table (coding-sheet) form.'])


if __name__ == '__main__':
    names_master()
    weights_hooks_loss()
    anchorage()
    standard_values()
    standards_tables()
    small_masters()
    basic_information()
