#pragma once
// "全計算" (91): refuses a plan with a member without a defined mark, asks, saves the plan,
// builds the calculation tables, runs every member kind and writes their result files and the
// miscellaneous take-off file into the data folder as one set, then tells what failed. The
// drawing is only read; its drawing lock is released and the tables emptied on every path.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "planeditor/commands/command.h"
#include "planeditor/commands/command_context.h"

namespace planeditor::commands::calc {

inline constexpr const char* kMiscFile = "雑入力.CSV";

// The most bytes the name of a set in `folder` may hold for the files the calculation names after
// it ("<set>_ﾊﾟﾗﾍﾟｯﾄ.csv" the longest, written as "….new" under a temporary name first): a set
// whose name an earlier version let be longer is told to be renamed.
std::size_t longestCalculatedSetName(const std::filesystem::path& folder);

// The kind number (as text) of the first member group of the plan without a defined mark
// ("#未") or with none ("#無"); nullopt when every member has one.
std::optional<std::string> undefinedMarkKind(const platform::cad::Document& plan);
// The kind's name in the refusal ("梁"…); empty for a number that is no member kind.
std::string refusalKindName(const std::string& kindNumber);

class CalculationCommand : public Command {
 public:
  explicit CalculationCommand(CommandContext& c) : c_(c) {}
  bool execute() override;

 protected:
  bool onClick(short, double, double, const std::string&) override { return true; }
  bool onText(const std::string&, short) override { return true; }
  bool onNumber(double) override { return true; }

 private:
  // Steps 2 to 9 of the run: false when it failed (the general failure message follows).
  enum class Outcome { Done, Failed, Cancelled };
  Outcome runCalculation();
  CommandContext& c_;
};

void registerCalcCommands(CommandContext& context);

}  // namespace planeditor::commands::calc
