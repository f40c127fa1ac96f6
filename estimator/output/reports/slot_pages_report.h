#pragma once
// The side-item totals whose structure divisions are laid out in advance as whole pages of slots
// (a slot a line, an unused slot a blank line): every division begins on a new page under its
// caption, a page closes with the bottom rule, and the run walks the slots one by one. What a
// slot holds and how it shows is the report's.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "estimator/output/print/page_frame.h"
#include "estimator/output/reports/builder_base.h"
#include "estimator/output/reports/grouped_lines.h"
#include "estimator/output/reports/report_steps.h"
#include "estimator/output/reports/report_text.h"

namespace estimator::output::reports {

template <class Slot>
class SlotPagesReport : public BuilderBase {
 public:
  static constexpr int kLinesPerPage = 37;

  // What differs between the reports on slot pages: the lines a page holds, the rule under a
  // page's last line, and whether the header shows the division's caption.
  struct Frame {
    int linesPerPage = kLinesPerPage;
    const char* bottomRule = "DT_LH_Bttm";
    bool divisionCaption = true;
    const char* captionControl = "PH_fld躯体区分";
  };

  struct Block {
    std::string divisionName;
    int pc = -1;  // the PC division the caption names (-1: none)
    std::vector<Slot> slots;  // a whole number of pages
  };
  const std::vector<Block>& blocks() const { return blocks_; }


  void reportStart(core::ReportRun&) override {
    counters_.start();
    block_ = slot_ = 0;
    pulledDivisionEnded_ = true;
  }

  void pageHeader(core::ReportRun& run) override {
    print::PrintState& state = job_->state;
    if (cancelRun(run, state)) return;
    print::Set_Header(run, state, name_, counters_.shown(state));
    if (frame_.divisionCaption && block_ < blocks_.size())
      run.text(frame_.captionControl).text =
          queries::Kbn_Title(trimmed(blocks_[block_].divisionName), blocks_[block_].pc, state.divisionCount);
  }

  void detail(core::ReportRun& run) override {
    core::SectionState& section = run.detail();
    section.clearTexts();
    if (cancelRun(run, job_->state)) return;
    section.newPage = core::kNewPageNone;
    if (counters_.dataEnd || block_ >= blocks_.size()) return;
    run.line(frame_.bottomRule).visible = false;
    const Block& b = blocks_[block_];
    const Slot& s = b.slots[slot_];
    if (s.used) show(run, s);
    ++counters_.lineNo;
    run.placeLine();
    const bool blockEnd = ++slot_ >= b.slots.size();
    if (blockEnd) {
      slot_ = 0;
      if (++block_ >= blocks_.size() && pull()) block_ = 0;
    }
    if (blockEnd || counters_.lineNo >= frame_.linesPerPage) {
      run.line(frame_.bottomRule).visible = true;
      if (block_ >= blocks_.size())
        counters_.end();
      else
        section.newPage = core::kNewPageAfter;
    }
  }


 protected:
  // Lays a division's slots out page by page: a page's first dataLines slots take the data lines,
  // the slots after them the totals that close its last data line.
  class PageFill {
   public:
    PageFill(Block& block, std::size_t dataLines, std::size_t pageLines = kLinesPerPage)
        : block_(block), dataLines_(dataLines), pageLines_(pageLines) {}
    // Begins the next data line, on a new page when this page's data lines are used up (true then).
    bool beginLine() {
      bool turned = false;
      if (line_ >= dataLines_) {
        ++page_;
        line_ = 0;
        turned = true;
      }
      if (line_ == 0) block_.slots.resize((page_ + 1) * pageLines_);
      return turned;
    }
    // The slot offset lines below the current line, marked used.
    Slot& slot(std::size_t offset = 0) {
      Slot& s = block_.slots[page_ * pageLines_ + line_ + offset];
      s.used = true;
      return s;
    }
    void advance(std::size_t lines) { line_ += lines; }

   private:
    Block& block_;
    std::size_t dataLines_, pageLines_;
    std::size_t page_ = 0, line_ = 0;
  };

  // Lays the blocks out from query rows sorted by division (the first of codes, "躯体区分コード") and
  // the groups within it (grouped_lines.h): a block a division, under the name in 躯体区分名称.
  // line(row, fill) fills a row's slots; close(level, fill) a group's closing slots, level 0 the
  // division's last.
  template <class Line, class Close>
  void fillDivisions(const platform::db::Rows& rows, std::initializer_list<const char*> codes, std::size_t dataLines,
                     Line&& line, Close&& close) {
    blocks_.clear();
    const SameCodes same(rows, codes);
    Block block;
    std::optional<PageFill> fill;
    groupedLines(
        rows.size(), same.levels(), same,
        [&](std::size_t row) {
          if (!fill) {
            block.divisionName = queries::NullToStr(rows[row]["躯体区分名称"]);
            fill.emplace(block, dataLines, static_cast<std::size_t>(frame_.linesPerPage));
          }
          line(row, *fill);
        },
        [&](std::size_t level) {
          close(level, *fill);
          if (level != 0) return;
          fill.reset();
          blocks_.push_back(std::exchange(block, Block{}));
        });
  }

  SlotPagesReport(std::string name, std::string_view layoutText, Frame frame = {})
      : BuilderBase(core::parseLayout(layoutText, name)), name_(std::move(name)), frame_(frame) {}

  // Rows laid out a group at a time (a new key begins a block under the division's name) on pages of
  // dataLines slots and the empty closing line: the slot of the next row, marked used.
  Slot& nextSlot(double key, const std::string& divisionName, std::size_t dataLines) {
    if (blocks_.empty() || key != groupKey_) {
      groupKey_ = key;
      blocks_.emplace_back();
      blocks_.back().divisionName = divisionName;
      groupLine_ = dataLines;
    }
    Block& b = blocks_.back();
    if (groupLine_ == dataLines) {
      b.slots.resize(b.slots.size() + dataLines + 1);
      groupLine_ = 0;
    }
    Slot& s = b.slots[b.slots.size() - (dataLines + 1) + groupLine_++];
    s.used = true;
    return s;
  }
  // Whether nextSlot would begin a new page for a row of group key: the page in hand is full or its
  // group ends (a report making a page at a time stops there).
  bool pageEnds(double key, std::size_t dataLines) const { return !blocks_.empty() && (key != groupKey_ || groupLine_ == dataLines); }
  // The place on its page of the slot nextSlot gave last (0: the page's first line).
  std::size_t lineOnPage() const { return groupLine_ - 1; }

  // The fields of a used slot.
  virtual void show(core::ReportRun& run, const Slot& slot) = 0;

  // A report that makes its slots as the pages take them: once the blocks in hand are printed,
  // puts the next ones into blocks_ (in place of those) and says whether it did; they print from
  // a new page. The others lay every block out before the run.
  virtual bool pull() { return false; }
  // The page a pull makes, alone in blocks_, under its division's name (taken from the row that
  // begins a division); endDivision() after a division's last slot.
  Block& pulledPage(const platform::db::Rows::Row& row) {
    if (pulledDivisionEnded_) pulledDivision_ = queries::NullToStr(row["躯体区分名称"]);
    pulledDivisionEnded_ = false;
    blocks_.clear();
    Block& page = blocks_.emplace_back();
    page.divisionName = pulledDivision_;
    page.slots.resize(static_cast<std::size_t>(frame_.linesPerPage));
    return page;
  }
  void endDivision() { pulledDivisionEnded_ = true; }

  const std::string& name() const { return name_; }

  std::vector<Block> blocks_;

 private:
  std::string name_;
  Frame frame_;
  std::size_t block_ = 0, slot_ = 0;
  double groupKey_ = 0;
  std::size_t groupLine_ = 0;
  bool pulledDivisionEnded_ = true;
  std::string pulledDivision_;
};

}  // namespace estimator::output::reports
