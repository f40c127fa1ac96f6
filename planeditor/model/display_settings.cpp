/*
 * Builds the default display settings and the default member display switches. Both functions
 * return a new value on each call, so a caller can change its copy without touching the defaults.
 */
#include "planeditor/model/display_settings.h"

namespace planeditor::model {

DispSet builtInSettings() {
  // Paper, scale, point size, level and confirm key keep the initialisers of DispSet; only the
  // colour table and the two maps are filled here. Colours follow the order of ColorNo, so
  // inserting one shifts those after it: position 13, 0xFFFF00, is kColRubber.
  DispSet s;
  // Entry 0 is the footings' line colour (the plan settings' default, palette entry 3); the
  // view paints its background with entry 12, so a black entry 0 drew footings unseen.
  s.colors = {0xFFFF50, 0x00C0FF, 0x80FF80, 0xFFFF80, 0xFF8080, 0x80FFFF, 0xFFC080, 0xC080FF, 0xFF80FF,
              0xC0C0C0, 0x8080FF, 0xFFFFFF, 0x000000, 0xFFFF00, 0xFFFFFF, 0xFF0000, 0x808080};
  s.fillColors = {{"PColFoundation", 0x406060},  {"PColAreaFoundation", 0x405060}, {"PColRPressureFlr", 0x304030},
                  {"PColFloor", 0x404020},       {"PColPillar", 0x603030},         {"PColBeam", 0x305050},
                  {"PColWall", 0x504030},        {"PColParapet", 0x403050},        {"PColStair", 0x503050},
                  {"PColWall_Op", 0x303030},     {"PColSleeve", 0x303060},         {"PColP_FPC", 0x705030},
                  {"PColP_HPC", 0x706030},       {"PColP_SRC", 0x703050},          {"PColP_S", 0x505070},
                  {"PColB_FPC", 0x306070},       {"PColB_HPC", 0x307060},          {"PColB_SRC", 0x503070},
                  {"PColB_S", 0x505080},         {"PColF_FPC", 0x505020},          {"PColF_HPC", 0x605020},
                  {"PColF_DEKKI", 0x505050},     {"PColW_FPC", 0x604020},          {"PColW_HPC", 0x605030}};
  // Keys such as PColP_FPC have a fill colour but no switch of their own.
  for (const char* key : {"PdispFoundation", "PdispAreaFoundation", "PdispRPressureFlr", "PdispFloor", "PdispPillar",
                          "PdispBeam", "PdispWall", "PdispParapet", "PdispStair", "PdispWall_Op", "PdispSleeve"})
    s.fillSwitches[key] = true;
  return s;
}

SpDispSw allShown() {
  SpDispSw s;
  // Needed because the flags start at 0, which means off.
  for (auto& triple : s.flags) triple = {-1, -1, -1};
  return s;
}

}  // namespace planeditor::model
