// The HTML pages of the grammar editor's "First && Follow" page: one for
// each LL(1) condition, built from a FirstFollow computation.
#pragma once

#include <string>

#include "grammar/first_follow.h"

namespace ludrix::grammar {

// Interface texts of the reports; a language file may replace them.
struct ReportTexts {
  std::string with = "with";
  std::string first_sets = "First-Sets";
  std::string end_of_input = "represents the end of input";
};

// With result_only, "true" or "false"; otherwise the HTML report.
std::string FirstConditionReport(const FirstFollow& sets, bool result_only, const ReportTexts& texts = {});
std::string SecondConditionReport(const FirstFollow& sets, bool result_only, const ReportTexts& texts = {});

}  // namespace ludrix::grammar
