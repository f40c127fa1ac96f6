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

std::map<std::string, FigureRefusal, std::less<>>& refusals() {
  static std::map<std::string, FigureRefusal, std::less<>> r;
  return r;
}

void registerFigureScreen(std::string_view figureForm, FigureShow show, FigureRefusal refusal) {
  if (show && refusal) refusals()[std::string(figureForm)] = std::move(refusal);
  else refusals().erase(std::string(figureForm));
  if (show) registry()[std::string(figureForm)] = std::move(show);
  else registry().erase(std::string(figureForm));
}

bool figureRefused(std::string_view figureForm, project::screens::ScreenContext& ctx) {
  const auto it = refusals().find(figureForm);
  return it != refusals().end() && it->second(ctx);
}

const FigureShow* figureScreen(std::string_view figureForm) {
  const auto it = registry().find(figureForm);
  return it == registry().end() ? nullptr : &it->second;
}

namespace {
std::map<std::string, TableTakeUp, std::less<>>& takeUps() {
  static std::map<std::string, TableTakeUp, std::less<>> r;
  return r;
}
}  // namespace

void registerTableTakeUp(std::string_view figureForm, TableTakeUp takeUp) {
  if (takeUp) takeUps()[std::string(figureForm)] = std::move(takeUp);
  else takeUps().erase(std::string(figureForm));
}

const TableTakeUp* tableTakeUp(std::string_view figureForm) {
  const auto it = takeUps().find(figureForm);
  return it == takeUps().end() ? nullptr : &it->second;
}

}  // namespace estimator::takeoff::screens
