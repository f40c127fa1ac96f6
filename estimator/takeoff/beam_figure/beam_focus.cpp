/*
 * Works out by name which control gets the focus after Enter, or after Shift+Enter when shift is
 * 1. focusTarget tries its rules in order and the first match returns: the line header, the span
 * slots and joints, the current span, and last the settings pages, whose end leads back to the
 * line list. Controls that may be hidden are passed over by asking the state's shown callback, so
 * the route follows what is visible. An empty result means that no rule gives a target.
 */
#include "estimator/takeoff/beam_figure/beam_focus.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace estimator::takeoff::beam_figure {

namespace {

// Gives names in the form "imSupan(2)", which the comparisons below have to match exactly.
std::string at(std::string_view name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

// The settings pages' orders; 設定１'s option group is one stop, named by the chosen option.
std::vector<std::string> pageOrder(int page, int option) {
  // Pages 0 to 4 have their own case and page 5 takes the default. focusTarget finds a control by
  // searching the pages in turn, so a name must stand on one page only; on a second page it would
  // never be reached.
  switch (page) {
    case 0: return {at("optList", option), "cmbAnc", "cmbKatawakuX1", "cmbKatawakuX2", "cmbKatawakuY"};
    case 1:
      return {at("cmbSetu", 0), at("cmbSetu", 2), at("cmbSetu", 1), at("cmbSetu", 3), at("cmbGen", 0), at("cmbGen", 1),
              at("cmbV8ADD", 0), at("cmbV8ADD", 2), at("cmbV8ADD", 1), at("cmbV8ADD", 3), at("imtV8ADD", 0),
              at("imtV8ADD", 1)};
    case 2:
      return {at("imTextCut", 0), at("imtV8ADD", 2), at("imTextCut", 2), at("imtV8ADD", 4),
              at("imTextCut", 1), at("imtV8ADD", 3), at("imTextCut", 3), at("imtV8ADD", 5)};
    case 3:
      return {at("imHukashi", 0), at("imHukashi", 1), at("imHukashi", 2), at("imHukashi", 3), at("imSMark", 0),
              at("imSMark", 1), at("imSMark", 2), at("imSMark", 3), at("imId", 0), at("cmbV8ADD", 4)};
    case 4:
      return {at("cmbPlateUmu", 0), at("cmbPlateUmu", 1), at("cmbPlateUmu", 2), at("cmbPlateUmu", 3),
              at("imTextPHaba", 0), at("imTextPHaba", 1), at("imtV8ADD", 13), at("imtV8ADD", 14),
              at("imtV8ADD", 15), at("imtV8ADD", 16)};
    default:
      return {at("imtV8ADD", 6), at("imtV8ADD", 7), at("imtV8ADD", 8), at("imtV8ADD", 9), at("imtV8ADD", 10),
              at("cmbV8ADD", 5), at("imtV8ADD", 11), at("cmbV8ADD", 6), at("imtV8ADD", 12)};
  }
}

// Runs of the line header that go one step each way; their ends are rules of their own.
const std::array<std::vector<std::string>, 2> kHeaderRuns = {
    std::vector<std::string>{"TSS", "imTMei", "imTKai(0)", "imTKai(1)", "imTBSuu", "imTHSuu", "imShukei", "imSupanT",
                             "imHashiraHabaKsT", "imHashiraHabaKT"},
    std::vector<std::string>{"cmbPlate", "imTanbuLhT", "imTanbuLiT", "imTanbuLjT", "imTanbuLkT", "imTanbuRhT",
                             "imTanbuRiT", "imTanbuRjT", "imTanbuRkT"}};

}  // namespace

std::string focusTarget(std::string_view control, int shift, const FocusState& st) {
  if (shift != 0 && shift != 1) return {};
  const bool back = shift == 1;
  // Picks the first candidate that is shown. The fallback is returned without being checked, also
  // when st.shown is not set.
  const auto first = [&](std::initializer_list<std::string> candidates, std::string fallback) {
    for (const std::string& c : candidates)
      if (st.shown && st.shown(c)) return c;
    return fallback;
  };
  const std::string name(control);
  const auto paren = name.find('(');
  const std::string base = name.substr(0, paren);
  // stoi stops at the closing parenthesis, so "imSKK(3)" gives base imSKK and i 3. A plain name
  // gets -1, which fails the range checks of the slot and joint rules.
  const int i = paren == std::string::npos ? -1 : std::stoi(name.substr(paren + 1));
  const std::string chosen = at("optList", st.option);
  const auto rightHaunchBack = [&] {
    return first({"imTanbuRk", "imTanbuRj", "imTanbuRi", "imTanbuRh"}, "cmbTanbuR");
  };
  const auto tabFirst = [&] { return pageOrder(st.page, st.option).front(); };

  // Line list and header.
  if (name == "TSS") return back ? "Close" : "imTMei";
  // Two routes part here and meet again at Combo1 or imHariK(0): one through ImFSKKT, cmbPlate and
  // the second header run, the other through imTanbuKsT(0) to imTanbuKT(1).
  if (name == "imHashiraHabaKT") return back ? "imHashiraHabaKsT" : first({"ImSKKT", "ImFSKKT"}, "imTanbuKsT(0)");
  if (name == "ImSKKT") return back ? "imHashiraHabaKT" : first({"ImFSKKT"}, "imTanbuKsT(0)");
  if (name == "ImFSKKT") return back ? first({"ImSKKT"}, "imHashiraHabaKT") : "cmbPlate";
  if (name == "cmbPlate") return back ? "ImFSKKT" : "imTanbuLhT";
  if (name == "imTanbuRkT") return back ? "imTanbuRjT" : first({"Combo1"}, "imHariK(0)");
  if (name == "imTanbuKsT(0)") return back ? first({"ImSKKT"}, "imHashiraHabaKT") : "imTanbuKT(0)";
  if (name == "imTanbuKT(0)") return back ? "imTanbuKsT(0)" : "imTanbuKsT(1)";
  if (name == "imTanbuKsT(1)") return back ? "imTanbuKT(0)" : "imTanbuKT(1)";
  if (name == "imTanbuKT(1)") return back ? "imTanbuKsT(1)" : first({"Combo1"}, "imHariK(0)");
  if (name == "Combo1") return back ? first({"imTanbuRkT"}, "imTanbuKT(1)") : "imHariK(0)";
  // Both ends of each run have already returned above, which keeps k - 1 and k + 1 inside the run;
  // a new end needs its own rule there.
  for (const std::vector<std::string>& run : kHeaderRuns)
    for (std::size_t k = 0; k < run.size(); ++k)
      if (run[k] == name) return back ? run[k - 1] : run[k + 1];

  // The span page: s a slot 0-3, e a joint 0-4.
  if (base == "imHariK" && i >= 0 && i < 4) {
    // Slot s lies between joints s and s + 1. With the fields shown, Enter goes from imHariK(1) to
    // imSupan(1), imHashiraHabaKs(2), imHashiraHabaK(2), imTanbuKs(2), imTanbuK(2), imSKK(1) and
    // then imHariK(2).
    if (!back) return at("imSupan", i);
    return i == 0 ? first({"Combo1", "imTanbuRkT"}, "imTanbuKT(1)") : first({at("imSKK", i - 1)}, at("imTanbuK", i));
  }
  if (base == "imSupan" && i >= 0 && i < 4) {
    if (back) return at("imHariK", i);
    // Joint 0 comes after the first slot's imSupan, and only if its field is shown; otherwise
    // Enter goes straight to joint 1.
    return i == 0 ? first({at("imTanbuKs", 0)}, at("imHashiraHabaKs", 1)) : at("imHashiraHabaKs", i + 1);
  }
  if (base == "imHashiraHabaKs" && i >= 0 && i <= 4) {
    if (!back) return at("imHashiraHabaK", i);
    return i == 1 ? first({at("imTanbuK", 0)}, at("imSupan", 0)) : at("imSupan", i - 1);
  }
  if (base == "imHashiraHabaK" && i >= 0 && i <= 4) return back ? at("imHashiraHabaKs", i) : at("imTanbuKs", i);
  if (base == "imTanbuKs" && i >= 0 && i <= 4) {
    if (!back) return at("imTanbuK", i);
    return i == 0 ? at("imSupan", 0) : at("imHashiraHabaK", i);
  }
  if (base == "imTanbuK" && i >= 0 && i <= 4) {
    if (back) return at("imTanbuKs", i);
    if (i == 0) return at("imHashiraHabaKs", 1);
    // imSKK is numbered by the slot left of the joint, hence i - 1. When the next slot is hidden,
    // or after joint 4, the route leaves the slots for imHSuu.
    if (st.shown && st.shown(at("imSKK", i - 1))) return at("imSKK", i - 1);
    return i < 4 ? first({at("imHariK", i)}, "imHSuu") : "imHSuu";
  }
  if (base == "imSKK" && i >= 0 && i < 4) {
    if (back) return at("imTanbuK", i + 1);
    return i + 1 < 4 ? first({at("imHariK", i + 1)}, "imHSuu") : "imHSuu";
  }

  // The current span.
  if (name == "imHSuu")
    return back ? first({"imSKK(3)", "imTanbuK(4)", "imSKK(2)", "imTanbuK(3)", "imSKK(1)", "imTanbuK(2)", "imSKK(0)",
                         "imTanbuK(1)", "Combo1"},
                        "imTanbuRkT")
                : first({"imFSKK"}, "cmbTanbuL");
  if (name == "imFSKK") return back ? "imHSuu" : "cmbTanbuL";
  if (name == "cmbTanbuL")
    return back ? first({"imFSKK"}, "imHSuu") : first({"imTanbuLh", "imTanbuLi", "imTanbuLj", "imTanbuLk"}, "cmbTanbuR");
  // The sizes can be hidden one by one, so a step lists the fields ahead of it or behind it,
  // nearest first, with cmbTanbuL or cmbTanbuR as the fallback.
  if (name == "imTanbuLh") return back ? "cmbTanbuL" : first({"imTanbuLi", "imTanbuLj", "imTanbuLk"}, "cmbTanbuR");
  if (name == "imTanbuLi")
    return back ? first({"imTanbuLh"}, "cmbTanbuL") : first({"imTanbuLj", "imTanbuLk"}, "cmbTanbuR");
  if (name == "imTanbuLj")
    return back ? first({"imTanbuLi", "imTanbuLh"}, "cmbTanbuL") : first({"imTanbuLk"}, "cmbTanbuR");
  if (name == "imTanbuLk") return back ? first({"imTanbuLj", "imTanbuLi", "imTanbuLh"}, "cmbTanbuL") : "cmbTanbuR";
  if (name == "cmbTanbuR")
    return back ? first({"imTanbuLk", "imTanbuLj", "imTanbuLi", "imTanbuLh"}, "cmbTanbuL")
                : first({"imTanbuRh", "imTanbuRi", "imTanbuRj", "imTanbuRk"}, chosen);
  if (name == "imTanbuRh") return back ? "cmbTanbuR" : first({"imTanbuRi", "imTanbuRj", "imTanbuRk"}, chosen);
  if (name == "imTanbuRi") return back ? first({"imTanbuRh"}, "cmbTanbuR") : first({"imTanbuRj", "imTanbuRk"}, chosen);
  if (name == "imTanbuRj") return back ? first({"imTanbuRi", "imTanbuRh"}, "cmbTanbuR") : first({"imTanbuRk"}, chosen);
  // Enters the settings page that is open: with st.page 3 this is imHukashi(0).
  if (name == "imTanbuRk") return back ? first({"imTanbuRj", "imTanbuRi", "imTanbuRh"}, "cmbTanbuR") : tabFirst();

  // The settings pages: Enter through the page and back to the line list; Shift+Enter from a
  // page's first control falls back through the right haunch sizes.
  if (base == "optList") return back ? rightHaunchBack() : "cmbAnc";
  for (int page = 0; page < 6; ++page) {
    const std::vector<std::string> order = pageOrder(page, st.option);
    for (std::size_t k = 0; k < order.size(); ++k) {
      if (order[k] != name) continue;
      // The last control of a page leads to TSS, not to the next page: Enter on cmbKatawakuY ends
      // page 0.
      if (!back) return k + 1 < order.size() ? order[k + 1] : "TSS";
      return k == 0 ? rightHaunchBack() : order[k - 1];
    }
  }
  return {};
}

}  // namespace estimator::takeoff::beam_figure
