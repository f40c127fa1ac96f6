#pragma once
// How a screen of an open project joins the program: its area registers, under the opener of
// the frame that opens it ("Com_G7_Click", "mnu_JYOUKEN"), how its forms are shown. The opener
// itself (the lock checked and taken, the variant chosen, the enabling call, the refusal) is the
// frame's, one path for every screen; a screen only shows the form it is asked for.
//
// A screen shown by an opener gives its lock back and calls BtnEnabledCTL(code, 0) when it
// closes; releaseOnClose() does both for a screen that has nothing else to do then.
#include <functional>
#include <string_view>

#include "estimator/project/screens/screen_context.h"

namespace ui {
class Screen;
}

namespace estimator::project::screens {

// What the opener asks a screen to show.
struct OpenRequest {
  std::string_view form;         // the form to show
  std::string_view hiddenSheet;  // loaded and hidden first when not empty (a list's sheet behind its overview)
  int lock;                      // the lock the opener took for it
  std::string_view code;         // its enabling code
  ScreenContext& ctx;
  // The line to go to once shown (the error list's jump); nullptr: the screen's own first line.
  const SeqSeek* seek = nullptr;
};

// Hands the request's line, if any, to the screen just shown.
inline void seekShown(const OpenRequest& request, SeqTarget* screen) {
  if (request.seek && screen) screen->seekSeq(*request.seek);
}

// Hands the request's line, if any, to the screen of `form` the request showed in front of
// another (a list's overview or simple-mode face in front of its sheet).
void seekShownForm(const OpenRequest& request, std::string_view form);

// Shows the request's form. False: it did not open and has shown why; the opener then gives
// the lock back and makes no enabling call. What it throws the opener shows the same way.
using ScreenShow = std::function<bool(const OpenRequest&)>;

class OpenerRegistry {
 public:
  virtual ~OpenerRegistry() = default;
  // The screen behind an opener, showing every form the opener chooses.
  virtual void registerScreen(std::string_view opener, ScreenShow show) = 0;
  // One form of an opener ("Com_G7_Click", "Frm_G7"). An opener whose chosen form the program
  // does not have opens its table form instead (the storey table while there is no storey
  // form screen).
  virtual void registerForm(std::string_view opener, std::string_view form, ScreenShow show) = 0;
  // A frame command that is no screen opener ("mnu_Tanjyu_Prn", "mnu_GamenColor"): it runs with
  // the frame's screen context and does its own checks.
  virtual void registerCommand(std::string_view command, std::function<void(ScreenContext&)> run) {
    (void)command;
    (void)run;
  }
};

// On the screen's close: Haita_Clear of the request's lock, then BtnEnabledCTL(code, 0) while the
// screen is still loaded.
void releaseOnClose(ui::Screen* screen, const OpenRequest& request);

}  // namespace estimator::project::screens
