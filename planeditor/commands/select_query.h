#pragma once
// The pick list: when a click hits several elements or members, the candidates are highlighted,
// one of them more strongly; the left button steps to the next, the right button takes the
// highlighted one, Esc takes none. It runs on top of the calling command, which waits in
// selectQuery() until it has ended.
#include <string>
#include <vector>

#include "planeditor/commands/command_manager.h"

namespace planeditor::commands {

// What the pick list chose: an element number (0 none) or, for group candidates, a group name.
struct PickResult {
  platform::cad::ElementNo element = 0;
  std::string group;
};

inline constexpr const char* kPickGuide = "候補があります。[次候補:左ボタン  確定:右ボタン]";

// How the list shows its candidates. Plan: the one to take in the plan's entry 15 at width 2,
// the others in its entry 31, borrowed as cyan/green while the list runs. Earthwork: the one to
// take in the earthwork table's selected-element colour (12) at width 3, the others in its
// rubber-band colour (10) with their own width; the table is not touched, and the drawing's
// selection is cleared before each step.
enum class PickLook { Plan, Earthwork };

class SelectQueryCommand : public Command {
 public:
  // plan: the plan drawing, whose colour entry 31 the list borrows; target: the drawing whose
  // elements are the candidates (the plan, the earthwork or the reference drawing).
  SelectQueryCommand(CommandManager& manager, platform::cad::Document& plan, platform::cad::Document& target,
                     bool reference, PickResult& result, PickLook look = PickLook::Plan);
  ~SelectQueryCommand() override;

  // The candidates; none given takes the target's selection. False when there is none.
  bool initializeElm(std::vector<platform::cad::ElementNo> elements);
  // Every element of each named group, in order; candidates are the groups.
  bool initializeGroup(const std::vector<std::string>& groups);
  bool execute() override;

 protected:
  bool onClick(short button, double x, double y, const std::string& text) override;
  bool onReferenceClick(short button, double x, double y) override;
  bool onCancel() override;

 private:
  bool step(short button);
  void highlightNext();
  void restoreDisplay();
  int candidateCount() const;

  CommandManager& manager_;
  platform::cad::Document& plan_;
  platform::cad::Document& target_;
  bool reference_;
  PickResult& result_;
  PickLook look_;
  bool byGroup_ = false;
  std::vector<platform::cad::ElementNo> elements_;
  std::vector<int> groupOf_;
  std::vector<std::string> groups_;
  int current_ = 0;
  std::uint32_t savedColor_;
};

enum class PickMode { Elements = 0, Groups = 1, ReferenceElements = 2 };

// Opens the pick list over the candidates and gives the chosen element number (0 none). For
// groups: the first given element whose group's name equals the chosen one without regard to
// case; no candidates gives 0 at once.
platform::cad::ElementNo selectQuery(CommandManager& manager, platform::cad::Document& plan,
                                     platform::cad::Document& reference, PickMode mode,
                                     const std::vector<platform::cad::ElementNo>& elements,
                                     PickLook look = PickLook::Plan);

}  // namespace planeditor::commands
