#pragma once
// The body bars of an ordinary wall piece, installed into the wall step's WallBodyBars hook: the
// end tests, the vertical and horizontal main bars with their welds and relay joints. The
// openings read the end tests and the anchorage of the vertical bars from here too.
#include <memory>
#include <string>

#include "estimator/calc/result/side_tables.h"
#include "estimator/calc/wall/wall_run.h"
#include "estimator/shell/lookups/bar_names.h"
#include "estimator/shell/rounding.h"

namespace estimator::calc::wall::body {

// The members at the four edges of a wall piece: its own, or the copies an opening keeps of the
// wall before it.
struct EdgeMembers {
  std::string aboveKind, aboveMark;  // 直上階部位, 直上階記号寸法
  std::string lowerKind, lowerMark;  // 下取合部位, 下取合記号
  std::string leftKind, leftMark, rightKind, rightMark;
  static EdgeMembers of(const TakeoffRow& t);
};

// Whether the bars anchor at an edge: the edge is connected and the member there takes
// anchorage (precast and steel members do not; a member not listed does). `code` is the
// record's own connection letter.
bool Chk_SetuzokuUe(const WallRun& run, const std::string& code, const EdgeMembers& m, bool wallIsNone, bool xIsNone);
bool Chk_SetuzokuSita(const WallRun& run, const std::string& code, const EdgeMembers& m, bool wallIsNone, bool xIsNone);
bool Chk_SetuzokuHidari(const WallRun& run, const std::string& code, const EdgeMembers& m, bool xIsNone);
bool Chk_SetuzokuMigi(const WallRun& run, const std::string& code, const EdgeMembers& m, bool xIsNone);

// What the driver derives from the edges before it calls the bar routines.
struct EdgeCounts {
  int verticalAnchored = 0;  // TateTeichaku_Su: top and bottom
  bool bottomOnly = false;   // TateTeichaku_SitaNomi
  int verticalAdjust = 0;    // TateHonsu_Hosei
  int horizontalAnchored = 0;  // YokoTeichaku_Su: left and right
  bool leftOnly = false;       // YokoTeichaku_HidariNomi
  int horizontalAdjust = 0;    // YokoHonsu_Hosei
};
// The counts of the current wall piece.
EdgeCounts edgeCounts(const WallRun& run);

// The bar set a weld row takes: the last bar row written (bars 0 when none was).
struct LastBars {
  int diameter = 0;
  std::int64_t bars = 0, places = 0, multiple = 0;
};

// One bar set of a wall list field group: grade, diameter, pitch (m).
struct BarSet {
  std::string grade;
  int diameter = 0;
  Currency pitch;
  bool operator==(const BarSet&) const = default;
};

// The body-bar routines of one run: the bar names, the length steps and what one wall piece
// leaves for the next routine.
class BodyBars {
 public:
  BodyBars(const shell::lookups::TekkinMeisyoList& names, const shell::KizamiBand& band) : names_(names), band_(band) {}

  // Kabe_Tekkin: every body-bar row of the current wall piece.
  BodyBarResult wall(WallRun& run);
  // Tikakabe_Tekkin: the zoned bars of a basement wall, both faces.
  void basement(WallRun& run);

  // The anchorage at the top and at the bottom of a vertical bar of the current wall: the list's
  // own lengths when it gives them, else the standards' (the bottom with the depth under the wall
  // when 縦筋梁成 is 1).
  Currency Tatekin_UeTeichaku(const WallRun& run, int diameter, const std::string& grade) const;
  Currency Tatekin_SitaTeichaku(const WallRun& run, int diameter, const std::string& grade) const;
  Currency topAnchorage(const WallRun& run, int diameter, const std::string& grade) const;
  Currency bottomAnchorage(const WallRun& run, int diameter, const std::string& grade) const;

  // The routines the driver calls, on the current wall piece with its edge counts.
  void Tatekin_Add(WallRun& run, const EdgeCounts& e, int item, const BarSet& set, int countType, int faceFactor);
  void Yokokin_Tekkin(WallRun& run, const EdgeCounts& e, int item, const BarSet& set, int countType, int faceFactor);
  void Yousetu_Add(WallRun& run, int weldsPerBar);
  // End bars of one face pass: type 1 bottom, 2 top, 3 both (called twice, second = true).
  void ZyogeTanbu_Tekkin(WallRun& run, int type, const BarSet& set, Currency length, int faceFactor, bool second);
  // Corner and free-end vertical bars: `free` blank side ends, `anchored` anchoring edges.
  void CornerTate_Tekkin(WallRun& run, int free, int anchored);
  // CRB1 (an edge at a slab) or CRB2 (a free edge) of the top (bottom false) or bottom edge.
  void Crb_Tekkin(WallRun& run, const EdgeCounts& e, int family, bool bottom);
  void Habadome_Tekkin(WallRun& run);
  // Cap kinds: 1 vertical one diameter, 2 vertical a pair, 3 horizontal one, 4 horizontal a pair.
  void Cap_Tekkin(WallRun& run, int item, const BarSet& set, int capKind);
  void YukaSetuzoku_Tekkin(WallRun& run);
  // Slit bars: vertical, axial horizontal, and the connecting bars of a side (1 left, 2 right,
  // 3 bottom), which keep the slit's length for the deductions.
  void SlitTate_Tekkin(WallRun& run, const EdgeCounts& e, const std::string& grade, int diameter);
  void SlitZikuYoko_Tekkin(WallRun& run, const EdgeCounts& e, const std::string& grade, int diameter);
  void SlitTunagi_Tekkin(WallRun& run, const std::string& grade, int diameter, Currency pitch, int side);
  // The anchorage and laps a slit takes from the main bars that cross it (negative rows).
  void SlitTeichakuGen_Yoko(WallRun& run, const EdgeCounts& e, int side, Currency slit);
  void SlitTeichakuGen_Tate(WallRun& run, const EdgeCounts& e, Currency slit);
  // The openings and minus rows along a side of the current wall's slit (m).
  Currency KabeSlit_Genzan(const WallRun& run, int side) const;
  // The 壁スリット rows of the current element.
  void KabeSlit_Add(WallRun& run);
  // The slit thickness of a side (mm): as entered, else the standard one.
  int slitThickness(WallRun& run, int side);
  Currency slitLength(int side) const { return slitLengths_[static_cast<std::size_t>(side - 1)]; }

  const LastBars& last() const { return last_; }
  LastBars& last() { return last_; }
  int lastLapCount() const { return lastLapCount_; }

 // The lengths and count of one bar row before its closing quantities.
  struct Quantities;

 private:
  friend class OpeningBars;
  void close(WallRun& run, result::ResultRow& r, Quantities& q, int faceFactor) const;
  void closeWith(WallRun& run, result::ResultRow& r, Quantities& q, std::int64_t places, std::int64_t multiple) const;
  // A basement-wall row: vertical (an anchorage setting 0 to 3), horizontal, or a top (2) or
  // bottom (1) bar; zone kinds 1 to 9.
  enum class Basement { Vertical, Horizontal, Bottom, Top };
  void basementRow(WallRun& run, Basement kind, int item, const BarSet& set, int zone, Currency zoneLength, int anchorSetting,
                   Currency length = Currency());
  void slitDeduction(WallRun& run, bool vertical, const EdgeCounts& e, int item, const BarSet& set, int countType,
                     int faceFactor, int side, Currency slit);
  result::ResultRow barRow(WallRun& run, const std::string& name, const std::string& grade, int diameter) const;
  void relayJoint(WallRun& run, int verticalDiameter, std::int64_t verticalBars, int horizontalDiameter,
                  std::int64_t horizontalBars);
  // A relay-joint row with the group's columns, its group number counted; then written.
  result::RelayJointWriter::Row relayRow(WallRun& run);
  void writeRelay(result::RelayJointWriter::Row& r) { relay_->write(r); }

  const shell::lookups::TekkinMeisyoList& names_;
  const shell::KizamiBand& band_;
  LastBars last_;
  int lastLapCount_ = 0;
  std::unique_ptr<result::RelayJointWriter> relay_;
  std::int64_t relayGroup_ = 0;  // the table's last group number when the step opened it
  std::array<Currency, 3> slitLengths_{};
  std::unique_ptr<result::WallSlitWriter> slits_;
};

// The hook the step takes: one BodyBars for the run (the names and steps outlive it).
WallBodyBars wallBodyBars(const shell::lookups::TekkinMeisyoList& names, const shell::KizamiBand& band);

}  // namespace estimator::calc::wall::body
