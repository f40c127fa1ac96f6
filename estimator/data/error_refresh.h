#pragma once
// The error definitions the master upgrade brings back to their shipped wording at every
// upgrade: the definitions of the foundation, column, beam, floor, wall and miscellaneous
// checks whose texts changed between releases (and the beam's warning for a span without a
// section, which is calculated on an empty one, and the slab bar pass's width-stop bars without a
// diameter, which now names a 0 too), and of the stored-value check, whose errors must
// stop the run whatever a company made of the element checks. Their texts are the rows of the seed file;
// every other definition (the company may have reworded it) is left alone.
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::data {

// The 213 codes, in ascending order.
const std::vector<std::string_view>& refreshedErrorCodes();

// Deletes the rows of those codes and writes them again from the seed, in the caller's
// transaction: afterwards each code has exactly one row with the seed's texts.
void refreshErrorDefinitions(platform::db::Connection& db);

// Whether each code has exactly one row, holding the seed's texts to the byte.
bool errorDefinitionsRefreshed(platform::db::Connection& db);

}  // namespace estimator::data
