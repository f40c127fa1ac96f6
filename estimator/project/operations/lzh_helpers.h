#pragma once
// The archive helpers of the compressed save and restore: guarded calls of the LHA layer
// (platform/archive) with the messages the users know, and the emptying of the two archive work
// folders. The commands are the archiver's: "e" extracts the members into a folder without
// their stored folders, "a" (with "-r" for folders) adds to an archive, made when missing.
#include <filesystem>
#include <string>
#include <string_view>

#include "estimator/project/connection_state.h"
#include "estimator/shell/user_prompt.h"

namespace estimator::project::operations {

// -1: the archive layer answers (it is part of the program, so always).
int Lzh_CheckVersion();
// 0: idle (the layer serves every caller at once; it is never busy).
int Lzh_CheckRunning();
// -1 for a whole LHA archive; 0 after "ファイル … は LHx形式で圧縮されたファイルでないか、壊れて
// いる可能性があります。".
int Lzh_CheckArchive(const std::filesystem::path& archive, shell::UserPrompt& prompt);
// 0 when every member is in the destination; -1 after the check's or the extraction's message.
// A member whose name would leave the destination fails the whole extraction before anything
// is written.
int Lzh_Extract(std::string_view command, const std::filesystem::path& archive, const std::filesystem::path& destination,
                shell::UserPrompt& prompt);
// false when added (several calls fill one archive; a member of the same name is replaced); true
// after the failure message.
bool Lzh_Compress(std::string_view command, const std::filesystem::path& source, const std::filesystem::path& archive,
                  shell::UserPrompt& prompt);
// The archive is the folder + the source's name with "lzh" for its last three characters.
bool Lzh_CompressToFolder(std::string_view command, const std::filesystem::path& source,
                          const std::filesystem::path& folder, shell::UserPrompt& prompt);
std::filesystem::path lzhArchiveInFolder(const std::filesystem::path& source, const std::filesystem::path& folder);
// The .MDF member's name; "" when none or the archive cannot be read.
std::string Lzh_FindMdf(const std::filesystem::path& archive);

// The server's and this workstation's archive work folders emptied and removed; a folder that
// is not there, a locked file or a sub-folder is passed over (a folder with sub-folders stays).
void Del_ServerLzhTemp(const ConnectionState& state);
void Del_LocalLzhTemp(const ConnectionState& state);

}  // namespace estimator::project::operations
