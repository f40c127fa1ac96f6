// The string stack: stack and queue ends, capacity, positions, the joined text, sorting and
// searching, and the errors each failing member records.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "estimator/shell/string_stack/string_stack.h"

namespace estimator::shell::string_stack {
namespace {

// Pushes in the given order: the first text sits at position 1 and is what Remove takes, the last
// is what Pop takes.
cStackString of(std::initializer_list<const char*> texts) {
  cStackString s;
  for (const char* t : texts) s.Push(t);
  return s;
}

// ArrayData gives one empty text for an empty list, so the count decides here. Without that, a
// list with no items would look the same as a list holding one empty text.
std::vector<std::string> items(const cStackString& s) {
  return s.ListCount() == 0 ? std::vector<std::string>{} : s.ArrayData();
}

// A failing Pop or Remove returns the ErrReturn text, "Err Raise" until it is set, and records its
// own number, 7 or 8. Callers tell a failure from a stored text by the error state, not by the
// returned text.
TEST(StringStack, StackAndQueueEnds) {
  cStackString s = of({"a", "b", "c"});
  EXPECT_EQ(s.Pop(), "c");
  EXPECT_EQ(s.Remove(), "a");
  EXPECT_EQ(s.ListCount(), 1);
  EXPECT_EQ(s.Pop(), "b");
  int raised = 0;
  // Counts failures from here on: the Pop and the Remove on the empty list make 2.
  s.events.ErrRaise = [&] { ++raised; };
  EXPECT_EQ(s.Pop(), "Err Raise");
  EXPECT_EQ(s.LastErrNo(), 7);
  EXPECT_EQ(s.LastErrMessage(), "現在アイテムは登録されていません");
  s.setErrReturn("none");
  EXPECT_EQ(s.Remove(), "none");
  EXPECT_EQ(s.LastErrNo(), 8);
  EXPECT_EQ(raised, 2);
  EXPECT_TRUE(s.ErrRaised());
  s.ErrClear();
  EXPECT_FALSE(s.ErrRaised());
  EXPECT_EQ(s.LastErrMessage(), "");
  // An empty list still hands out one empty text as its array.
  EXPECT_EQ(s.ArrayData(), std::vector<std::string>{""});
  EXPECT_EQ(cStackString::VersionNo(), "0.04");
  EXPECT_EQ(cStackString::VersionDate(), "1999/05/19");
}

// What a full list does with a new text depends on AutoDel and on the DataOver handler; with
// neither, the text is dropped and no error is recorded.
TEST(StringStack, CapacityDropsOrRefuses) {
  cStackString s;
  EXPECT_EQ(s.MaxItemCount(), 30000);
  s.setMaxItemCount(1);
  s.Push("first");
  s.Push("second");  // refused: nobody makes room
  EXPECT_EQ(items(s), (std::vector<std::string>{"first"}));
  EXPECT_FALSE(s.ErrRaised());
  // With AutoDel the oldest item gives way, so "first" leaves and "second" enters.
  s.setAutoDel(true);
  s.Push("second");
  EXPECT_EQ(items(s), (std::vector<std::string>{"second"}));

  // An owner that makes room on DataOver gets the new text in.
  cStackString o;
  o.setMaxItemCount(2);
  o.Push("a");
  o.Push("b");
  int asked = 0;
  // The handler changes the list while Push is still running. It removes "a" and sets refuse to
  // false, and Push then appends "c" to what is left.
  o.events.DataOver = [&](bool& refuse) {
    ++asked;
    o.Remove();
    refuse = false;
  };
  o.Push("c");
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(items(o), (std::vector<std::string>{"b", "c"}));

  // Lowering the capacity drops the oldest with AutoDel, the newest without.
  cStackString d = of({"1", "2", "3", "4"});
  d.setAutoDel(true);
  d.setMaxItemCount(2);
  EXPECT_EQ(items(d), (std::vector<std::string>{"3", "4"}));
  cStackString k = of({"1", "2", "3", "4"});
  k.setMaxItemCount(2);
  EXPECT_EQ(items(k), (std::vector<std::string>{"1", "2"}));

  // Capacities from 1 to 32766 are accepted. The values on either side, 0 and 32767, record error
  // 5, quote the refused number in the advice and leave the capacity at 30000.
  for (int bad : {0, -3, 32767, 40000}) {
    cStackString b;
    b.setMaxItemCount(bad);
    EXPECT_EQ(b.LastErrNo(), 5) << bad;
    EXPECT_EQ(b.LastErrAdvice(), "intData := " + std::to_string(bad));
    EXPECT_EQ(b.MaxItemCount(), 30000);
  }
  cStackString top;
  top.setMaxItemCount(32766);
  EXPECT_EQ(top.MaxItemCount(), 32766);
}

TEST(StringStack, PositionsAndTheirErrors) {
  // Each case starts from a, b, c and gives the last error number (0 for none), its advice and the
  // list afterwards, so a refused call must also leave the items alone. PlusOne members count from
  // 1, the others from 0. MoveItemPlusOne takes the target first and puts the text before the item
  // standing there: 3 from 1 sets "a" before "c", giving b, a, c. Inserting at count + 1 is
  // refused, so it cannot be used to append.
  struct Case {
    const char* what;
    std::function<void(cStackString&)> run;
    int error;
    const char* advice;
    std::vector<std::string> after;
  } cases[] = {
      {"get 0", [](cStackString& s) { EXPECT_EQ(s.ListPlusOne(0), "Err Raise"); }, 6, "", {"a", "b", "c"}},
      {"get 2", [](cStackString& s) { EXPECT_EQ(s.ListPlusOne(2), "b"); }, 0, "", {"a", "b", "c"}},
      {"get index 0", [](cStackString& s) { EXPECT_EQ(s.List(0), "a"); }, 0, "", {"a", "b", "c"}},
      {"set 2", [](cStackString& s) { s.setListPlusOne(2, "B"); }, 0, "", {"a", "B", "c"}},
      {"set 0", [](cStackString& s) { s.setListPlusOne(0, "x"); }, 4, "Inputed = 0", {"a", "b", "c"}},
      {"set 4", [](cStackString& s) { s.setListPlusOne(4, "x"); }, 4, "Inputed = 4 ListCount = 3", {"a", "b", "c"}},
      {"remove 2", [](cStackString& s) { s.RemoveItemPlusOne(2); }, 0, "", {"a", "c"}},
      {"remove index 0", [](cStackString& s) { s.RemoveItem(0); }, 0, "", {"b", "c"}},
      {"remove 0", [](cStackString& s) { s.RemoveItemPlusOne(0); }, 3, "Inputed = 0", {"a", "b", "c"}},
      {"remove 5", [](cStackString& s) { s.RemoveItemPlusOne(5); }, 3, "Inputed = 5 ListCount=3", {"a", "b", "c"}},
      {"insert 1", [](cStackString& s) { s.InsertItemPlusOne(1, "x"); }, 0, "", {"x", "a", "b", "c"}},
      {"insert 3", [](cStackString& s) { s.InsertItemPlusOne(3, "x"); }, 0, "", {"a", "b", "x", "c"}},
      {"insert count+1", [](cStackString& s) { s.InsertItemPlusOne(4, "x"); }, 3, "", {"a", "b", "c"}},
      {"exchange 1 3", [](cStackString& s) { s.ExchangeItemPlusOne(1, 3); }, 0, "", {"c", "b", "a"}},
      {"exchange index 0 1", [](cStackString& s) { s.ExchangeItem(0, 1); }, 0, "", {"b", "a", "c"}},
      // The write into the missing position is the last error, named as a write names it.
      {"exchange 1 4", [](cStackString& s) { s.ExchangeItemPlusOne(1, 4); }, 4, "Inputed = 4 ListCount = 3", {"a", "b", "c"}},
      {"exchange 0 2", [](cStackString& s) { s.ExchangeItemPlusOne(0, 2); }, 4, "Inputed = 0", {"a", "b", "c"}},
      {"exchange 5 0", [](cStackString& s) { s.ExchangeItemPlusOne(5, 0); }, 4, "Inputed = 0", {"a", "b", "c"}},
      {"move 3 from 1", [](cStackString& s) { s.MoveItemPlusOne(3, 1); }, 0, "", {"b", "a", "c"}},
      {"move 1 from 3", [](cStackString& s) { s.MoveItemPlusOne(1, 3); }, 0, "", {"c", "a", "b"}},
      {"move 2 from 2", [](cStackString& s) { s.MoveItemPlusOne(2, 2); }, 0, "", {"a", "b", "c"}},
      {"move 1 from 9", [](cStackString& s) { s.MoveItemPlusOne(1, 9); }, 3, "", {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    cStackString s = of({"a", "b", "c"});
    c.run(s);
    EXPECT_EQ(s.LastErrNo(), c.error) << c.what;
    // The advice is compared to the letter: a failed write spells "ListCount = 3", a failed
    // removal "ListCount=3".
    EXPECT_EQ(s.LastErrAdvice(), c.advice) << c.what;
    EXPECT_EQ(items(s), c.after) << c.what;
  }
  // An empty list has its own removal error, 2 instead of 3. The failed write that follows
  // replaces both number and advice, so "NothingItem" does not linger.
  cStackString empty;
  empty.RemoveItemPlusOne(1);
  EXPECT_EQ(empty.LastErrNo(), 2);
  EXPECT_EQ(empty.LastErrAdvice(), "NothingItem");
  empty.setListPlusOne(1, "x");
  EXPECT_EQ(empty.LastErrNo(), 4);
  EXPECT_EQ(empty.LastErrAdvice(), "");
}

// Items are joined with a line break until setDivide changes the divider. Splitting keeps empty
// pieces: a trailing divider yields a last empty item, and two in a row yield one between them.
TEST(StringStack, JoinedText) {
  cStackString s = of({"a", "b"});
  EXPECT_EQ(s.AllItem(), "a\r\nb");
  s.setDivide(",");
  s.setAllItem("a,b,");
  EXPECT_EQ(items(s), (std::vector<std::string>{"a", "b", ""}));
  // Empty text becomes one empty item, although an empty list also joins to empty text; going
  // through AllItem therefore does not bring an empty list back.
  s.setAllItem("");
  EXPECT_EQ(items(s), (std::vector<std::string>{""}));
  s.setDivide("::");
  s.setAllItem("x::y::::z");
  EXPECT_EQ(items(s), (std::vector<std::string>{"x", "y", "", "z"}));
  s.setDivide("");
  s.setAllItem("柱a");  // every character on its own, a full-width one whole
  EXPECT_EQ(items(s), (std::vector<std::string>{"柱", "a"}));
  EXPECT_EQ(cStackString().AllItem(), "");
  s.setArrayData({"p", "q"});
  EXPECT_EQ(items(s), (std::vector<std::string>{"p", "q"}));
}

// Sort goes by byte value, so the capital "C" comes before "a", and repeated texts are all kept.
TEST(StringStack, SortAndSortCompare) {
  cStackString s = of({"b", "a", "b", "C", "a", "c", "b"});
  s.Sort();
  EXPECT_FALSE(s.ErrRaised());
  EXPECT_EQ(items(s), (std::vector<std::string>{"C", "a", "a", "b", "b", "b", "c"}));

  // A larger shuffled list with many equal texts ends sorted.
  std::vector<std::string> texts;
  // Only 37 different texts, each present 54 or 55 times. They sort as text, "10" before "2", just
  // as std::sort orders them below.
  for (int i = 0; i < 2000; ++i) texts.push_back(std::to_string(i % 37));
  std::mt19937 rng(7);
  std::shuffle(texts.begin(), texts.end(), rng);
  cStackString big;
  big.setArrayData(texts);
  big.Sort();
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(big.ArrayData(), texts);

  // Descending by the owner's order; every swap is reported.
  cStackString d = of({"1", "3", "2"});
  int swaps = 0;
  // leftTop says that the left text belongs before the right one, so answering with l > r gives
  // descending order. Equal texts are reported through their own flag.
  d.events.Compare = [](const std::string& l, const std::string& r, bool& leftTop, bool& equal) {
    equal = l == r;
    leftTop = l > r;
  };
  d.events.SortCompareExchange = [&](int, int) { ++swaps; };
  d.SortCompare();
  EXPECT_EQ(items(d), (std::vector<std::string>{"3", "2", "1"}));
  // Only the presence of swaps is checked, as their number depends on how the sort proceeds.
  EXPECT_GT(swaps, 0);
  // Without a Compare handler there is no order to sort by, and error 1 is recorded.
  cStackString unanswered = of({"b", "a"});
  unanswered.SortCompare();
  EXPECT_EQ(unanswered.LastErrNo(), 1);
  cStackString none;
  none.Sort();
  EXPECT_FALSE(none.ErrRaised());
}

// The result is text: positions counted from 1 and joined by line breaks, or "-1" for no match.
// The second argument asks for all matches instead of the first, the third hands the comparison to
// IsEqual.
TEST(StringStack, Search) {
  cStackString s = of({"a", "x", "b", "c", "x"});
  EXPECT_EQ(s.SerchItemPlusOne("x", false, false), "2");
  EXPECT_EQ(s.SerchItemPlusOne("x", true, false), "2\r\n5");
  EXPECT_EQ(s.SerchItemPlusOne("X", true, false), "-1");
  s.events.IsEqual = [](const std::string& stored, const std::string& wanted, bool& match) {
    // Sizes are compared first because std::equal reads as many characters from wanted as stored
    // has. The casts keep bytes above 127 from reaching std::tolower as negative values.
    match = stored.size() == wanted.size() && std::equal(stored.begin(), stored.end(), wanted.begin(), [](char a, char b) {
              return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            });
  };
  EXPECT_EQ(s.SerchItemPlusOne("X", true, true), "2\r\n5");
}

// A list kept in memory, indexed from 0; List does not check its index, so it must be below
// ListCount().
class FakeList : public ListObject {
 public:
  std::vector<std::string> entries;
  int ListCount() const override { return static_cast<int>(entries.size()); }
  std::string List(int i) const override { return entries[static_cast<std::size_t>(i)]; }
  void Clear() override { entries.clear(); }
  void AddItem(const std::string& t) override { entries.push_back(t); }
};

TEST(StringStack, ToAndFromAListObject) {
  FakeList box;
  box.entries = {"f1", "f2"};
  cStackString s = of({"old"});
  // Loading replaces the contents, so "old" is gone.
  s.FromObject(&box);
  EXPECT_EQ(items(s), (std::vector<std::string>{"f1", "f2"}));
  s.Push("f3");
  // The target is emptied before it is filled; otherwise f1 and f2 would appear twice.
  s.ToObject(&box);
  EXPECT_EQ(box.entries, (std::vector<std::string>{"f1", "f2", "f3"}));
  // A null object records error 9 and the three items stay.
  s.FromObject(nullptr);
  EXPECT_EQ(s.LastErrNo(), 9);
  EXPECT_EQ(s.ListCount(), 3);
}

}  // namespace
}  // namespace estimator::shell::string_stack
