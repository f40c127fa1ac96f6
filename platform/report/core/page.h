#pragma once
// A formatted page: what to draw, in twips from the paper's top-left corner, each item carrying
// the name of the control it came from, so that tests and tools read a page by control name.
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/core/layout.h"

namespace platform::report::core {

struct DrawOp {
  enum class Kind { Text, Line } kind = Kind::Text;
  std::string name;             // the control's name
  int x = 0, y = 0, w = 0, h = 0;  // text: the box; line: from (x, y) to (x + w, y + h)
  std::string text;             // UTF-8
  std::string font;
  double size = 9;
  Align align = Align::Left;
  LineStyle style = LineStyle::Solid;
  int weight = 1;
};

struct Page {
  std::vector<DrawOp> ops;

  // The texts drawn by the control of that name on this page, top to bottom (a detail control
  // appears once per line), and the first of them ("" when none).
  std::vector<std::string> texts(std::string_view control) const;
  std::string text(std::string_view control) const;
  const DrawOp* find(std::string_view control) const;
};

// Where formatted pages go, one at a time, as soon as each is complete: a PDF file, a printer,
// a preview, a batch. false stops the report (the file could not be written, the job was
// aborted); the report then ends as a cancelled one.
class PageSink {
 public:
  virtual ~PageSink() = default;
  virtual bool page(Page&& page) = 0;
};

// Keeps every page: the preview, the tests and a batch collected for a viewer.
class PageCollector : public PageSink {
 public:
  bool page(Page&& p) override {
    pages.push_back(std::move(p));
    return true;
  }
  std::vector<Page> pages;
};

// Hands pages on to another sink and counts them: one document made of the pages of several
// reports, appended in order, unchanged (the batch run).
class AppendingSink : public PageSink {
 public:
  explicit AppendingSink(PageSink& target) : target_(target) {}
  bool page(Page&& p) override {
    if (!target_.page(std::move(p))) return false;
    ++count_;
    return true;
  }
  int count() const { return count_; }

 private:
  PageSink& target_;
  int count_ = 0;
};

}  // namespace platform::report::core
