#pragma once
// The one error type of the database layer. Each engine turns its own failures into an Error
// with a kind the callers can tell apart (a key already there, a busy file, a lost server...) and
// the engine's own text for the log; screens and the batch choose their message by the kind,
// never by the engine's wording, so both engines read the same to the user.
#include <stdexcept>
#include <string>

namespace platform::db {

// What a caller can tell apart; the message tables of the screens key on these.
enum class ErrorKind {
  AlreadyExists,  // object already there (the provider's general command error)
  Unreachable,    // the server root cannot be reached
  DbUnavailable,  // database not catalogued, file gone, or not a database
  Constraint,     // unique or primary key violated
  NoRow,          // a row was expected and none is there
  NoTable,        // a table the statement names is not in the database
  Closed,         // the connection or record set is closed
  Busy,           // the busy timeout ran out
  NoRight,        // a write this user may not make: the database's file (or folder) is not
                  // theirs to write; the description says so in the user's words, naming it
  Sql,            // any other engine error
};

// A database error; what() is the engine's own description (with the file where one is known),
// but for NoRight, which says it in the user's words.
class Error : public std::runtime_error {
 public:
  Error(ErrorKind kind, const std::string& description, int engineCode = 0)
      : std::runtime_error(description), kind_(kind), engineCode_(engineCode) {}
  ErrorKind kind() const { return kind_; }
  int engineCode() const { return engineCode_; }

 private:
  ErrorKind kind_;
  int engineCode_;
};

}  // namespace platform::db
