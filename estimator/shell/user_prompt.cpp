/*
 * Turns a caught error into text by errorText for the string dbError.
 */
#include "estimator/shell/user_prompt.h"

#include "estimator/shell/db_objects.h"

namespace estimator::shell {

void UserPrompt::dbError(const std::exception& error, bool halfWidthTitle) { dbError(errorText(error), halfWidthTitle); }

}  // namespace estimator::shell
