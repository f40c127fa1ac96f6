#pragma once
// The beam step of the calculation run (Hari_Keisan) and the state its span steps share: the
// settings and lookups read once, the take-off line being calculated (header and spans), the
// storey being calculated, the span sections at that storey and the result writer.
//
// The step reads 梁拾い line by line; for every storey of a line's range it loads the sections of
// all spans, then runs the span steps span by span in row order, each under its gate. The span
// steps are given to the step as a table, so each can be built and tested on its own; a step
// that is not there yet writes nothing.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "estimator/calc/beam/beam_lookups.h"
#include "estimator/calc/beam/beam_records.h"
#include "estimator/calc/beam/beam_section.h"
#include "estimator/calc/beam/beam_settings.h"
#include "estimator/calc/beam/beam_standards.h"
#include "estimator/calc/beam/span_geometry.h"
#include "estimator/calc/beam/support_width.h"
#include "estimator/calc/common/element_run.h"
#include "estimator/calc/result/result_row.h"
#include "estimator/calc/result/side_tables.h"
#include "estimator/shell/element_names/element_names.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::beam {

class BeamRun : public common::ElementRun {
 public:
  // Reads the settings, lookups and the section index (the conditions: the run's, or else the
  // project's), and takes the next 連番 of 計算. Every read error reaches the caller.
  // Given a progress window, the step's phase is opened on it first and the settings name their
  // tables there as they are read.
  explicit BeamRun(platform::db::Connection& project, const shell::lookups::ProjectConditions* conditions = nullptr,
                   const lists::index::readers::IndexCache* indexes = nullptr,
                   platform::progress::ProgressSink* progress = nullptr);

  BeamSettings settings;
  BeamStandards standards;
  BeamLookups lookups;
  SectionIndex sectionIndex;
  SupportWidths supports;
  const shell::element_names::ElementNames& elementNames;

  HariTori tori;                    // the line being calculated
  std::vector<HariSpan> spans;      // its spans in row order (span n at n − 1)
  std::vector<HariDanmen> sections; // their sections at the storey being calculated
  std::vector<SpanGeometry> geometry;  // their geometry at that storey (span geometry step)
  std::vector<SpanLayout> layout;      // their bars by position
  // The concrete heights of the end pieces of D and E ends (HariTanbuCon), rounded to 2
  // decimals and signed, left by the concrete step for the formwork; per span of the line.
  struct EndHeights {
    Currency left, right;
  };
  std::vector<EndHeights> endHeights;
  // The widths found at the line's first storey for the support at the left end of span 1: a
  // column side named with L, M or R, a column side named with U, C or D, a beam.
  std::array<Currency, 3> firstStoreyWidths{};
  int kaiCode = 0;                  // the storey being calculated
  int kaiCode1 = 0, kaiCode2 = 0;   // the line's storey range
  std::size_t span = 0;             // the span being calculated (0-based)

  // notes: spans without a section at a storey, lines whose storeys the storey table does not
  // name, spans before the first header.

  // "記号 G1  階コード 3" of the span being calculated; "" outside a span.
  std::string where() const override;

  const HariSpan& currentSpan() const { return spans[span]; }
  const HariDanmen& currentSection() const { return sections[span]; }
  HariSpan& currentSpan() { return spans[span]; }
  SpanGeometry& currentGeometry() { return geometry[span]; }
  const SpanGeometry& currentGeometry() const { return geometry[span]; }

  // HariTori_KaiSet: the line's multiplier and beam count for the storey, and the widths of the
  // line's two ends (at the line's last storey) where an end instruction is given.
  void setUpLineForStorey();
  // The code of the storey the line's 集計階 names; 0 when it is blank or names no storey.
  int totalStoreyCode() const;
  // Keisan_RowInit: the columns every beam row of 計算 shares, for the current span at the
  // current storey; the caller sets 部材コード and its own columns, then writes the row.
  result::ResultRow resultRow() const;
  // The storey code of the result rows of the current span (階コード; 階コード元 in *origin).
  int rowStorey(int* origin = nullptr) const;

  // Appends a row of グラウト: X and Y in mm, area, faces; the 連番 continues the table.
  void writeGrout(int structure, const platform::db::Value& element, const std::string& mark, Currency x, Currency y,
                  Currency area, int faces, std::int64_t id);
  std::int64_t nextGrout() const { return grout_.next(); }
  // Appends a row of 鉄筋架台計算 (stands) or かんざし筋計算 (hairpins) for the current span.
  void writeBarCount(bool stands, std::int64_t count);
  // Appends a row of 高所 for the current span.
  void writeHighPlace(Currency quantity, const std::string& formula);
  // Appends a row of 派生: the plan area a beam takes up in a slab (code 1) or footing slab (2).
  void writeDerived(int code, int storey, const std::string& mark, Currency area);
  // Appends a row of 小口型枠 for an end of the current span: the receiving element and its
  // storey, the span's element, the formwork kind, the area of one end and the structure
  // division; places and multiple are the span's beam count and the line's multiplier.
  void writeEndFormwork(int target, int storey, int connecting, const std::string& kind, Currency area, int structure);
  std::int64_t nextEndFormwork() const { return endFormwork_.next(); }
  // The progress window the step's phase was opened on while the run was built; null when none.
  const platform::progress::ProgressSink* openedOn() const { return openedOn_; }

 private:
  result::GroutWriter grout_;
  platform::db::Statement stands_, hairpins_;
  result::HighPlaceWriter highPlace_;
  result::DerivedWriter derived_;
  result::EndFormworkWriter endFormwork_;
  std::int64_t nextStand_ = 1, nextHairpin_ = 1;
  const platform::progress::ProgressSink* openedOn_ = nullptr;
};

using SpanStep = std::function<void(BeamRun&)>;

// The steps of a span in their order; an empty one is passed over.
struct SpanSteps {
  SpanStep geometry;     // always
  SpanStep concrete;     // always
  SpanStep formwork;     // 物件概要２.型枠計測 = 1
  SpanStep derived;      // 計算情報.床計算 = 2
  SpanStep endFormwork;  // 物件概要２.型枠計測 = 1
  SpanStep rebar;        // 物件概要２.鉄筋計測 = 1
  SpanStep rebarStands;  // 計算情報.鉄筋架台自動計算 = 1
  SpanStep hairpins;     // 計算情報.かんざし筋自動計算 = 1
  SpanStep highPlace;    // always
};

// Hari_Keisan: every line of 梁拾い (comment rows left out) for every storey of its range.
// Returns false when the user cancelled (the rows written so far stay), true otherwise.
bool Hari_Keisan(BeamRun& run, platform::progress::ProgressSink& progress, const SpanSteps& steps);

// The notes of a run as the one message after the step shows them: the first 20 and how many
// more there were; empty when there is nothing to say.
std::string beamRunMessage(const std::vector<std::string>& notes);

}  // namespace estimator::calc::beam
