#pragma once
// The small frame of options left of the drawings that the placement, editing and earthwork
// commands ask for with a frame code: what it shows for each code, the options chosen last
// (restored when the frame opens again) and the notices a change of option sends to the
// running command. The window lays its controls out from the FrameView this gives.
#include <array>
#include <functional>
#include <string>

#include "planeditor/model/editor_context.h"

namespace planeditor::model {

// The frames of the window; one shows at a time.
enum class FrameGroup {
  None,
  SpPart,       // frmSpPart: placement type, faces, level, section
  FitsPart,     // frmFitsPart: wall openings
  OpenPart,     // frmOpenPart: slab openings
  SpTypeSet,    // frmSpTypeSet: one member type
  SpTypeCheck,  // frmSpTypeCheck: member types ticked
  TwoPtSpEdit,  // frm2ptSpEdit: two-point envelope
  TwoSpFrmSet,  // frm2SpFrmSet: face set
  SoilSpType,   // frmSoilSpType: earthwork part type
  SoilAllRoot,  // frmSoilAllRoot: overall excavation, retaining line
};

// Change kinds of chgFrameOption.
enum FrameChange : int {
  kChangePutType = 0,
  kChangeSection = 1,
  kChangeSizes = 2,
  kChangeSpType = 3,
  kChange2ptSpart = 4,
  kChange2ptDir = 5,
  kChangeFrmSet = 6,
  kChangeSoilSpType = 7,
};

inline constexpr const char* kPtTypeChange = "_PttypeChange_";
inline constexpr const char* kLindexChange = "_LindexChange_";
inline constexpr const char* kSpSizeChgOk = "_SpsizeChgOK_";

// What the window shows for a frame code.
struct FrameView {
  FrameGroup shown = FrameGroup::None;
  std::string caption;
  // frmSpPart: optSpPutType 0-3 and optSp2PutType 0-6.
  std::array<bool, 4> putType{};
  std::array<std::string, 4> putTypeCaption{"単 独", "領 域", "任意線", "自由領域"};
  std::array<bool, 7> put2Type{};
  std::array<std::string, 7> put2TypeCaption{"領域X", "領域Y", "単 独", "２部位間", "自 由", "片 持", "平行２部位間"};
  bool tallFrame = false;     // the frame of beams and walls (Height 2500)
  bool faces = false;         // frmAdFrmSet
  bool beamFaces = false;     // optAdFrmSet 4-6
  bool level = false;         // lblGL and txtGL
  bool levelBelowFaces = false;
  std::string levelCaption;
  std::string levelValue;
  bool openingPosition = false;       // frmOpPosi of floor openings
  std::array<bool, 14> spType{};      // optSpType 0-13 (frames 20-22; 1-6 always shown)
  std::array<bool, 11> soilSpType{};  // optSoilSpType 0-10
  bool soilAllRootFree = false;       // optSoilAlRt 2 "フリーハンド"
  // The option each array has chosen (-1 none): the one the last click chose.
  int putTypeChosen = -1;   // of optSpPutType
  int put2TypeChosen = -1;  // of optSp2PutType
  int fitsTypeChosen = -1;
  int spTypeChosen = -1;
  int spTypeChecked = -1;   // chkSpType
  int twoPtSpartChosen = -1;
  int twoPtDirChosen = -1;
  int frmSetChosen = -1;
  int soilSpTypeChosen = -1;
};

class PlacementFrame {
 public:
  // The remembered choices per kind live in options (the editor's context); notify receives
  // the notices for the running command (event 3).
  explicit PlacementFrame(FrameOptions& options, std::function<void(const std::string&)> notify = {});

  // Lays out the frame of the code (-1 and unknown codes show nothing) and restores its
  // options, every restored choice counting as a click. sysMode 1 is earthwork mode;
  // runningCommand the number of the command on top; storeyHeight and fsLevel fill the level box.
  const FrameView& setPutFrame(int code, int sysMode, int runningCommand, double storeyHeight, double fsLevel);
  // An option clicked: remembered, and the running command told.
  void chgFrameOption(int change, int index);
  // Sizes confirmed in the opening frames (walls: fittings false; slabs true).
  void confirmSizes(bool slabs, double size0, double size1);

  // The remembered placement type of the kind; false and 0 outside 1 to 15.
  bool getPutType(int kind, int& type) const;
  int frmSetType() const { return frmSet_; }
  // The delete command's member type, saved when it ends and restored by frames 20 and 38.
  void saveSpTypeOpt(bool restore, int runningCommand);

  const FrameView& view() const { return view_; }
  int currentFrame() const { return o_.currentFrame; }
  int listStart() const { return o_.listStart; }
  void setListStart(int start) { o_.listStart = start; }
  int sectionChoice(int kind) const { return member::isSpKind(kind) ? o_.sectionChoice[kind - 1] : 0; }
  void setPendingSpType(int index) { pendingSpType_ = index; }
  int spTypeChoice() const { return selectionFrame_ ? selectSpType_ : otherSpType_; }
  int twoPointSpart() const { return twoPtSpart_; }
  int twoPointDirection() const { return twoPtDir_; }
  int soilPropertyTarget() const { return soilProperty_; }
  int soilDeleteTarget() const { return soilDelete_; }
  std::array<double, 2> wallOpeningSizes() const { return wallSizes_; }
  std::array<double, 2> slabOpeningSizes() const { return slabSizes_; }
  // Sets a kind's remembered placement type without a notice (the window's load gives beams
  // and walls "単 独").
  void setPutTypeOf(int kind, int type) {
    if (member::isSpKind(kind)) o_.putType[kind - 1] = type;
  }

 private:
  void click(int change, int index);
  // The option shows as chosen in the view.
  void choose(int change, int index);
  FrameOptions& o_;
  std::function<void(const std::string&)> notify_;
  FrameView view_;
  std::array<double, 2> wallSizes_{};
  std::array<double, 2> slabSizes_{};
  int selectSpType_ = 0;
  int otherSpType_ = 0;
  bool selectionFrame_ = false;
  int pendingSpType_ = 0;
  int twoPtSpart_ = 0;
  int twoPtDir_ = 0;
  int frmSet_ = 0;
  int soilProperty_ = 0;
  int soilDelete_ = 0;
  bool savedDelete_ = false;
  int savedDeleteType_ = 0;
  bool soilDeleteFrame_ = false;
};

}  // namespace planeditor::model
