#!/usr/bin/env python3
"""Writes the starting inputs of the fuzz harnesses: small SXF and DXF files holding every
feature and entity the readers draw, nested placements and the limits' edges.
Usage: fuzz/seeds.py <folder>  (makes <folder>/sxf and <folder>/dxf)."""
import os
import sys


def sfc(features, markers=None):
    s = ("ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\n"
         "FILE_NAME('t.sfc','2026-12-30T00:00:00',(''),(''),'SCADEC_API_Ver3.30$$3.1','t','');\n"
         "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\nENDSEC;\nDATA;\n")
    for i, f in enumerate(features):
        v = (markers or {}).get(i, "")
        s += "/*SXF%s\n#%d = %s\nSXF%s*/\n" % (v, 10 * (i + 1), f, v)
    return (s + "ENDSEC;\nEND-ISO-10303-21;\n").encode("cp932")


LAYER = "layer_feature(\\'壁\\','1')"
SXF = {
    "pens": [LAYER, "user_defined_colour_feature('10','20','30')", "user_defined_font_feature(\\'u\\','2','(2.0,1.0)')",
             "width_feature('0.4')", "pre_defined_colour_feature(\\'red\\')", "pre_defined_font_feature(\\'dashed\\')",
             "text_font_feature(\\'ＭＳ ゴシック\\')", "line_feature('1','17','17','11','0','0','100.5','-20.25')"],
    "shapes": [LAYER, "polyline_feature('1','4','7','1','5','(0,4,4,0,0)','(0,0,3,3,0)')",
               "circle_feature('1','9','8','5','2','2','1.5')", "arc_feature('1','16','1','1','10','10','5','1','30','120')",
               "ellipse_feature('0','2','1','1','10','20','4','2','90')",
               "ellipse_arc_feature('0','2','1','1','0','0','4','2','1','0','0','90')",
               "text_string_feature('1','8','1',\\'通り芯 X1\\','10','20','250','1000','0','30','0','2','1')",
               "point_marker_feature('1','3','5','6','1','0','1')"],
    "figures": [LAYER, "arc_feature('1','2','1','1','0','0','1','0','0','90')", "sfig_org_feature(\\'in\\','1')",
                "sfig_locate_feature('1',\\'in\\','10','0','30','3','1')", "sfig_org_feature(\\'out\\','2')",
                "sfig_locate_feature('1',\\'out\\','0','0','90','-1','1')", "sfig_org_feature(\\'g\\','3')",
                "sfig_locate_feature('1',\\'g\\','5','5','0','1','1')"],
    "curves": [LAYER, "polyline_feature('1','8','1','1','5','(0,10,10,0,0)','(0,0,10,10,0)')",
               "composite_curve_org_feature('8','1','1','0')",
               "polyline_feature('1','8','1','1','5','(2,4,4,2,2)','(2,2,4,4,2)')",
               "arc_feature('1','8','1','1','10','5','5','0','270','90')", "composite_curve_org_feature('2','3','4','1')",
               "fill_area_style_colour_feature('1','4','1','1','(2)')"],
    "edges": [LAYER, "ellipse_arc_feature('0','2','1','1','0','0','4','2','0','1e200','1e200','90')",
              "ellipse_feature('0','2','1','1','1e8','0','1e8','2','1e200')", "circle_feature('1','1','1','1','0','0','1e8')",
              "sfig_org_feature(\\'A\\','1')", "sfig_locate_feature('1',\\'A\\','0','0','1e200','1e150','1e150')",
              "sfig_org_feature(\\'B\\','1')", "sfig_locate_feature('1',\\'B\\','0','0','0','1e150','-1e150')",
              "sfig_org_feature(\\'C\\','1')", "sfig_locate_feature('1',\\'C\\','0','0','45','2','0.5')"],
    "dimension": [LAYER, "linear_dim_feature('1','2','1','1','0','-1000','10000','-1000','1','0','0','0','-200','0','-1100',"
                         "'1','10000','0','10000','-200','10000','-1100','1','1','0','-1000','1','1','1','10000','-1000','1',"
                         "'1','1',\\'10000\\','5000','-900','300','1500','0','0','0','2','1')",
                  "spline_feature('1','1','1','1','0','3','(0,1,2)','(0,1,0)')",
                  "drawing_sheet_feature(\\'図\\','3','1','420','297')"],
}
SXF3 = [LAYER, "line_feature('1','1','1','1','0','0','10','0')", "drawing_attribute_feature(\\'図面\\',\\'1\\')",
        "clothoid_feature('1','1','1','1','0','0','10','0','1','0','0','5')"]


def dxf_entities(body, blocks=""):
    return ("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_932\n0\nENDSEC\n"
            "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nWALL\n62\n1\n6\nDASHED\n370\n50\n0\nENDTAB\n0\nENDSEC\n"
            + ("0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n" if blocks else "")
            + "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n").encode("cp932")


LINE = "0\nLINE\n8\nWALL\n10\n0\n20\n0\n11\n100\n21\n50\n"
DXF = {
    "shapes": LINE + "0\nCIRCLE\n8\nWALL\n10\n5\n20\n5\n40\n3\n0\nARC\n10\n0\n20\n0\n40\n2\n50\n0\n51\n90\n"
              "0\nLWPOLYLINE\n90\n3\n70\n1\n10\n0\n20\n0\n42\n1\n10\n10\n20\n0\n10\n10\n20\n10\n"
              "0\nPOLYLINE\n70\n1\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n5\n20\n0\n0\nSEQEND\n"
              "0\nTEXT\n10\n1\n20\n2\n40\n3\n1\n通り芯\n0\nMTEXT\n10\n1\n20\n2\n1\n{\\fArial;AB}\\PCD\n0\nPOINT\n10\n3\n20\n4\n",
    "fills": "0\nHATCH\n8\nA\n62\n5\n2\nSOLID\n70\n1\n71\n0\n91\n2\n92\n2\n72\n1\n73\n1\n93\n2\n10\n0\n20\n0\n42\n1\n"
             "10\n10\n20\n0\n42\n0\n97\n0\n92\n1\n93\n2\n72\n2\n10\n10\n20\n5\n40\n5\n50\n270\n51\n90\n73\n1\n72\n3\n10\n0\n"
             "20\n0\n11\n4\n21\n0\n40\n0.5\n50\n0\n51\n180\n73\n0\n97\n0\n75\n0\n76\n1\n98\n0\n"
             "0\nSOLID\n10\n0\n20\n0\n11\n10\n21\n0\n12\n0\n22\n10\n13\n10\n23\n10\n",
    "edges": "0\nARC\n10\n0\n20\n0\n40\n1e150\n50\n1e200\n51\n-1e200\n0\nLWPOLYLINE\n90\n2\n70\n0\n10\n0\n20\n0\n"
             "42\n1e200\n10\n1e150\n20\n0\n0\nTEXT\n10\n0\n20\n0\n40\n1e200\n50\n1e200\n1\nA\n"
             "0\nHATCH\n2\nSOLID\n70\n1\n91\n1\n92\n1\n93\n2\n72\n2\n10\n0\n20\n0\n40\n1e150\n50\n-1e200\n51\n1e200\n"
             "73\n0\n72\n3\n10\n0\n20\n0\n11\n1e150\n21\n0\n40\n1e200\n50\n1e200\n51\n-1e200\n73\n1\n97\n0\n",
    "dimension": "0\nDIMENSION\n70\n1\n1\n<>\n10\n0\n20\n500\n13\n0\n23\n0\n14\n3640\n24\n0\n0\nSPLINE\n",
}
BLOCKS = ("0\nBLOCK\n2\nB0\n10\n0\n20\n0\n" + LINE + "0\nENDBLK\n0\nBLOCK\n2\nB1\n10\n0\n20\n0\n"
          "0\nINSERT\n2\nB0\n10\n5\n20\n5\n41\n2\n42\n-1\n50\n30\n0\nINSERT\n2\nB0\n0\nENDBLK\n")


def main():
    out = sys.argv[1]
    os.makedirs(os.path.join(out, "sxf"), exist_ok=True)
    os.makedirs(os.path.join(out, "dxf"), exist_ok=True)
    for name, features in SXF.items():
        open(os.path.join(out, "sxf", name + ".sfc"), "wb").write(sfc(features))
    open(os.path.join(out, "sxf", "version3.sfc"), "wb").write(sfc(SXF3, {2: "3", 3: "3.1"}))
    for name, body in DXF.items():
        open(os.path.join(out, "dxf", name + ".dxf"), "wb").write(dxf_entities(body))
    open(os.path.join(out, "dxf", "blocks.dxf"), "wb").write(dxf_entities("0\nINSERT\n2\nB1\n10\n1\n20\n1\n", BLOCKS))
    big = ("0\nBLOCK\n2\nB0\n10\n0\n20\n0\n" + LINE + "0\nENDBLK\n" + "".join(
        "0\nBLOCK\n2\nB%d\n10\n0\n20\n0\n0\nINSERT\n2\nB%d\n41\n1e150\n42\n1e150\n50\n1e200\n0\nENDBLK\n" % (k, k - 1)
        for k in range(1, 4)))
    open(os.path.join(out, "dxf", "scaled.dxf"), "wb").write(dxf_entities("0\nINSERT\n2\nB3\n", big))


if __name__ == "__main__":
    main()
