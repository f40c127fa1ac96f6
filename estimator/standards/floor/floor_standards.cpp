#include "estimator/standards/floor/floor_standards.h"

#include <stdexcept>

namespace estimator::standards::floor {

const JointRuleColumns& jointRule(int element) {
  static const JointRuleColumns rules[2] = {{"<スラブ>", "継手箇所1", "継手床長", "継手箇所2"},
                                            {"<礎　版>", "礎版継手箇所1", "礎版継手床長", "礎版継手箇所2"}};
  if (element < 0 || element > 1) throw std::out_of_range("floor joint rule");
  return rules[element];
}

}  // namespace estimator::standards::floor
