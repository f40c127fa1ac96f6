/*
 * Keeps an ordered list of texts that serves as stack, queue and 1-based list, with sorting,
 * searching and conversion to and from one joined text. Push() is the way in for single texts and
 * for the bulk loaders, so the item limit and its overflow rule hold for them all. Failures are
 * not thrown: raise() stores number, message and advice and fires ErrRaise, and reading methods
 * then return errReturn_. The stored error stays until ErrClear() or the next failure, so a later
 * success does not reset it.
 */
#include "estimator/shell/string_stack/string_stack.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace estimator::shell::string_stack {

namespace {

constexpr const char* kBadIndex = "呼び出したインデックスの値が有効ではありません";
constexpr const char* kNoItems = "現在アイテムは登録されていません";

// Several numbers share a text; the number still tells the cases apart, such as 7 for Pop and 8
// for Remove on an empty list.
const char* messageOf(int number) {
  switch (number) {
    case 1: return "ソートに失敗しました";
    case 2:
    case 3:
    case 4: return kBadIndex;
    case 5: return "自然数を指定する必要があります";
    case 6: return "指定されたインデックスに情報はありません";
    case 7:
    case 8: return kNoItems;
    case 9:
      return "指定されたオブジェクトは List プロパティ 、 ListCount プロパティ を持っていないか書き込みはできません";
    default: return "";
  }
}

// The length of the UTF-8 sequence a byte starts (1 for a stray continuation byte).
std::size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// (left + right) / 2 to the nearest whole number, halves to the even one.
int middle(int left, int right) {
  // Positions 1 and 4 give 2.5 and so 2; 3 and 4 give 3.5 and so 4. The result stays between left
  // and right.
  const int sum = left + right;
  if (sum % 2 == 0) return sum / 2;
  const int down = (sum - 1) / 2;
  return down % 2 == 0 ? down : down + 1;
}

}  // namespace

cStackString::cStackString() = default;

// The three fields are set before the event fires, so a handler can already read the error it is
// told about.
void cStackString::raise(int number, std::string advice) {
  errNo_ = number;
  errMessage_ = messageOf(number);
  errAdvice_ = std::move(advice);
  if (events.ErrRaise) events.ErrRaise();
}

void cStackString::ErrClear() {
  errNo_ = 0;
  errMessage_.clear();
  errAdvice_.clear();
}

// Returns true once one more item fits. With autoDel_ the oldest items go from the front;
// otherwise DataOver decides, and refusal is the default when no handler is set. After a handler
// declines to refuse, the limit is tested again, so the handler has to make the room itself.
bool cStackString::makeRoom() {
  while (ListCount() >= maxItems_) {
    if (autoDel_) {
      items_.erase(items_.begin());
      continue;
    }
    bool refuse = true;
    if (events.DataOver) events.DataOver(refuse);
    if (refuse) return false;
  }
  return true;
}

void cStackString::Push(std::string_view text) {
  // A refused text is dropped without raising an error.
  if (makeRoom()) items_.emplace_back(text);
}

std::string cStackString::Pop() {
  if (items_.empty()) {
    raise(7);
    return errReturn_;
  }
  std::string last = std::move(items_.back());
  items_.pop_back();
  return last;
}

std::string cStackString::Remove() {
  if (items_.empty()) {
    raise(8);
    return errReturn_;
  }
  std::string first = std::move(items_.front());
  items_.erase(items_.begin());
  return first;
}

void cStackString::setMaxItemCount(int value) {
  if (value < 1 || value > kMaxCapacity) {
    raise(5, "intData := " + std::to_string(value));
    return;
  }
  // Lowering the limit to 2 on A, B, C leaves B, C with autoDel_ and A, B without it. DataOver is
  // not asked here.
  while (ListCount() > value) {
    if (autoDel_) items_.erase(items_.begin());
    else items_.pop_back();
  }
  maxItems_ = value;
}

std::string cStackString::ListPlusOne(int position) {
  if (!valid(position)) {
    raise(6);
    return errReturn_;
  }
  return items_[static_cast<std::size_t>(position - 1)];
}

void cStackString::setListPlusOne(int position, std::string_view text) {
  if (!valid(position)) {
    std::string advice;
    if (!items_.empty()) {
      advice = "Inputed = " + std::to_string(position);
      // The count is added only when the position is too high; for one below 1 it would explain
      // nothing.
      if (position > ListCount()) advice += " ListCount = " + std::to_string(ListCount());
    }
    raise(4, advice);
    return;
  }
  items_[static_cast<std::size_t>(position - 1)] = std::string(text);
}

void cStackString::FromObject(const ListObject* object) {
  if (!object) {
    raise(9);
    return;
  }
  // The old items go first, and the new ones pass through Push(), so a source longer than the
  // limit is subject to the overflow rule.
  Clear();
  const int n = object->ListCount();
  for (int i = 0; i < n; ++i) Push(object->List(i));
}

void cStackString::ToObject(ListObject* object) {
  if (!object) {
    raise(9);
    return;
  }
  object->Clear();
  for (const std::string& t : items_) object->AddItem(t);
}

void cStackString::RemoveItemPlusOne(int position) {
  if (items_.empty()) {
    raise(2, "NothingItem");
    return;
  }
  if (!valid(position)) {
    std::string advice = "Inputed = " + std::to_string(position);
    if (position > ListCount()) advice += " ListCount=" + std::to_string(ListCount());
    raise(3, advice);
    return;
  }
  items_.erase(items_.begin() + (position - 1));
}

void cStackString::InsertItemPlusOne(int position, std::string_view text) {
  // The position must be that of an existing item, which the new text pushes back by one; adding
  // behind the last item is Push()'s work.
  if (!valid(position)) {
    raise(3);
    return;
  }
  items_.insert(items_.begin() + (position - 1), std::string(text));
}

void cStackString::ExchangeItemPlusOne(int left, int right) {
  if (!valid(left) || !valid(right)) {
    // The read of the missing text fails, then the write into it, which names the position
    // (the right one's write comes last when both are missing). The list stays as it was.
    raise(6);
    setListPlusOne(valid(right) ? left : right, {});
    return;
  }
  std::swap(items_[static_cast<std::size_t>(left - 1)], items_[static_cast<std::size_t>(right - 1)]);
}

void cStackString::MoveItemPlusOne(int to, int from) {
  if (!valid(to) || !valid(from)) {
    raise(3);
    return;
  }
  const std::string moved = items_[static_cast<std::size_t>(from - 1)];
  items_.insert(items_.begin() + (to - 1), moved);
  // Inserting ahead of the source shifts it back by one. Moving 4 to 2 in A, B, C, D gives A, D,
  // B, C, D for a moment, and the old D is then at 5.
  const int old = to < from ? from + 1 : from;
  items_.erase(items_.begin() + (old - 1));
}

std::string cStackString::AllItem() const {
  std::string all;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (i > 0) all += divide_;
    all += items_[i];
  }
  return all;
}

// With "," as divider, "a,,b" becomes "a", "" and "b", and an empty text becomes one empty item.
// With an empty divider the text is split into single characters, and an empty text leaves no
// items.
void cStackString::setAllItem(std::string_view text) {
  Clear();
  if (divide_.empty()) {
    for (std::size_t p = 0; p < text.size();) {
      // The minimum keeps a sequence cut off at the end of the text from reaching past it.
      const std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(text[p])), text.size() - p);
      Push(text.substr(p, n));
      p += n;
    }
    return;
  }
  std::size_t start = 0;
  for (std::size_t hit; (hit = text.find(divide_, start)) != std::string_view::npos; start = hit + divide_.size())
    Push(text.substr(start, hit - start));
  Push(text.substr(start));
}

std::vector<std::string> cStackString::ArrayData() const {
  // An empty list is returned as one empty text, so the size of the result does not show whether
  // there are items.
  if (items_.empty()) return {std::string()};
  return items_;
}

void cStackString::setArrayData(const std::vector<std::string>& texts) {
  Clear();
  for (const std::string& t : texts) Push(t);
}

// Quicksort with an explicit stack of ranges in place of recursion. `before` returns whether its
// first text sorts first and sets the flag when both are equal. Items are only swapped, so a sort
// that fails midway leaves all texts present but only partly ordered.
void cStackString::sortWith(const std::function<bool(const std::string&, const std::string&, bool&)>& before,
                            bool reportSwaps) {
  if (items_.empty()) return;
  // Equal texts count as neither before nor after, so both scans stop at them; this keeps a scan
  // from running past the pivot's equals.
  auto sortsBefore = [&](const std::string& x, const std::string& pivot) {
    bool equal = false;
    const bool leftTop = before(x, pivot, equal);
    return !equal && leftTop;
  };
  auto sortsAfter = [&](const std::string& x, const std::string& pivot) {
    bool equal = false;
    const bool leftTop = before(x, pivot, equal);
    return !equal && !leftTop;
  };
  try {
    const int count = ListCount();
    auto at = [&](int position) -> std::string& {
      // A comparison that contradicts itself can drive a scan off the list; the exception ends the
      // sort as error 1.
      if (position < 1 || position > count) throw std::out_of_range("sort position");
      return items_[static_cast<std::size_t>(position - 1)];
    };
    // The ranges still to sort, as texts on a list of their own.
    cStackString ranges;
    ranges.setMaxItemCount(kMaxCapacity);  // two texts a range; never more than the list holds
    ranges.Push("1");
    ranges.Push(std::to_string(count));
    while (ranges.ListCount() > 0) {
      // Each range is pushed left then right, so the right end comes off first.
      const int right = std::stoi(ranges.Pop());
      const int left = std::stoi(ranges.Pop());
      // A copy, because the swaps below may move the pivot's item.
      const std::string pivot = at(middle(left, right));
      int i = left, j = right;
      while (j >= i) {
        while (sortsBefore(at(i), pivot)) ++i;
        while (sortsAfter(at(j), pivot)) --j;
        if (j < i) break;
        std::swap(at(i), at(j));
        if (reportSwaps && events.SortCompareExchange) events.SortCompareExchange(i, j);
        ++i;
        --j;
      }
      if (left < j) {
        ranges.Push(std::to_string(left));
        ranges.Push(std::to_string(j));
      }
      if (i < right) {
        ranges.Push(std::to_string(i));
        ranges.Push(std::to_string(right));
      }
    }
  } catch (const std::exception&) {
    raise(1);
  }
}

void cStackString::Sort() {
  sortWith([](const std::string& a, const std::string& b, bool& equal) {
    equal = a == b;
    return a < b;
  }, false);
}

void cStackString::SortCompare() {
  if (!events.Compare) {
    // Without a Compare handler there is no order to sort by, which is an error only if there is
    // something to sort.
    if (!items_.empty()) raise(1);
    return;
  }
  sortWith([this](const std::string& a, const std::string& b, bool& equal) {
    bool leftTop = false;
    equal = false;
    events.Compare(a, b, leftTop, equal);
    return leftTop;
  }, true);
}

// Positions come back as text: searching A in A, B, A gives "1", or "1" and "3" on separate lines
// with `all`. "-1" means no match, which is also the answer when useEvent is set without an
// IsEqual handler.
std::string cStackString::SerchItemPlusOne(std::string_view text, bool all, bool useEvent) {
  cStackString found;
  for (int p = 1; p <= ListCount(); ++p) {
    const std::string& stored = items_[static_cast<std::size_t>(p - 1)];
    bool match = false;
    if (useEvent) {
      if (events.IsEqual) events.IsEqual(stored, std::string(text), match);
    } else {
      match = stored == text;
    }
    if (match) found.Push(std::to_string(p));
  }
  if (found.ListCount() == 0) return "-1";
  if (!all) return found.ListPlusOne(1);
  found.setDivide("\r\n");
  return found.AllItem();
}

}  // namespace estimator::shell::string_stack
