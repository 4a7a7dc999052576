// HTML reports of the two LL(1) conditions.
//
// The first report shows, per rule with alternatives, the rule head with
// its alternatives named alpha 0, 1, ... (numbered backwards, so alpha 0 is
// the last stored alternative), the symbols of each alternative, their
// FIRST sets and, for two or more alternatives, the matrix of pairwise
// intersections.  The second report shows FIRST, FOLLOW and their
// intersection for every nonterminal that can derive the empty word.
// Arrows, alpha, the intersection sign and the empty set are written as
// character entities, so any HTML viewer shows them without a symbol font.
#include "grammar/first_follow_report.h"
#include "common/html_escape.h"

#include <algorithm>

namespace ludrix::grammar {
namespace {

// kRed marks rule heads and nonterminal names; kConflict shades a failed verdict and every
// non-empty intersection.
constexpr char kRed[] = "#FF0000";
constexpr char kConflict[] = "#FFDDDD";

bool Has(const SymbolSet& set, const std::string& x) { return std::find(set.begin(), set.end(), x) != set.end(); }

// Keeps the members of a in a's order, so matrix cell (r, c) lists them in the order of row r's
// FIRST set, and cell (c, r) may list the same members in another order.
SymbolSet Common(const SymbolSet& a, const SymbolSet& b) {
  SymbolSet r;
  for (const auto& x : a)
    if (Has(b, x)) r.push_back(x);
  return r;
}

// The end marker becomes a blue "$" and a comma terminal is written "\," so it cannot be taken for
// the separator. For example, {"a", ",", end marker} gives "a, \,, " followed by the blue "$".
std::string SetText(const SymbolSet& set) {
  std::string text;
  for (const auto& x : set) {
    if (!text.empty()) text += ", ";
    if (x == kEndMarker)
      text += "<font color=\"#0000FF\">$</font>";
    else if (x == ",")
      text += "\\,";
    else
      text += HtmlEscape(x);
  }
  return text;
}

// For example, Alpha(2) gives "&alpha;<sub>2</sub>".
std::string Alpha(size_t subscript) { return "&alpha;<sub>" + std::to_string(subscript) + "</sub>"; }

std::string Page(const std::string& body) {
  return "<html><body style=\"font-family:Courier New\">" + body + "</body></html>";
}

// Only the failed verdict is shaded with kConflict.
std::string Verdict(bool fulfilled, const std::string& which) {
  if (fulfilled) return "<h3>LL(1) " + which + " condition fulfilled!</h3>";
  return "<h3 style=\"background-color:" + std::string(kConflict) + "\">LL(1) " + which +
         " condition not fulfilled!</h3>";
}

}  // namespace

// The verdict comes from FirstConditionConflicts, which compares the same FirstOf sets pairwise,
// so it agrees with the shaded cells of the matrices. With result_only no HTML is built. A rule
// without alternatives gets no table, and a rule with one alternative gets no matrix.
std::string FirstConditionReport(const FirstFollow& sets, bool result_only, const ReportTexts& texts) {
  bool fulfilled = sets.FirstConditionConflicts().empty();
  if (result_only) return fulfilled ? "true" : "false";
  std::string body;
  for (const auto& rule : sets.Rules()) {
    const auto& alternatives = rule.alternatives;
    size_t n = alternatives.size();
    if (n == 0) continue;
    // Subscript of stored alternative k.
    auto sub = [n](size_t k) { return n - 1 - k; };
    std::vector<SymbolSet> firsts;
    for (const auto& a : alternatives) firsts.push_back(sets.FirstOf(a));
    body += "<table border=\"1\"><tr><td>";
    body += "<b><font color=\"" + std::string(kRed) + "\">" + HtmlEscape(rule.name) + "</font></b> &rarr; ";
    for (size_t k = 0; k < n; ++k) body += (k ? " | " : "") + Alpha(sub(k));
    body += "<br>" + HtmlEscape(texts.with) + ":<ul>";
    for (size_t k = 0; k < n; ++k) {
      body += "<li>" + Alpha(sub(k)) + " = ";
      std::string symbols;
      // Every symbol is bold and followed by a space, and nonterminals are red as well. An
      // alternative without symbols prints as EPSILON.
      for (const auto& s : alternatives[k]) {
        if (s.terminal)
          symbols += "<b>" + HtmlEscape(s.name) + "</b> ";
        else if (s.name == kEpsilon)
          symbols += "<b>EPSILON</b> ";
        else
          symbols += "<b><font color=\"" + std::string(kRed) + "\">" + HtmlEscape(s.name) + "</font></b> ";
      }
      body += (symbols.empty() ? "<b>EPSILON</b>" : symbols) + "</li>";
    }
    body += "</ul>" + HtmlEscape(texts.first_sets) + ":<ul>";
    for (size_t k = 0; k < n; ++k)
      body += "<li>FIRST(" + Alpha(sub(k)) + ")&nbsp;=&nbsp;{" + SetText(firsts[k]) + "}</li>";
    body += "</ul>";
    // The matrix is filled in both triangles, with "-" on the diagonal.
    if (n > 1) {
      body += "<table border=\"1\"><tr><td>&cap;</td>";
      for (size_t k = 0; k < n; ++k) body += "<td>" + Alpha(sub(k)) + "</td>";
      body += "</tr>";
      for (size_t r = 0; r < n; ++r) {
        body += "<tr><td>" + Alpha(sub(r)) + "</td>";
        for (size_t c = 0; c < n; ++c) {
          if (r == c) {
            body += "<td>-</td>";
            continue;
          }
          // "EPSILON" counts as a common member here, as it does in FirstConditionConflicts, so
          // two alternatives that can both vanish share a shaded cell.
          SymbolSet common = Common(firsts[r], firsts[c]);
          if (common.empty())
            body += "<td>&empty;</td>";
          else
            body += "<td style=\"background-color:" + std::string(kConflict) + "\"><b>{" + SetText(common) +
                    "}</b></td>";
        }
        body += "</tr>";
      }
      body += "</table>";
    }
    body += "</td></tr></table><br>";
  }
  body += Verdict(fulfilled, "first");
  return Page(body);
}

// A repeated rule name is reported once, matching SecondConditionConflicts, and only nonterminals
// whose FIRST set holds "EPSILON" get a table.
std::string SecondConditionReport(const FirstFollow& sets, bool result_only, const ReportTexts& texts) {
  bool fulfilled = sets.SecondConditionConflicts().empty();
  if (result_only) return fulfilled ? "true" : "false";
  std::string body;
  // Set once any FOLLOW set shown contains the end marker, so the "$" legend appears only when a
  // "$" is on the page.
  bool end_marker_shown = false;
  std::vector<std::string> seen;
  for (const auto& rule : sets.Rules()) {
    if (std::find(seen.begin(), seen.end(), rule.name) != seen.end()) continue;
    seen.push_back(rule.name);
    SymbolSet first = sets.FirstOfNonterminal(rule.name);
    if (!Has(first, kEpsilon)) continue;
    SymbolSet follow = sets.FollowOf(rule.name);
    end_marker_shown = end_marker_shown || Has(follow, kEndMarker);
    // FollowOf never adds "EPSILON", so the intersection cannot contain it; the members appear in
    // the order of the FIRST set.
    SymbolSet common = Common(first, follow);
    std::string name = HtmlEscape(rule.name);
    body += "<table border=\"1\"><tr><td>FIRST&nbsp;(" + name + ")&nbsp;=&nbsp;{" + SetText(first) + "}</td></tr>";
    body += "<tr><td>FOLLOW(" + name + ")&nbsp;=&nbsp;{" + SetText(follow) + "}</td></tr>";
    body += "<tr><td>FIRST (" + name + ") &cap; FOLLOW(" + name + ") = ";
    if (common.empty())
      body += "&empty;";
    else
      body += "<span style=\"background-color:" + std::string(kConflict) + "\">{" + SetText(common) + "}</span>";
    body += "</td></tr></table><br>";
  }
  // The legend follows the verdict, after all the tables.
  body += Verdict(fulfilled, "second");
  if (end_marker_shown)
    body += "<small><font color=\"#0000FF\">$</font> " + HtmlEscape(texts.end_of_input) + "</small>";
  return Page(body);
}

}  // namespace ludrix::grammar
