// How token names and expressions appear in generated compilers.
#pragma once

#include <string>

#include "quenby/quenby.h"

namespace ludrix::quenby {

// Every character other than an ASCII letter or digit becomes "_"; a
// leading digit gets a "T" in front.
std::string SafeIdentifier(const std::string& name);
// "t_" + SafeIdentifier(name); "t_ignore" for an ignore token.
std::string TokenIdentifier(const AToken& token);

enum class TargetLanguage { Scheme, Java, CSharp, Delphi };
// The expression escaped for a string literal of the target and wrapped in
// "^(" and ")".
std::string PatternLiteral(const std::string& expression, TargetLanguage target);
// Whether a match of the expression may depend on the text before its
// start: "^" outside a class, \b, \B or a look-behind (any "(?<").  The
// generated scanners match at an offset into the whole input; such an
// expression is matched on the rest of the input instead, as the
// program's own scanner does.  Errs on the side of true.
bool LooksBeforeItsStart(const std::string& expression);
// A matched text with tab, CR LF, CR and LF written as escapes.
std::string EscapeControls(const std::string& text);

}  // namespace ludrix::quenby
