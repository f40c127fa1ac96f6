#pragma once
// The identities of files and folders under the names of this folder (platform/files/disk holds
// them, below the whole-file layer, which tells the file it wrote by one).
#include "platform/files/disk/file_identity.h"

namespace platform::files {

using disk::deviceAndInodeOf;
using disk::fileIdentity;
using disk::fileIdentityOf;
using disk::isFileOf;
using disk::isIdentityText;
using disk::sameFile;

}  // namespace platform::files
