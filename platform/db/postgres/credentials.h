#pragma once
// The server login of a program without a login screen (vudadi-setup, vudadi-batch): the role
// from VUDADI_PG_ROLE, the password from the file VUDADI_PG_PASSFILE names, which only its owner
// may read. Never a command-line argument: every user of the machine can read a command line.
#include <filesystem>
#include <string>

#include "platform/db/server_address.h"

namespace platform::db::postgres {

inline constexpr const char* kRoleVariable = "VUDADI_PG_ROLE";
inline constexpr const char* kPassFileVariable = "VUDADI_PG_PASSFILE";

// The password is the file's first line. Throws std::runtime_error, naming the file but never
// its content, when the file cannot be read or others than its owner may read or write it.
Credentials credentialsFromFile(std::string role, const std::filesystem::path& passFile);

// From the two variables; throws std::runtime_error naming the one that is missing.
Credentials credentialsFromEnvironment();

}  // namespace platform::db::postgres
