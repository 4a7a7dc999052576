// The icons of the token and rule trees: a rounded box for a token, a
// square box for a rule, and the square box with a dot for the start rule,
// like the shapes in the views.
#pragma once

#include <QIcon>

namespace quenby {

QIcon TokenIcon();
QIcon RuleIcon();
QIcon StartRuleIcon();

}  // namespace quenby
