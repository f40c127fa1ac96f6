#pragma once
// A report builder for the engine's tests and the benchmark: rows "行1", "行2", ... printed one
// a line, linesPerPage to a page, with the page and line counters kept the way every builder
// keeps them (page number within the report, the running batch number, lines on the page, the
// end-of-data mark), and counts of every event for the tests to assert.
#include <string>

#include "platform/report/core/engine.h"
#include "platform/report/core/layout.h"

namespace tests::report {

inline constexpr const char* kFakeLayout = R"(# a fake report with the common header and footer
layout 試験帳票
paper A4 landscape
width 15421
lines 37
margin bottom 907
margin left 1134
margin right 283
margin top 283
section PageHeader 1500
text ActHead 0 0 6000 300 size=12
text ActTitle 6000 0 5000 300 size=10 align=center
text ActToday 11000 0 2500 300 size=9
text ActPage 13500 0 1900 300 size=9 align=right
text PH_fld見出し 0 1100 2000 300 size=9
line PH_LH_Top 0 1400 15421 1400 style=solid weight=1
section Detail 226
text DT_fld見出し 0 10 3000 206 size=9
text DT_値 3000 10 2000 206 size=9 align=right
line DT_LH_Bttm 0 226 15421 226 style=dotted weight=0 hidden
section PageFooter 480
text ActFooterFileName 0 100 6000 300 size=9 hidden
text ActFooterPage 13725 100 1600 300 size=9 hidden
)";

struct FakeReport : platform::report::core::ReportHandler {
  using Run = platform::report::core::ReportRun;

  int rows = 0;
  int linesPerPage = 37;
  bool serialPaging = false;  // a batch: pages carry the running number
  int* batchPageNo = nullptr; // the running number of the batch (serialPaging)
  int cancelOnPage = 0;       // the printer's cancel flag is seen at this page's header (0: never)

  // the builder's counters
  int pageNo = 0, lineNo = 0, rowIndex = 0, lastPageNo = 0;
  bool dataEnd = false;
  int lineState = 0;
  // what the tests count
  int starts = 0, headers = 0, details = 0, footers = 0, ends = 0;

  void reportStart(Run&) override {
    ++starts;
    pageNo = 1;
    lineNo = 0;
    rowIndex = 0;
    dataEnd = rows == 0;
    lineState = dataEnd ? 99 : 0;
  }
  int shownPageNo() const { return serialPaging ? *batchPageNo : pageNo; }
  void pageHeader(Run& run) override {
    ++headers;
    if (cancelOnPage > 0 && pageNo == cancelOnPage) {
      run.cancel();
      return;
    }
    run.text("ActHead").text = "(ＲＣ 試験帳票)";
    run.text("ActPage").text = "PAGE-" + std::to_string(shownPageNo());
  }
  void detail(Run& run) override {
    ++details;
    run.detail().clearTexts();
    if (dataEnd) return;
    run.text("DT_fld見出し").text = "行" + std::to_string(rowIndex + 1);
    run.text("DT_値").text = std::to_string((rowIndex + 1) * 10);
    ++lineNo;
    run.placeLine();
    ++rowIndex;
    if (rowIndex >= rows) {
      dataEnd = true;
      lineState = 99;
    }
    if (lineNo >= linesPerPage) run.detail().newPage = platform::report::core::kNewPageAfter;
  }
  void pageFooter(Run& run) override {
    ++footers;
    run.text("ActFooterPage").text = "PAGE-" + std::to_string(shownPageNo());
    run.text("ActFooterPage").visible = true;
    if (run.pageBreakAsked() || lineState != 0) {
      if (serialPaging) ++*batchPageNo;
      ++pageNo;
      lineNo = 0;
    }
  }
  void reportEnd(Run& run) override {
    ++ends;
    lastPageNo = run.pageCounter() - 1;
  }
};

}  // namespace tests::report
