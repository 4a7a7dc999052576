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
// A matched text with tab, CR LF, CR and LF written as escapes.
std::string EscapeControls(const std::string& text);

}  // namespace ludrix::quenby
