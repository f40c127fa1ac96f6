#include "planeditor/calc/kind_calculation.h"

#include <cmath>

#include "planeditor/calc/area_foundation_calc.h"
#include "planeditor/calc/base_floor_calc.h"
#include "planeditor/calc/beam_calc.h"
#include "planeditor/calc/floor_calc.h"
#include "planeditor/calc/foundation_calc.h"
#include "planeditor/calc/parapet_stairs_calc.h"
#include "planeditor/calc/pillar_calc.h"
#include "planeditor/calc/wall_calc.h"
#include "planeditor/model/plan_files/plan_settings.h"
#include "platform/cad/geom.h"

namespace planeditor::calc {

namespace mm = model::member;

namespace {

const char* kindName(int kind) {
  static const char* names[] = {"",   "基礎", "連続基礎", "礎版",       "床",  "柱",
                                "SB柱", "梁",   "壁",       "ﾊﾟﾗﾍﾟｯﾄ", "階段"};
  return kind >= mm::kFoundation && kind <= kKindCount ? names[kind] : "";
}

bool blank(const std::string& s) { return s.find_first_not_of(" \t　") == std::string::npos; }

}  // namespace

std::string badPlacementText(int kind) {
  return std::string("層目の") + kindName(kind) + "ﾃﾞｰﾀに不正な配置状態の部材があります。削除後再配置してください。";
}

std::string failureLine(int kind) { return std::string(kindName(kind)) + "　失敗しました。"; }

std::string failureList(const std::vector<bool>& failed) {
  std::string out;
  for (const int k : kFailureOrder) {
    if (k >= static_cast<int>(failed.size()) || !failed[static_cast<std::size_t>(k)]) continue;
    if (!out.empty()) out += "\r\n";
    out += failureLine(k);
  }
  return out;
}

std::string miscBlock(std::int32_t id, const model::start::FloorInf& floor, const model::member::SpZatuInf& zatu,
                      const std::string& sumKai) {
  bool any = false;
  for (const auto& row : zatu.ConFrm)
    for (const auto& c : row) any = any || !blank(c);
  for (const auto& row : zatu.Tekkin)
    for (const auto& c : row) any = any || !blank(c);
  if (!any) return {};
  std::string out;
  auto field = [&out](const std::string& v) {
    out += v;
    out += '\t';
  };
  for (int r = 0; r < model::member::SpZatuInf::kRows; ++r) {
    if (r > 0) out += "\r\n";
    if (r == 0) {
      for (const std::string& v : {std::to_string(id), floor.vertName, floor.floorName, zatu.CalSp, zatu.Mark,
                                   zatu.Basyo, sumKai})
        field(v);
    } else {
      for (int i = 0; i < 7; ++i) field({});
    }
    for (const auto& c : zatu.ConFrm[static_cast<std::size_t>(r)]) field(c);
    for (const auto& c : zatu.Tekkin[static_cast<std::size_t>(r)]) field(c);
    field(r == 0 ? zatu.Kutai : std::string());
    field(r == 0 ? zatu.PC : std::string());
  }
  return out;
}

void appendMisc(std::string& misc, const std::string& block) {
  if (block.empty()) return;
  if (!misc.empty()) misc += "\r\n";
  misc += block;
}

const model::start::SectionEntry* sectionAt(const model::start::StartData& data, int list, int index) {
  const auto& l = data.sections[static_cast<std::size_t>(list)];
  if (index < 0 || index >= static_cast<int>(l.size())) return nullptr;
  return &l[static_cast<std::size_t>(index)];
}

double sizeAt(const model::start::SectionEntry& s, std::size_t i) { return i < s.sizes.size() ? s.sizes[i] : 0; }

std::string formCode(const model::start::StartData& data, int index) {
  const auto& list = data.masters.lists[model::start::kFormList];
  if (index < 0 || index >= static_cast<int>(list.size())) return {};
  return list[static_cast<std::size_t>(index)].code;
}

int lineDirection(const tbl::CalcTables& tables, int line) {
  if (line < 0 || line >= static_cast<int>(tables.blines.size())) return 2;
  const int kind = tables.blines[static_cast<std::size_t>(line)].kind;
  return kind == mm::kYLine ? 0 : kind == mm::kXLine ? 1 : 2;
}

void memberHead(LineFields& f, const CalcRun& run, int floor, std::int32_t id, const std::string& code,
                const std::string& symbol) {
  const model::start::FloorInf& fl = run.data.floors.at(static_cast<std::size_t>(floor));
  f.add(std::to_string(id));
  f.add("0");
  f.add(code);
  f.add(symbol);
  f.add(fl.vertName);
  f.add(fl.floorName);
}

void lineMemberHead(LineFields& f, const CalcRun& run, int floor, const tbl::SpartCalcHeader& h,
                    const std::string& code, const std::string& symbol, double length) {
  memberHead(f, run, floor, h.id, code, symbol);
  f.add(std::to_string(lineDirection(run.tables, h.line)));
  f.add(h.xLabel);
  f.add(h.yLabel);
  f.add(numberText(platform::cad::geom::roundOff(length, 0)));
}

std::string numberText(double v) {
  if (v == 0) return "0";
  return model::plan_files::shortestReal(v);
}

std::string idText(std::int32_t id) { return id > 0 ? std::to_string(id) : std::string(); }

platform::cad::Point crospAt(const CalcRun& run, int crosp) {
  const auto& c = run.tables.crosps.at(static_cast<std::size_t>(crosp));
  return {c.x, c.y};
}

std::unique_ptr<KindCalculation> makeKindCalculation(int kind) {
  switch (kind) {
    case model::member::kFoundation: return std::make_unique<FoundationCalculation>();
    case model::member::kAreaFoundation: return std::make_unique<AreaFoundationCalculation>();
    case model::member::kBaseFloor: return std::make_unique<BaseFloorCalculation>();
    case model::member::kFloor: return std::make_unique<FloorCalculation>();
    case model::member::kPillar: return std::make_unique<PillarCalculation>();
    case model::member::kSBPillar: return std::make_unique<SBPillarCalculation>();
    case model::member::kBeam: return std::make_unique<BeamCalculation>();
    case model::member::kWall: return std::make_unique<WallCalculation>();
    case model::member::kParapet: return std::make_unique<ParapetCalculation>();
    case model::member::kStairs: return std::make_unique<StairsCalculation>();
    default: return nullptr;
  }
}

}  // namespace planeditor::calc
