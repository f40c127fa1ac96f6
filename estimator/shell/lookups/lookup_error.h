#pragma once
// The error a cache load or a lookup raises when the project's data cannot be read as the
// calculation needs it (a Null where a value is required, a number out of range). The message
// names the table, the row and the column, so the user can find and mend the row; the
// calculation run shows it and stops.
#include <stdexcept>
#include <string>

namespace estimator::shell::lookups {

class LookupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace estimator::shell::lookups
