/*
 * Holds one opener for the whole program; registering again replaces it, and an empty one turns
 * openPrintSettings() into a no-op.
 */
#include "estimator/project/screens/print_settings_opener.h"

namespace estimator::project::screens {

namespace {
// A function-local static is built at the first call, whatever the order of static initialisation.
PrintSettingsOpener& opener() {
  static PrintSettingsOpener open;
  return open;
}
}  // namespace

void registerPrintSettings(PrintSettingsOpener open) { opener() = std::move(open); }

bool hasPrintSettings() { return static_cast<bool>(opener()); }

void openPrintSettings(ScreenContext& ctx, PrintSettingsKind kind, int sheetKey, QWidget* owner) {
  if (const PrintSettingsOpener& open = opener()) open(ctx, kind, sheetKey, owner);
}

}  // namespace estimator::project::screens
