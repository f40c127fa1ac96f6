#pragma once
// The schema and seed files of estimator/data, compiled into the program (see
// embed_files.cmake): paths relative to estimator/data ("schema/masters/ＲＣ名称マスター.sql",
// "seed/ＲＣ名称マスター/鉄筋名称.tsv"), contents as UTF-8 text.
#include <optional>
#include <span>
#include <string_view>

namespace estimator::data {

struct EmbeddedFile {
  std::string_view path;
  std::string_view content;
};

// Every embedded file, sorted by path.
std::span<const EmbeddedFile> embeddedFiles();

// The content of one file, or nothing when no such file is embedded.
std::optional<std::string_view> embeddedFile(std::string_view path);

}  // namespace estimator::data
