// Pages held on the disk: they come back as they went in, every field of every draw operation,
// in order, however many names they carry; a sink that refuses a page stops the handing on; an
// emptied spool serves again; a work file that cannot be made is said, and the report run into
// the spool ends as a cancelled one.
#include "platform/report/core/page_spool.h"

#include <gtest/gtest.h>

#include <iterator>

#include "platform/report/core/engine.h"
#include "tests/platform/report/fake_report.h"
#include "tests/support/temp_dir.h"

namespace platform::report::core {
namespace {

namespace fs = std::filesystem;

void expectSame(const Page& got, const Page& want, const std::string& where) {
  ASSERT_EQ(got.ops.size(), want.ops.size()) << where;
  for (std::size_t i = 0; i < want.ops.size(); ++i) {
    const DrawOp& a = got.ops[i];
    const DrawOp& b = want.ops[i];
    const std::string at = where + ", operation " + std::to_string(i);
    EXPECT_EQ(a.kind, b.kind) << at;
    EXPECT_EQ(a.name, b.name) << at;
    EXPECT_EQ(a.x, b.x) << at;
    EXPECT_EQ(a.y, b.y) << at;
    EXPECT_EQ(a.w, b.w) << at;
    EXPECT_EQ(a.h, b.h) << at;
    EXPECT_EQ(a.text, b.text) << at;
    EXPECT_EQ(a.font, b.font) << at;
    EXPECT_EQ(a.size, b.size) << at;  // the same double, bit for bit
    EXPECT_EQ(a.align, b.align) << at;
    EXPECT_EQ(a.style, b.style) << at;
    EXPECT_EQ(a.weight, b.weight) << at;
  }
}

DrawOp text(std::string name, int x, int y, std::string t, Align align = Align::Left, double size = 9) {
  DrawOp op;
  op.name = std::move(name);
  op.x = x, op.y = y, op.w = 2000, op.h = 206;
  op.text = std::move(t);
  op.size = size;
  op.align = align;
  return op;
}

DrawOp line(std::string name, int x, int y, int w, int h, LineStyle style, int weight) {
  DrawOp op;
  op.kind = DrawOp::Kind::Line;
  op.name = std::move(name);
  op.x = x, op.y = y, op.w = w, op.h = h;
  op.font.clear();
  op.style = style;
  op.weight = weight;
  return op;
}

// The pages a keeping sink got.
struct Kept : PageSink {
  bool page(Page&& p) override {
    if (refuseAt > 0 && static_cast<int>(pages.size()) + 1 == refuseAt) return false;
    pages.push_back(std::move(p));
    return true;
  }
  std::vector<Page> pages;
  int refuseAt = 0;
};

std::ptrdiff_t namesIn(const fs::path& folder) {
  return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

// Every field's edges: both kinds, every alignment and line style, negative and large places,
// an empty text, texts of every width and a fractional size, the thinnest pen, another font, a
// page of no operation.
TEST(PageSpool, PagesComeBackAsTheyWentIn) {
  const ::tests::TempDir temp;
  std::vector<Page> pages(4);
  pages[0].ops = {text("ActHead", 0, 0, "(ＲＣ 試験帳票)", Align::Left, 12), text("ActPage", 13500, 0, "PAGE-1", Align::Right),
                  text("DT_値", -40, 2147483647, "", Align::Center, 10.5), line("PH_LH_Top", 1134, 1683, 15421, 0, LineStyle::Solid, 1),
                  line("DT_LH_Bttm", 1134, 2000, 0, -226, LineStyle::Dotted, 0)};
  pages[0].ops[2].w = -2147483647 - 1;
  pages[1].ops = {text("DT_fld見出し", 1134, 1710, "ｶﾅ半角と全角　と\t制御\x01", Align::Left, 8.25)};
  pages[1].ops[0].font = "ＭＳ ゴシック";
  pages[3].ops = {text("ActHead", 0, 0, std::string(5000, 'x')), text("ActHead", 0, 300, "二つ目")};
  PageSpool spool(temp.path());
  for (Page p : pages) ASSERT_TRUE(spool.page(std::move(p)));
  EXPECT_EQ(spool.count(), 4);
  EXPECT_EQ(namesIn(temp.path()), 0) << "the work file has no name in the folder";
  Kept kept;
  ASSERT_TRUE(spool.sendTo(kept)) << spool.errorText();
  ASSERT_EQ(kept.pages.size(), pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) expectSame(kept.pages[i], pages[i], "page " + std::to_string(i + 1));
  // and again: the spool keeps its pages until it is emptied
  Kept again;
  ASSERT_TRUE(spool.sendTo(again));
  ASSERT_EQ(again.pages.size(), pages.size());
  expectSame(again.pages[3], pages[3], "page 4, the second time");
}

// A report run into the spool, then out, gives the pages the run gives straight, page by page.
TEST(PageSpool, AReportThroughTheSpoolIsTheReportStraight) {
  const Layout layout = parseLayout(tests::report::kFakeLayout, "fake");
  tests::report::FakeReport straight, spooled;
  straight.rows = spooled.rows = 37 * 40 + 5;
  PageCollector want;
  runReport(layout, straight, want);
  PageSpool spool;
  const RunResult r = runReport(layout, spooled, spool);
  EXPECT_FALSE(r.cancelled);
  ASSERT_EQ(spool.count(), static_cast<int>(want.pages.size()));
  Kept got;
  ASSERT_TRUE(spool.sendTo(got));
  ASSERT_EQ(got.pages.size(), want.pages.size());
  for (std::size_t i = 0; i < want.pages.size(); ++i) expectSame(got.pages[i], want.pages[i], "page " + std::to_string(i + 1));
}

// More names than the spool numbers (a builder naming its controls anew on every page) still
// come back, each its own.
TEST(PageSpool, NamesPastTheTableComeBackInFull) {
  PageSpool spool;
  for (int i = 0; i < 6000; ++i) {
    Page p;
    p.ops = {text("名前" + std::to_string(i), i, i, std::to_string(i))};
    p.ops[0].font = "font" + std::to_string(i % 7);
    ASSERT_TRUE(spool.page(std::move(p)));
  }
  Kept kept;
  ASSERT_TRUE(spool.sendTo(kept));
  ASSERT_EQ(kept.pages.size(), 6000u);
  for (int i : {0, 4095, 4096, 4097, 5999}) {
    ASSERT_EQ(kept.pages[i].ops.size(), 1u);
    EXPECT_EQ(kept.pages[i].ops[0].name, "名前" + std::to_string(i));
    EXPECT_EQ(kept.pages[i].ops[0].font, "font" + std::to_string(i % 7));
    EXPECT_EQ(kept.pages[i].ops[0].x, i);
  }
}

// A sink that refuses a page stops the handing on there, and is no failure of the spool; an
// emptied spool holds only the pages given after.
TEST(PageSpool, ARefusalStopsAndAnEmptiedSpoolServesAgain) {
  PageSpool spool;
  for (int i = 1; i <= 5; ++i) {
    Page p;
    p.ops = {text("ActPage", 0, 0, "PAGE-" + std::to_string(i))};
    ASSERT_TRUE(spool.page(std::move(p)));
  }
  Kept refusing;
  refusing.refuseAt = 3;
  EXPECT_FALSE(spool.sendTo(refusing));
  EXPECT_FALSE(spool.failed());
  EXPECT_EQ(refusing.pages.size(), 2u);
  spool.clear();
  EXPECT_EQ(spool.count(), 0);
  Page p;
  p.ops = {text("ActPage", 0, 0, "PAGE-9")};
  ASSERT_TRUE(spool.page(std::move(p)));
  Kept kept;
  ASSERT_TRUE(spool.sendTo(kept));
  ASSERT_EQ(kept.pages.size(), 1u);
  EXPECT_EQ(kept.pages[0].text("ActPage"), "PAGE-9");
}

// A folder where the work file cannot be made: the first page is refused and the cause said;
// the report run into the spool ends as a cancelled one. Emptied, the spool tries anew.
TEST(PageSpool, AWorkFileThatCannotBeMadeIsSaid) {
  const ::tests::TempDir temp;
  PageSpool spool(temp / "gone");
  const Layout layout = parseLayout(tests::report::kFakeLayout, "fake");
  tests::report::FakeReport report;
  report.rows = 100;
  const RunResult r = runReport(layout, report, spool);
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(report.ends, 1);
  EXPECT_TRUE(spool.failed());
  EXPECT_EQ(spool.errorText(), "印刷する頁の一時ファイルを作れませんでした。\n「gone」が見つかりません。");
  Kept kept;
  EXPECT_FALSE(spool.sendTo(kept));
  EXPECT_TRUE(kept.pages.empty());
  fs::create_directory(temp / "gone");
  spool.clear();
  EXPECT_FALSE(spool.failed());
  Page p;
  EXPECT_TRUE(spool.page(std::move(p))) << spool.errorText();
}

}  // namespace
}  // namespace platform::report::core
