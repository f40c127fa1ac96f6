// A stand-in for the plan editor in tests: writes its arguments, one a line, to the file named
// by $VUDADI_STAND_IN_RECORD, then waits for $VUDADI_STAND_IN_WAIT_FILE to appear (when set)
// and exits with $VUDADI_STAND_IN_EXIT (default 0). With $VUDADI_STAND_IN_ADD_MARK it first
// appends that line (CR LF) to 追加リスト.CSV of the data folder, as the editor does for a mark
// the user added.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  if (const char* record = std::getenv("VUDADI_STAND_IN_RECORD")) {
    std::ofstream out(record);
    for (int i = 1; i < argc; ++i) out << argv[i] << "\n";
  }
  if (const char* mark = std::getenv("VUDADI_STAND_IN_ADD_MARK"); mark && argc > 1) {
    const std::string arg = argv[1];
    const auto comma = arg.find(',');
    if (comma != std::string::npos) {
      std::ofstream out(std::filesystem::path(arg.substr(comma + 1)) / "追加リスト.CSV", std::ios::app | std::ios::binary);
      out << mark << "\r\n";
    }
  }
  if (const char* wait = std::getenv("VUDADI_STAND_IN_WAIT_FILE"))
    for (int i = 0; i < 2000 && !std::filesystem::exists(wait); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const char* code = std::getenv("VUDADI_STAND_IN_EXIT");
  return code ? std::atoi(code) : 0;
}
