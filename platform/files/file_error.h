#pragma once
// A failed file operation in the user's words, under the names of this folder (platform/files/disk
// holds it).
#include "platform/files/disk/file_error.h"

namespace platform::files {

using disk::fileErrorText;

}  // namespace platform::files
