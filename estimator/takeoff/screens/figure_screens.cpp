#include "estimator/takeoff/screens/figure_screens.h"

#include <map>
#include <string>

namespace estimator::takeoff::screens {

namespace {
std::map<std::string, FigureShow, std::less<>>& registry() {
  static std::map<std::string, FigureShow, std::less<>> r;
  return r;
}
}  // namespace

void registerFigureScreen(std::string_view figureForm, FigureShow show) {
  if (show) registry()[std::string(figureForm)] = std::move(show);
  else registry().erase(std::string(figureForm));
}

const FigureShow* figureScreen(std::string_view figureForm) {
  const auto it = registry().find(figureForm);
  return it == registry().end() ? nullptr : &it->second;
}

}  // namespace estimator::takeoff::screens
