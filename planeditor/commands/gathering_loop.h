#pragma once
// The gathering loop, the box-and-pick steps every command that gathers members or parts runs: a
// first corner (or a single pick), the rubber box, the opposite corner, single picks that add or
// take out, a further box where a command allows it, Backspace at a corner, the right button
// that ends the gathering. The loop owns the steps (in the command's step_) and the first corner;
// the command gives the hooks: where the box is drawn, what a box and a pick gather, what the
// right button does. It stops there: what the gathered things become, the screens, the guides of
// the first step and anything after the gathering stay with the command.
#include "platform/cad/element.h"

namespace planeditor::commands {

// The gathered step's guide of the commands that gather members or parts; the commands that
// gather lines, points or labels name what they gather in a guide of their own.
inline constexpr const char* kGatheredGuide = "選択追加または除外する部位を指定してください(右ボタン:選択終了)";

class GatheringLoop {
 public:
  // The steps, in the command's step_; a command with steps after the gathering numbers them on
  // from kFurtherCorner + 1.
  enum Step { kFirstCorner, kOppositeCorner, kGathered, kFurtherCorner };

  // What the command gives the loop.
  class Hooks {
   public:
    virtual ~Hooks() = default;
    // The rubber box from the corner shown, and taken off.
    virtual void showBox(platform::cad::Point corner) = 0;
    virtual void hideBox() = 0;
    // The things of the box from a to b gathered; false when nothing was (the box stays).
    virtual bool gatherBox(platform::cad::Point a, platform::cad::Point b) = 0;
    // The thing at the point added, or taken out when gathered; false when there was none.
    virtual bool togglePick(platform::cad::Point at) = 0;
    // The right button with things gathered; true ends the command.
    virtual bool confirmGathering() = 0;
    // Back to the first step with nothing gathered.
    virtual void restart() = 0;
    virtual void beep() = 0;
    // The guide of the gathered step.
    virtual void gatheredGuide() {}
    // The click of the first step; the default starts the box with the left button and gathers
    // a single pick with the right one (firstPicked then; pickMissed on nothing); others beep.
    virtual bool firstClick(GatheringLoop& loop, short button, platform::cad::Point at);
    // A single pick at the first step gathered something; the default confirms at once.
    virtual bool firstPicked(GatheringLoop& loop) { return confirmGathering(); }
    // A box that gathered nothing; the default beeps and the box stays.
    virtual void boxMissed(GatheringLoop& loop) { beep(); }
    // A left pick in the gathered step that found nothing; the default beeps.
    virtual void pickMissed(GatheringLoop& loop, platform::cad::Point at) { beep(); }
    // Backspace in the gathered step; the default stays (false: the manager beeps).
    virtual bool gatheredBack(GatheringLoop& loop) { return false; }
  };

  // rightPicksAtCorner: the right button at the opposite corner picks instead of closing the box.
  GatheringLoop(Hooks& hooks, int& step, bool rightPicksAtCorner = false)
      : hooks_(hooks), step_(step), rightPicksAtCorner_(rightPicksAtCorner) {}

  // A click at any gathering step; true when the command has finished.
  bool click(short button, platform::cad::Point at);
  // Backspace: from the opposite corner to a restart, from a further corner to the gathered
  // step; false where there is no step back.
  bool back();

  // The first corner kept and the box shown; step is kOppositeCorner or kFurtherCorner.
  void startCorner(platform::cad::Point corner, Step step = kOppositeCorner);
  // The gathered step: the box off and its guide.
  void toGathered();
  int step() const { return step_; }
  platform::cad::Point first() const { return first_; }

 private:
  Hooks& hooks_;
  int& step_;
  bool rightPicksAtCorner_;
  platform::cad::Point first_{};
};

}  // namespace planeditor::commands
