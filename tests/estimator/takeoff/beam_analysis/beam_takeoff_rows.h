#pragma once
// A row of the beam take-off 梁拾い for tests: its columns by name, キー the next number.
#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"

namespace tests {

inline void insertBeamTakeoffRow(platform::db::Connection& project, int key,
                                 const std::vector<std::pair<const char*, std::string>>& cells) {
  std::string names = "キー", marks = "?";
  std::vector<platform::db::Value> args{std::int64_t(key)};
  for (const auto& [name, value] : cells) {
    names += std::string(", \"") + name + "\"";
    marks += ", ?";
    args.emplace_back(value);
  }
  project.exec("INSERT INTO 梁拾い (" + names + ") VALUES (" + marks + ")", args);
}

}  // namespace tests
