/*
 * Lays out the option frame for a frame code and keeps the options last chosen in it. setPutFrame
 * resets the view, fills it for the code and replays the remembered options through click, so a
 * restored choice takes the same path as a user's: chgFrameOption marks it in the view, stores it
 * and notifies the running command. Placement types and sections are kept per kind in the shared
 * FrameOptions, indexed by currentFrame; the other choices are members here. The selection and
 * soil delete flags decide which member receives a choice, so they must be set before the click.
 */
#include "planeditor/model/placement_frame.h"

#include <algorithm>
#include <cstdio>

namespace planeditor::model {

namespace {

// Up to ten significant digits without trailing zeros: 3000.0 shows as "3000" and 0.5 as "0.5".
std::string frameNumberText(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

// The level a footing gets by default: its bottom at the storey's base, the storey height below
// SL. The level is stored as given (negative below SL), so the default carries the sign.
std::string footingLevelDefault(double storeyHeight) { return storeyHeight == 0 ? "0" : frameNumberText(-storeyHeight); }

}  // namespace

// The options are held by reference and must outlive the frame. An empty notify is allowed:
// choices are then stored without a notice.
PlacementFrame::PlacementFrame(FrameOptions& options, std::function<void(const std::string&)> notify)
    : o_(options), notify_(std::move(notify)) {}

bool PlacementFrame::getPutType(int kind, int& type) const {
  type = 0;
  if (!member::isSpKind(kind)) return false;
  type = o_.putType[kind - 1];
  return true;
}

void PlacementFrame::click(int change, int index) {
  // A choice made by the frame itself runs the option's click as the user's would.
  chgFrameOption(change, index);
}

// Touches the view alone. A placement type can belong to one of three option arrays, picked by the
// frame shown and the kind (currentFrame + 1), so both must be set before a click.
void PlacementFrame::choose(int change, int index) {
  switch (change) {
    case kChangePutType:
      if (view_.shown == FrameGroup::FitsPart) {
        view_.fitsTypeChosen = index;
      } else {
        // Continuous footings, beams, walls and parapets choose among optSp2PutType.
        (member::isLineMember(o_.currentFrame + 1) ? view_.put2TypeChosen : view_.putTypeChosen) = index;
      }
      break;
    case kChangeSpType: view_.spTypeChosen = index; break;
    case kChange2ptSpart: view_.twoPtSpartChosen = index; break;
    case kChange2ptDir: view_.twoPtDirChosen = index; break;
    case kChangeFrmSet: view_.frmSetChosen = index; break;
    case kChangeSoilSpType: view_.soilSpTypeChosen = index; break;
    default: break;
  }
}

void PlacementFrame::chgFrameOption(int change, int index) {
  choose(change, index);
  std::string notice;
  switch (change) {
    case kChangePutType:
      // Frames 20 and up leave currentFrame at 19 or more, and unknown or negative codes at -1 or
      // -2. None of these may index putType, so such a click marks the view but stores and sends
      // nothing.
      if (o_.currentFrame > 14 || o_.currentFrame < 0) return;  // kinds 1 to 15 only
      o_.putType[o_.currentFrame] = index;
      notice = kPtTypeChange;
      break;
    case kChangeSection:
      // Choosing the section already held sends no notice. A placement type is sent even when
      // unchanged, which is what lets setPutFrame announce a restored one.
      if (o_.currentFrame < 0 || o_.currentFrame > 14 || o_.sectionChoice[o_.currentFrame] == index) return;
      o_.sectionChoice[o_.currentFrame] = index;
      notice = kLindexChange;
      break;
    case kChangeSizes: notice = kSpSizeChgOk; break;
    case kChangeSpType:
      (selectionFrame_ ? selectSpType_ : otherSpType_) = index;
      notice = kPtTypeChange;
      break;
    case kChange2ptSpart:
      twoPtSpart_ = index;
      notice = kPtTypeChange;
      break;
    case kChange2ptDir:
      twoPtDir_ = index;
      notice = kPtTypeChange;
      break;
    case kChangeFrmSet:
      frmSet_ = index;
      notice = kPtTypeChange;
      break;
    case kChangeSoilSpType:
      (soilDeleteFrame_ ? soilDelete_ : soilProperty_) = index;
      notice = kPtTypeChange;
      break;
    default: return;
  }
  // Comes last, so a command that reads the frame from within the notice finds the new choice.
  // Clicks made by setPutFrame arrive here before it has returned, and a frame can send more than
  // one.
  if (notify_) notify_(notice);
}

// The sizes are stored before the notice goes out, so the command can fetch them on receiving it.
// The index 0 is not used for this change.
void PlacementFrame::confirmSizes(bool slabs, double size0, double size1) {
  (slabs ? slabSizes_ : wallSizes_) = {size0, size1};
  chgFrameOption(kChangeSizes, 0);
}

// Acts for command 76 alone. A view with no type chosen (-1) is saved as 0, and a restore before
// the first save does nothing, leaving the option the frame opened with.
void PlacementFrame::saveSpTypeOpt(bool restore, int runningCommand) {
  if (runningCommand != 76) return;
  if (!restore) {
    savedDelete_ = true;
    savedDeleteType_ = view_.spTypeChosen >= 0 ? view_.spTypeChosen : 0;
  } else if (savedDelete_) {
    click(kChangeSpType, savedDeleteType_);
  }
}

const FrameView& PlacementFrame::setPutFrame(int code, int sysMode, int runningCommand, double storeyHeight,
                                             double fsLevel) {
  o_.listStart = 0;
  // Kind to array index: code 1 uses slot 0. The clicks below store placement types through this
  // value, so it is set first.
  o_.currentFrame = code - 1;
  // The reset: every frame hidden, the first three placement types with their own captions.
  view_ = FrameView{};
  for (int i = 1; i <= 6; ++i) view_.spType[i] = true;
  selectionFrame_ = false;
  soilDeleteFrame_ = false;
  if (code < 0) {
    o_.currentFrame = -2;
    return view_;
  }
  auto& v = view_;
  // Kinds 1 to 10 and 15 share the placement type frame; the opening kinds have their own frames
  // in the second switch.
  const bool memberFrame = (code >= member::kFoundation && code <= member::kStairs) || code == member::kSleeve;
  if (memberFrame) {
    v.shown = FrameGroup::SpPart;
    for (int i = 0; i < 3; ++i) v.putType[i] = true;
    switch (code) {
      case member::kFoundation:
        v.caption = "　独　立　基　礎　配　置　";
        v.putType[2] = false;
        v.level = true;
        v.levelCaption = "SL-基礎底 :";
        v.levelValue = footingLevelDefault(storeyHeight);
        break;
      case member::kPillar:
        v.caption = "　柱　配　置　";
        v.putType[2] = false;
        break;
      case member::kSBPillar:
        v.caption = "  セ ッ ト バ ッ ク 柱 配 置　";
        v.putTypeCaption[0] = "値指定";
        v.putTypeCaption[1] = "点指定";
        v.putType[2] = false;
        break;
      case member::kBaseFloor:
        if (sysMode == 1) {
          v.caption = " す き と り 配 置 ";
          // Skimming starts with the placement type last used for isolated footings.
          click(kChangePutType, o_.putType[member::kFoundation - 1]);
          // The click above has also stored the footing type as the base floor's own, since
          // currentFrame already points at that kind. Returning here leaves the level box hidden.
          return view_;
        }
        v.caption = "　礎　版　配　置　";
        v.level = true;
        v.levelCaption = "SL±床天端 :";
        v.levelValue = frameNumberText(fsLevel);
        break;
      case member::kFloor:
        v.caption = "　ス　ラ　ブ　配　置　";
        v.level = true;
        v.levelCaption = "SL±床天端 :";
        v.levelValue = "0";
        v.putType[3] = true;
        break;
      case member::kWall:
      case member::kBeam:
        v.caption = code == member::kWall ? "　壁　配　置　" : "　梁　配　置　";
        v.tallFrame = true;
        // Beams get all seven types, 0 to 6; walls get 0 to 4 and 6, without 5, "片 持".
        v.put2Type[6] = true;
        for (int i = 0; i <= (code == member::kWall ? 4 : 5); ++i) v.put2Type[i] = true;
        for (int i = 0; i < 3; ++i) v.putType[i] = false;
        v.faces = true;
        v.put2TypeCaption[0] = "領域X";
        v.put2TypeCaption[1] = "領域Y";
        if (code == member::kWall) {
          v.put2TypeCaption[4] = "自 由";
          v.beamFaces = true;
        } else {
          v.level = true;
          v.levelBelowFaces = true;
          v.levelCaption = "SL±梁天端 :";
          v.levelValue = "0";
        }
        break;
      case member::kAreaFoundation:
      case member::kParapet:
        v.caption = code == member::kAreaFoundation ? "　連　続　基　礎　配　置　" : "　パ　ラ　ペ　ッ　ト　配　置　";
        for (int i = 0; i < 3; ++i) v.putType[i] = false;
        v.put2Type[0] = v.put2Type[1] = true;
        v.put2TypeCaption[0] = "単 独";
        v.put2TypeCaption[1] = "自 由";
        // These frames always open on "自 由".
        click(kChangePutType, 1);
        if (code == member::kAreaFoundation) {
          v.level = true;
          v.levelCaption = "SL-基礎底 :";
          v.levelValue = footingLevelDefault(storeyHeight);
        }
        break;
      case member::kStairs:
      case member::kSleeve:
        v.caption = code == member::kStairs ? "　階　段　配　置　" : "　ス　リ　ー　ブ　配　置　";
        for (int i = 0; i < 3; ++i) v.putType[i] = false;
        break;
      default: break;
    }
    // Restores the type last used for this kind. For continuous footings and parapets the click in
    // their case has just stored 1, so 1 is what comes back here.
    click(kChangePutType, o_.putType[code - 1]);
    return view_;
  }
  switch (code) {
    case member::kOpenWallFits:
      v.shown = FrameGroup::FitsPart;
      v.caption = "　壁　開　口　配　置　";
      click(kChangePutType, o_.putType[member::kOpenWallFits - 1]);
      break;
    case member::kOpenBaseFloor:
    case member::kOpenFloor:
      v.shown = FrameGroup::OpenPart;
      v.caption = code == member::kOpenBaseFloor ? "　礎　版　開　口　配　置　" : "　床　開　口　配　置　";
      v.openingPosition = code == member::kOpenFloor;
      break;
    case 20:
      v.shown = FrameGroup::SpTypeSet;
      for (const int i : {0, 10, 11, 12, 7, 8, 9, 13}) v.spType[i] = true;
      // The frame opens on option 0; the restore that follows replaces it for command 76 when a
      // type was saved.
      click(kChangeSpType, 0);
      saveSpTypeOpt(true, runningCommand);
      if (runningCommand == 85) {
        // The structure division: no fittings, slab openings or sleeves to set it on.
        for (const int i : {7, 8, 9, 13}) v.spType[i] = false;
        if (v.spTypeChosen == 7 || v.spTypeChosen == 8 || v.spTypeChosen == 9 || v.spTypeChosen == 13)
          click(kChangeSpType, 0);
      }
      break;
    case 21:
    case 22: {
      // Set before the click, so the choice goes to selectSpType_ and the one kept for frame 20 is
      // not overwritten.
      selectionFrame_ = true;
      v.shown = FrameGroup::SpTypeSet;
      v.spType[0] = false;
      for (const int i : {10, 11, 12}) v.spType[i] = true;
      for (const int i : {7, 8, 9, 13}) v.spType[i] = code == 21;
      // A pending type is used once and cleared; the next opening goes back to the last choice.
      if (pendingSpType_ > 0) {
        selectSpType_ = pendingSpType_;
        pendingSpType_ = 0;
      }
      // Option 0 is hidden here, so an unset or out-of-range choice becomes 1. Frame 22 also hides
      // 7, 8, 9 and 13: a pending 8 opens frame 21 on 8 but frame 22 on 1.
      if (selectSpType_ > 13 || selectSpType_ < 1) selectSpType_ = 1;
      if (code == 22 && (selectSpType_ == 7 || selectSpType_ == 8 || selectSpType_ == 9 || selectSpType_ == 13))
        selectSpType_ = 1;
      click(kChangeSpType, selectSpType_);
      break;
    }
    case 25:
      v.shown = FrameGroup::TwoPtSpEdit;
      // A remembered 0 is replaced by 4 before the click; the direction is replayed as it stands,
      // 0 included.
      if (twoPtSpart_ == 0) twoPtSpart_ = 4;
      click(kChange2ptSpart, twoPtSpart_);
      click(kChange2ptDir, twoPtDir_);
      break;
    case 26:
      v.shown = FrameGroup::TwoSpFrmSet;
      click(kChangeFrmSet, frmSet_);
      break;
    case 27:
      v.shown = FrameGroup::SoilSpType;
      v.caption = " 土 工 事 ﾌ ﾟ ﾛ ﾊ ﾟ ﾃ ｨ ";
      for (int i = 0; i <= 10; ++i) v.soilSpType[i] = i != 0 && i != 8;
      // Option 0 is hidden in this frame, so a remembered 0 becomes 1.
      if (soilProperty_ == 0) soilProperty_ = 1;
      click(kChangeSoilSpType, soilProperty_);
      break;
    case 28:
      v.shown = FrameGroup::SoilSpType;
      v.caption = " 土 工 事 削 除 ";
      // Routes the choice to soilDelete_, so frames 27 and 28 remember their part types
      // separately. Option 0 is shown here and needs no replacement.
      soilDeleteFrame_ = true;
      for (int i = 0; i <= 10; ++i) v.soilSpType[i] = i != 6 && i != 7;
      click(kChangeSoilSpType, soilDelete_);
      break;
    case 36:
      v.shown = FrameGroup::SoilAllRoot;
      v.caption = runningCommand == 154 ? "山 留 線 配 置" : "総 掘 配 置";
      v.soilAllRootFree = runningCommand == 154;
      break;
    case 38:
      v.shown = FrameGroup::SpTypeCheck;
      v.spTypeChecked = 0;
      saveSpTypeOpt(true, runningCommand);
      break;
    // With currentFrame at -1 a later placement type or section change falls outside 0 to 14 and
    // is not stored.
    default: o_.currentFrame = -1; break;
  }
  return view_;
}

}  // namespace planeditor::model
