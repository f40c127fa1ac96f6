#include "estimator/shell/lookups/loaded_sheets.h"

#include <algorithm>

namespace estimator::shell::lookups {

void LoadedSheets::add(std::string formName, const void* owner, std::function<bool()> save) {
  remove(owner);
  entries_.push_back({std::move(formName), owner, std::move(save)});
}

void LoadedSheets::remove(const void* owner) {
  std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
}

bool LoadedSheets::isLoaded(std::string_view formName) const {
  return std::any_of(entries_.begin(), entries_.end(), [formName](const Entry& e) { return e.form == formName; });
}

void LoadedSheets::saveIfLoaded(std::string_view formName) {
  // A save may show a message, and a message's event loop may unload a sheet: walk a copy.
  const std::vector<Entry> now = entries_;
  for (const Entry& e : now)
    if (e.form == formName && e.save) e.save();
}

LoadedSheets& loadedListSheets() {
  static LoadedSheets sheets;
  return sheets;
}

}  // namespace estimator::shell::lookups
