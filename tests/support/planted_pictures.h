#pragma once
// Pictures a screen draws into a folder of its own, against a link planted under a picture's
// name: one link to a file of somebody's, one to where nothing is yet, and a damaged picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace tests {

struct PlantedPictures {
  std::filesystem::path kept, planted;  // what the links point at

  // Links at toKept and toNothing, a damaged file at damaged (names of the folder's pictures).
  PlantedPictures(const std::filesystem::path& folder, const char* toKept, const char* toNothing, const char* damaged)
      : kept(folder.parent_path() / "kept.txt"), planted(folder.parent_path() / "planted.gif") {
    std::ofstream(kept) << "not a picture";
    std::filesystem::create_symlink(kept, folder / toKept);
    std::filesystem::create_symlink(planted, folder / toNothing);
    std::ofstream(folder / damaged) << "damaged";
  }

  // Each of the names a regular file of the folder that loads, and neither link written through.
  void expectDrawnAgain(const std::filesystem::path& folder, std::initializer_list<const char*> names) const {
    for (const char* name : names) {
      EXPECT_EQ(std::filesystem::symlink_status(folder / name).type(), std::filesystem::file_type::regular) << name;
      EXPECT_FALSE(QImage(QString::fromStdString((folder / name).string())).isNull()) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(planted));
    std::string text;
    std::getline(std::ifstream(kept), text);
    EXPECT_EQ(text, "not a picture");
  }
};

}  // namespace tests
