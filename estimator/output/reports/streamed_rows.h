#pragma once
// The rows of a report that makes its lines or pages as the run takes them: opened by prepare (the
// query's rows copied aside, so the file's lock goes with the copy), opened again by a later run of
// the builder (a preview, then the print), let go once used up.
#include <memory>

#include "estimator/output/queries/print_settings.h"

namespace estimator::output::reports {

class StreamedRows {
 public:
  // Opens the query: whether it has a row.
  bool open(platform::db::Connection& project, queries::Query query) {
    query_ = std::move(query);
    rows_ = std::make_unique<queries::RowStream>(project, query_);
    fresh_ = true;
    if (rows_->atRow()) return true;
    rows_.reset();
    return false;
  }
  // At a run's start: the rows from their first again, unless open() has just read them.
  void restart(platform::db::Connection& project) {
    if (!fresh_) rows_ = std::make_unique<queries::RowStream>(project, query_);
    fresh_ = false;
  }
  // Whether a row is there; once none is, its statements are closed.
  bool atRow() {
    if (rows_ && rows_->atRow()) return true;
    rows_.reset();
    return false;
  }
  queries::RowStream& operator*() { return *rows_; }
  queries::RowStream* operator->() { return rows_.get(); }

 private:
  queries::Query query_;
  std::unique_ptr<queries::RowStream> rows_;
  bool fresh_ = false;  // rows_ not read from yet
};

}  // namespace estimator::output::reports
