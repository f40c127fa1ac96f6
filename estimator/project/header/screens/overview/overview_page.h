#pragma once
// What the combined overview (Frm_G) asks of each overview page it carries on a tab. The page's
// own window uses the same steps: its load is fillPage(), its closing storePage() and then the
// window goes. One implementation serves both, so a page behaves the same on its tab and alone.
namespace estimator::project::header::screens::overview {

class OverviewPage {
 public:
  virtual ~OverviewPage() = default;

  // Fills the page from its tables; false when that failed (the error has been shown).
  virtual bool fillPage() = 0;
  // Checks and stores the page; false when a check refused or the write failed (shown, with the
  // focus on the field): the page keeps its edits.
  virtual bool storePage() = 0;
  // The page as a tab of the combined screen: its own window buttons go (the combined screen has
  // one close and one pair of copy buttons), controls take the tab's names.
  virtual void embedInTabs() = 0;
  bool embedded() const { return embedded_; }

 protected:
  bool embedded_ = false;
};

}  // namespace estimator::project::header::screens::overview
