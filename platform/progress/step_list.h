#pragma once
// What a long run sees of its list of steps ("計算実行経過"): it marks each step done by index as
// it finishes. Plain C++, so the calculation run takes a StepList& as it takes a ProgressSink&.
namespace platform::progress {

class StepList {
 public:
  virtual ~StepList() = default;
  // Greys the step's caption; an index outside the list is ignored.
  virtual void stepDone(int index) = 0;
};

// A step list that shows nothing.
class NullStepList : public StepList {
 public:
  void stepDone(int) override {}
};

}  // namespace platform::progress
