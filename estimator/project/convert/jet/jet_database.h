#pragma once
// A Jet database file of the versions 1.1 and 2.0 (.QDB, .QD2 projects and their master files),
// read only: the file is copied to a work file first and only the copy is opened, so the old
// file is never touched, and the copy is removed when the reader goes (or when opening fails).
//
// The file is untrusted input: its size, its header's signature and page size are checked
// before libmdb sees it, and every count and length libmdb reports is checked against the
// file's size and the reader's buffers before it is used. Texts are taken as CP932.
#include <filesystem>
#include <memory>

#include "estimator/project/convert/old_database.h"

namespace estimator::project::convert::jet {

// Opens a copy of file made at workFile (replaced when it is there). Throws OldFileError naming
// the file when it is missing, empty, truncated or not a Jet database; the work file is gone
// then.
std::unique_ptr<OldDatabase> openJetFile(const std::filesystem::path& file, const std::filesystem::path& workFile);

}  // namespace estimator::project::convert::jet
