#pragma once
// Whole-file writing under the names of this folder (platform/files/disk holds it, below the
// text layer, which writes its CP932 files through it).
#include "platform/files/disk/whole_file.h"

namespace platform::files {

using disk::copyFileWhole;
using disk::copyInto;
using disk::createFileWhole;
using disk::isTemporaryName;
using disk::kTemporaryEndMost;
using disk::NewFile;
using disk::Placing;
using disk::Sync;
using disk::temporaryTarget;
using disk::temporaryWriterAtWork;
using disk::WholeFileWriter;
using disk::writeFileWhole;

}  // namespace platform::files
