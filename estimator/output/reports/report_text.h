#pragma once
// The small texts the report builders make alike: a name without its padding, a material name in
// brackets, a member's mark led by its element's letters and a plain number.
#include <string>

#include "estimator/shell/element_names/element_names.h"

namespace estimator::output::reports {

// The text without the blanks before and after it (names are stored padded).
std::string trimmed(const std::string& s);

// "(name)", or "" for no name: a material grade as the totals print it.
std::string bracketed(const std::string& name);

// A mark as the totals show it: the element's letters (C, G, …) as they are stored before the
// mark itself, so a one-letter code keeps its blank ("C 1").
std::string storedMarkLabel(const shell::element_names::ElementNames& names, int element, const std::string& mark);

// A number as plain text: whole numbers without a decimal point.
std::string plainNumber(double v);

}  // namespace estimator::output::reports
