#pragma once
// The arguments of a bench that takes up to `most` sizes (whole numbers above 0), "--rounds K"
// and a folder to work in, in any order: anything else is the folder (the system's temporary
// folder when none is given).
//
//   const bench::SizeArgs args(argc, argv, 2, 3);
//   const int files = static_cast<int>(args.size(0, 2000));
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace bench {

struct SizeArgs {
  SizeArgs(int argc, char** argv, std::size_t most, int defaultRounds) : rounds(defaultRounds), folder(std::filesystem::temp_directory_path()) {
    for (int i = 1; i < argc; ++i) {
      char* end = nullptr;
      const long n = std::strtol(argv[i], &end, 10);
      if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
      else if (*argv[i] && !*end && n > 0 && sizes.size() < most) sizes.push_back(n);
      else folder = argv[i];
    }
  }
  // The i-th size given (from 0), or fallback.
  long size(std::size_t i, long fallback) const { return i < sizes.size() ? sizes[i] : fallback; }

  std::vector<long> sizes;
  int rounds;
  std::filesystem::path folder;
};

}  // namespace bench
