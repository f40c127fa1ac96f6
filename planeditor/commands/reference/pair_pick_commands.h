#pragma once
// The conversions of line members from pairs of faces in the reference drawing on the shared
// pick (ref_pick_command.h): beams (104, "拾い変換（梁）") from parallel lines and concentric arcs
// at a ticked width, and walls (105, "拾い変換（壁）") the same at a ticked thickness. Its "参照設定..." learns the rules from two sample shapes; the closing
// right click converts and tells the places where no member could be made.
#include <optional>
#include <vector>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/reference/ref_pick_command.h"
#include "planeditor/model/reference/member_convert.h"
#include "planeditor/model/reference/pair_outlines.h"
#include "planeditor/model/plan_files/pick_settings.h"
#include "planeditor/model/reference/pair_pick.h"

namespace planeditor::commands::reference {

inline constexpr const char* kPairTooFew = "変換対象図形が正しく指定されませんでした";
inline constexpr const char* kPairFailedPlaces = "変換に失敗した個所が存在します。配置処理を行って下さい";
inline constexpr const char* kPairRunFailed = "拾い変換処理に失敗しました";
inline constexpr const char* kPairSampleInfo = "参照設定を行う図形を指定してください(2図形連続選択)";
inline constexpr const char* kPairSampleGuide = "参照設定を行う図形を指定してください(左ボタン:選択／右ボタン:終了)";
// Sample shapes are shown in this colour and width until the pair is taken.
inline constexpr int kSampleColour = 14;
inline constexpr int kSampleWidth = 3;

// The command of a conversion from pairs of faces: the settings round on its record (the screen
// given by show()), the sample shapes of "参照設定...", the narrowed picks and the run. A wall
// conversion gives its PairKind row, its texts and its screen, and may say the run's end
// otherwise (report).
class PairPickCommand : public RefPickCommand {
 public:
  PairPickCommand(CommandContext& c, const model::reference::PickKind& kind, const model::reference::PairKind& pair,
                  const model::reference::PairPickTexts& texts, const char* title);
  bool execute() override;
  const model::reference::PairPickRecord& record() const { return record_; }

 protected:
  // The conversion's settings screen; gives gnModeSet.
  virtual int show(model::reference::PairPickForm& form) = 0;
  // The messages at the end of a run.
  virtual void report(const model::reference::PairRun& run);
  // The round is this command's own (showSettingForm); the frame's screen is never shown.
  int showScreen(model::reference::PickFrameForm&) override { return kScreenCancel; }
  bool showSettingForm() override;
  bool applyMask() override;
  std::vector<platform::cad::ElementNo> keepArea(std::vector<platform::cad::ElementNo> kept) override;
  std::vector<platform::cad::ElementNo> keepSingle(std::vector<platform::cad::ElementNo> found) override;
  SampleStep sampleClick(short button, double x, double y) override;
  void convert() override;
  void endPick() override;

  const model::reference::PairKind& pair_;
  const model::reference::PairPickTexts& texts_;
  model::reference::PairPickRecord record_;
  model::reference::PairSettings settings_;
  std::optional<model::reference::ConvertTables> tables_;

 private:
  // The right button with nothing left selected waits for more picks.
  bool confirmGathering() override;
  void clearSamples();
  platform::cad::ElementNo chooseOne(const std::vector<platform::cad::ElementNo>& candidates);
  bool pickFirstShape(double x, double y);
  bool pickSecondShape(double x, double y);
  int shape_ = 0;
  platform::cad::ElementNo firstShape_ = 0;
  std::vector<platform::cad::ElementNo> samples_;
};

void registerPairPickCommands(CommandContext& context);

}  // namespace planeditor::commands::reference
