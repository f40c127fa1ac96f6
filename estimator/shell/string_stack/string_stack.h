#pragma once
// cStackString: a list of texts used as a stack (Push, Pop), a queue (Push, Remove) or an
// indexed list that is sorted and searched; the folder pickers of the import screens keep their
// folders still to visit and the folders found in it.
//
// It never throws: a failing member records an error (number, message, advice), tells the
// owner through ErrRaise, and a failing getter returns ErrReturn ("Err Raise" at first).
// Positions are 1-based in the members ending in PlusOne and 0-based in their twins.
//
// Capacity (MaxItemCount, 1 to 32766, 30000 at first): a full list drops its oldest text before
// a new one when AutoDel is on; otherwise it asks its owner through DataOver, and an owner that
// does not make room refuses the new text (no error).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace estimator::shell::string_stack {

// What FromObject reads and ToObject fills: a list box or combo of a screen.
class ListObject {
 public:
  virtual ~ListObject() = default;
  virtual int ListCount() const = 0;
  virtual std::string List(int index) const = 0;  // 0-based
  virtual void Clear() = 0;
  virtual void AddItem(const std::string& text) = 0;
};

class cStackString {
 public:
  // The owner's events. DataOver: `refuse` true when raised; the owner that made room sets it
  // false. Compare: set leftTop when left sorts before right, equal when they are equal.
  // IsEqual: set match when the stored text (parent) matches the search text (child).
  struct Events {
    std::function<void(bool& refuse)> DataOver;
    std::function<void()> ErrRaise;
    std::function<void(const std::string& left, const std::string& right, bool& leftTop, bool& equal)> Compare;
    std::function<void(int leftIndex, int rightIndex)> SortCompareExchange;
    std::function<void(const std::string& parent, const std::string& child, bool& match)> IsEqual;
  };
  Events events;

  static constexpr int kDefaultCapacity = 30000;
  static constexpr int kMaxCapacity = 32766;

  cStackString();

  static std::string VersionNo() { return "0.04"; }
  static std::string VersionDate() { return "1999/05/19"; }

  bool AutoDel() const { return autoDel_; }
  void setAutoDel(bool on) { autoDel_ = on; }
  int ListCount() const { return static_cast<int>(items_.size()); }
  const std::string& ErrReturn() const { return errReturn_; }
  void setErrReturn(std::string text) { errReturn_ = std::move(text); }
  int MaxItemCount() const { return maxItems_; }
  // Error 5 (nothing changes) below 1 or at 32767 and above; lowering it below the count drops
  // the oldest texts with AutoDel, else the newest.
  void setMaxItemCount(int value);
  const std::string& divide() const { return divide_; }
  void setDivide(std::string text) { divide_ = std::move(text); }

  void Push(std::string_view text);
  void Enter(std::string_view text) { Push(text); }
  void AddItem(std::string_view text) { Push(text); }
  std::string Pop();     // the newest; error 7 on an empty list
  std::string Remove();  // the oldest; error 8 on an empty list

  std::string ListPlusOne(int position);  // error 6 outside 1..ListCount
  std::string List(int index) { return ListPlusOne(index + 1); }
  void setListPlusOne(int position, std::string_view text);  // error 4 outside 1..ListCount
  void setList(int index, std::string_view text) { setListPlusOne(index + 1, text); }

  void FromObject(const ListObject* object);  // error 9 without an object
  void ToObject(ListObject* object);

  void RemoveItemPlusOne(int position);  // errors 2 (empty list) and 3
  void RemoveItem(int index) { RemoveItemPlusOne(index + 1); }
  // Before the text at position (1..ListCount); error 3 otherwise, so appending needs Push.
  void InsertItemPlusOne(int position, std::string_view text);
  void InsertItem(int index, std::string_view text) { InsertItemPlusOne(index + 1, text); }
  // Both positions must lie in 1..ListCount; otherwise errors 6 and 4 and the list unchanged.
  void ExchangeItemPlusOne(int left, int right);
  void ExchangeItem(int left, int right) { ExchangeItemPlusOne(left + 1, right + 1); }
  // The text at `from` moved before position `to`; both must lie in 1..ListCount (error 3 and
  // the list unchanged otherwise).
  void MoveItemPlusOne(int to, int from);
  void MoveItem(int to, int from) { MoveItemPlusOne(to + 1, from + 1); }

  // All texts joined with divide; "" for an empty list.
  std::string AllItem() const;
  // The pieces of the text between every divide (the piece after the last one too, even when
  // empty); with an empty divide every character on its own.
  void setAllItem(std::string_view text);
  // The texts; an empty list gives one empty text.
  std::vector<std::string> ArrayData() const;
  void setArrayData(const std::vector<std::string>& texts);

  // Ascending by code unit; error 1 when it fails.
  void Sort();
  // The same with the order told by Compare (error 1 without an answer to it).
  void SortCompare();

  // "-1" when nothing matches; else the first matching position, or with all every one joined
  // by CR LF. With useEvent the owner decides through IsEqual, else the texts must be equal.
  std::string SerchItemPlusOne(std::string_view text, bool all, bool useEvent);

  void Clear() { items_.clear(); }

  int LastErrNo() const { return errNo_; }
  const std::string& LastErrMessage() const { return errMessage_; }
  const std::string& LastErrAdvice() const { return errAdvice_; }
  bool ErrRaised() const { return errNo_ != 0; }
  void ErrClear();

 private:
  bool makeRoom();
  void raise(int number, std::string advice = {});
  bool valid(int position) const { return position >= 1 && position <= ListCount(); }
  void sortWith(const std::function<bool(const std::string&, const std::string&, bool& equal)>& before, bool reportSwaps);

  std::vector<std::string> items_;  // items_[0] is position 1
  int maxItems_ = kDefaultCapacity;
  bool autoDel_ = false;
  std::string errReturn_ = "Err Raise";
  std::string divide_ = "\r\n";
  int errNo_ = 0;
  std::string errMessage_, errAdvice_;
};

}  // namespace estimator::shell::string_stack
