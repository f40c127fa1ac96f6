#pragma once
// The hand-over files the estimating program writes into a plan's data folder before the
// editor starts: the storey file "階情報.csv", the section-list file "断面リスト.csv" and the
// master lists. CP932 text, one record a line, fields separated by one TAB, no header.
//
// Reading is all or nothing: a file that is malformed (a storey height that is no number, a
// 16-bit field that is no integer or does not fit, bytes that are not CP932) is refused with a
// message naming the file and the line, and nothing of any file is kept. Lines that are only
// passed over (a storey without layers, an unknown kind code, a section line failing its checks)
// are listed, so the editor can tell the user about all of them at once.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "planeditor/model/start/start_data.h"

namespace planeditor::model {

// What the reader needs of the drawings: the number of a layer by name (nullopt: no such
// layer) on the plan and on the earthwork drawing, and the plan's bounds of the storey layers.
struct LayerLookup {
  std::function<std::optional<int>(const std::string&)> plan;
  std::function<std::optional<int>(const std::string&)> soil;
};

// A refused read: the message names the file and the line.
struct StartFileError {
  std::string message;
};

struct StartRead {
  start::StartData data;
  // The lines passed over, one text each ("断面リスト.csv 12行目: ..."), and the lists that
  // could not be read because an earlier file was missing.
  std::vector<std::string> dropped;
};

// Field n (from 0) of a TAB-separated line; empty when the line has fewer fields.
std::string tabField(std::string_view line, int n);

// A text that reads as a decimal number (blanks around it allowed); nullopt otherwise.
std::optional<double> numericValue(std::string_view text);

// The list number and storey index of a kind code and floor text; nullopt for a code that
// names no list or a floor text of three characters or more. The storey index is -1 when no
// storey matches, and for fittings and sleeves.
struct KindFloor {
  int list = 0;
  int floorIdx = -1;
};
std::optional<KindFloor> sectKindFloor(std::string_view kindCode, std::string_view floorText,
                                       const std::vector<start::FloorInf>& floors);

// Reads the three kinds of start files from the folder, in the order storey file, section
// lists, master lists.
std::variant<StartRead, StartFileError> readStartData(const std::filesystem::path& dataFolder,
                                                      const LayerLookup& layers);

// The one message that lists the passed-over lines; empty when there is none.
std::string droppedLinesMessage(const std::vector<std::string>& dropped);

// Position of the last master entry whose code equals the code exactly; -1 when none or the
// list kind is not 0 to 3.
int listIdx(const start::MasterLists& masters, int listKind, std::string_view code);
// The code at that position; empty when there is none.
std::string listName(const start::MasterLists& masters, int listKind, int position);

// The storey whose floor name followed by "_" begins the layer name, and the summed height of
// the storeys before it; index 0 (and the sum of every height) when none matches.
struct FloorOfLayer {
  int index = 0;
  double level = 0;
};
FloorOfLayer flrIdxByLayer(const std::vector<start::FloorInf>& floors, std::string_view layerName);

}  // namespace planeditor::model
