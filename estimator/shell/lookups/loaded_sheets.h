#pragma once
// The list sheets (and the storey table's sheet Frm_G7) loaded now, each with its save: what the
// figure take-off screens' refresh (Kai_ReLoad) asks to write before it reads the lists. A sheet
// adds itself once it has loaded and leaves when it unloads; the figure screens pass
// loadedListSheets() as the open grids.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/shell/lookups/storey_cache.h"

namespace estimator::shell::lookups {

class LoadedSheets : public OpenGrids {
 public:
  // `owner` tells entries of one form name apart (a sheet per frame); save returns false after
  // a failure it has shown.
  void add(std::string formName, const void* owner, std::function<bool()> save);
  void remove(const void* owner);
  bool isLoaded(std::string_view formName) const;

  // Every loaded sheet of that form name writes its table; a failure has been shown by the
  // sheet and leaves its rows on screen.
  void saveIfLoaded(std::string_view formName) override;

 private:
  struct Entry {
    std::string form;
    const void* owner;
    std::function<bool()> save;
  };
  std::vector<Entry> entries_;
};

// The program's one registry.
LoadedSheets& loadedListSheets();

}  // namespace estimator::shell::lookups
