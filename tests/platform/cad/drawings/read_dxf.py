# Reads a DXF file back with ezdxf and prints what the writer test compares: the audit's
# error count, the layers with their on/off state, and one line per model-space entity.
import sys

try:
    import ezdxf
except ImportError:
    print("NO-EZDXF")
    sys.exit(0)


def n(v):
    return "%.3f" % v


def pt(p):
    return n(p[0]) + "," + n(p[1])


doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("VERSION|" + doc.dxfversion)
print("ERRORS|%d" % len(auditor.errors))
for layer in doc.layers:
    print("LAYER|%s|%s" % (layer.dxf.name, "on" if layer.is_on() else "off"))
for e in doc.modelspace():
    t = e.dxftype()
    rgb = e.dxf.get("true_color", -1)
    head = "%s|%s|%d|%s" % (t, e.dxf.layer, rgb, e.dxf.get("linetype", "BYLAYER"))
    if t == "LINE":
        body = pt(e.dxf.start) + "|" + pt(e.dxf.end)
    elif t == "CIRCLE":
        body = pt(e.dxf.center) + "|" + n(e.dxf.radius)
    elif t == "ARC":
        body = pt(e.dxf.center) + "|" + n(e.dxf.radius) + "|" + n(e.dxf.start_angle) + "|" + n(e.dxf.end_angle)
    elif t == "POINT":
        body = pt(e.dxf.location)
    elif t == "LWPOLYLINE":
        body = ("closed" if e.closed else "open") + "|" + ";".join(pt(p) for p in e.get_points("xy"))
    elif t == "HATCH":
        paths = e.paths
        body = "solid" if e.dxf.solid_fill else "pattern"
        for path in paths:
            body += "|" + ";".join(pt(v) for v in path.vertices)
    elif t == "TEXT":
        body = e.dxf.text + "|" + n(e.dxf.height) + "|" + n(e.dxf.get("rotation", 0)) + "|" + pt(e.dxf.insert)
    elif t == "DIMENSION":
        block = doc.blocks.get(e.dxf.geometry)
        inner = len(block) if block is not None else -1
        body = pt(e.dxf.defpoint2) + "|" + pt(e.dxf.defpoint3) + "|" + e.dxf.text + "|%d" % inner
    else:
        body = ""
    print(head + "|" + body)
