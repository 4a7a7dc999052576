/*
 * Checks FIRST, FOLLOW and nullability from FirstFollow, and the two LL(1) conditions built on
 * them. Textbook grammars are compared with sets written by hand, and random grammars with
 * Compute, a separate fixed-point reference. Sets parses grammar text and builds FirstFollow from
 * SymbolRules; other tests build FirstFollow from literal rule lists. The conflict texts, the HTML
 * reports and the canonical dump are checked for their exact wording and member order.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "grammar/first_follow_report.h"
#include "grammar/grammar.h"
#include "grammar/grammar_dump.h"

namespace ludrix::grammar {
namespace {

// A std::string copy of the end marker, so it can appear in the std::map initializers below.
const std::string kEnd = kEndMarker;

FirstFollow Sets(const std::string& text) {
  TGrammar g;
  g.ParseGrammar(text);
  return FirstFollow(g.SymbolRules());
}

TEST(FirstFollow, TextbookGrammars) {
  struct Case {
    const char* grammar;
    std::map<std::string, SymbolSet> first, follow;
    bool condition1, condition2;
  };
  // condition1 holds when the FIRST sets of a rule's alternatives are disjoint; condition2
  // compares FIRST and FOLLOW of nullable nonterminals. In the if/else grammar, P is nullable and
  // "else" is in both FIRST(P) and FOLLOW(P), so condition2 fails.
  const Case cases[] = {
      // E' and T' are written Ep and Tp: a quote starts a terminal in the notation.
      {"E -> T Ep\nEp -> '+' T Ep | EPSILON\nT -> F Tp\nTp -> '*' F Tp | EPSILON\nF -> '(' E ')' | 'id'",
       {{"E", {"(", "id"}}, {"Ep", {"+", "EPSILON"}}, {"T", {"(", "id"}}, {"Tp", {"*", "EPSILON"}}, {"F", {"(", "id"}}},
       {{"E", {kEnd, ")"}},
        {"Ep", {kEnd, ")"}},
        {"T", {"+", kEnd, ")"}},
        {"Tp", {"+", kEnd, ")"}},
        {"F", {"*", "+", kEnd, ")"}}},
       true,
       true},
      {"S -> 'if' E 'then' S P | 'a'\nP -> 'else' S | EPSILON\nE -> 'b'",
       {{"S", {"if", "a"}}, {"P", {"else", "EPSILON"}}, {"E", {"b"}}},
       {{"S", {kEnd, "else"}}, {"P", {kEnd, "else"}}, {"E", {"then"}}},
       true,
       false},
      {"S -> A 'b'\nA -> 'a' | EPSILON",
       {{"S", {"a", "b"}}, {"A", {"a", "EPSILON"}}},
       {{"S", {kEnd}}, {"A", {"b"}}},
       true,
       true},
      {"A -> Z Z 'x'\nZ -> 'z' | EPSILON", {{"A", {"z", "x"}}}, {{"Z", {"z", "x"}}}, true, false},
      {"S -> 'a' S | 'a'", {{"S", {"a"}}}, {{"S", {kEnd}}}, false, true},
      {"S -> A 'a'\nA -> 'a' | EPSILON", {{"A", {"a", "EPSILON"}}}, {{"A", {"a"}}}, true, false},
      {"S -> S1 'x' | 'y'\nS1 -> 'z'", {}, {{"S", {kEnd}}, {"S1", {"x"}}}, true, true},
      // Nullable chains, left recursion through a vanishing symbol, mutual FOLLOW dependencies.
      {"S -> A B C 'd'\nA -> B | EPSILON\nB -> C | EPSILON\nC -> 'c' | EPSILON",
       {{"S", {"c", "d"}}, {"A", {"c", "EPSILON"}}, {"B", {"c", "EPSILON"}}},
       {{"A", {"c", "d"}}, {"B", {"c", "d"}}, {"C", {"d", "c"}}},
       false,
       false},
      {"A -> A 'x' | EPSILON", {{"A", {"x", "EPSILON"}}}, {{"A", {kEnd, "x"}}}, true, false},
      {"S -> A 'e'\nA -> 'a' B | EPSILON\nB -> 'b' A", {}, {{"A", {"e"}}, {"B", {"e"}}}, true, true},
  };
  for (const auto& c : cases) {
    FirstFollow sets = Sets(c.grammar);
    // Only the nonterminals listed in a case are checked; an empty map skips that check.
    for (const auto& [name, set] : c.first) EXPECT_EQ(sets.FirstOfNonterminal(name), set) << c.grammar << " " << name;
    for (const auto& [name, set] : c.follow) EXPECT_EQ(sets.FollowOf(name), set) << c.grammar << " " << name;
    EXPECT_EQ(sets.FirstConditionConflicts().empty(), c.condition1) << c.grammar;
    EXPECT_EQ(sets.SecondConditionConflicts().empty(), c.condition2) << c.grammar;
  }
}

TEST(FirstFollow, FirstOfStringsAndMissingRules) {
  // The rules are given directly as {name, alternatives}, each symbol a {name, terminal} pair; {}
  // is an empty alternative. This gives A -> 'a' | ε and B -> X 'b', where X has no rule.
  FirstFollow sets({{"A", {{{"a", true}}, {}}}, {"B", {{{"X", false}, {"b", true}}}}});
  EXPECT_EQ(sets.FirstOf({}), SymbolSet{"EPSILON"});
  // EPSILON written as a nonterminal counts as the empty word, the same as an empty string.
  EXPECT_EQ(sets.FirstOf({{"EPSILON", false}}), SymbolSet{"EPSILON"});
  EXPECT_EQ(sets.FirstOf({{"A", false}, {"c", true}}), (SymbolSet{"a", "c"}));
  // Both A's are nullable, so EPSILON stays in the result.
  EXPECT_EQ(sets.FirstOf({{"A", false}, {"A", false}}), (SymbolSet{"a", "EPSILON"}));
  // A symbol with no rule adds nothing and ends the scan, so 'c' after it is not reached either;
  // Compute makes the same choice.
  EXPECT_EQ(sets.FirstOf({{"X", false}, {"c", true}}), SymbolSet{});  // X has no rule
  EXPECT_EQ(sets.FirstOfNonterminal("B"), SymbolSet{});
  EXPECT_TRUE(sets.Nullable("A"));
  EXPECT_FALSE(sets.Nullable("B"));
}

TEST(FirstFollow, ConflictLines) {
  // The compiler-compiler writes token names in double quotes.
  FirstFollow sets({{"S", {{{"a", true}, {"S", false}}, {{"a", true}}, {{"A", false}}}}, {"A", {{{"a", true}}, {}}}});
  EXPECT_EQ(sets.FirstConditionLines('"'),
            "FIRST (\"a\" S) intersected with FIRST (\"a\") is not an empty set!\r\n"
            "FIRST (\"a\" S) intersected with FIRST (A) is not an empty set!\r\n"
            "FIRST (\"a\") intersected with FIRST (A) is not an empty set!\r\n");
  EXPECT_EQ(SymbolStringText({}, '"'), "EPSILON");
  // S -> A 'a' | B 'b', with A and B both nullable. The two phrases passed in replace the default
  // wording of each line.
  FirstFollow second({{"S", {{{"A", false}, {"a", true}}, {{"B", false}, {"b", true}}}},
                      {"A", {{{"a", true}}, {}}},
                      {"B", {{{"b", true}}, {}}}});
  ASSERT_EQ(second.SecondConditionConflicts().size(), 2u);
  EXPECT_EQ(second.SecondConditionLines("intersected with", "is not an empty set!"),
            "FIRST (A) intersected with FOLLOW (A) is not an empty set!\r\n");
  // A grammar without nullable nonterminals yields no second-condition text.
  EXPECT_EQ(FirstFollow({{"S", {{{"a", true}}}}}).SecondConditionLines(), "");
}

// The textbook fixed-point computation, as an independent reference.
struct Reference {
  // FIRST here holds terminals only; nullability is kept apart in its own map.
  std::map<std::string, std::set<std::string>> first, follow;
  std::map<std::string, bool> nullable;
};

// The start symbol is rules.front(). seq_first adds FIRST of s[from..] to out and returns true
// only when the whole tail can vanish, which an empty tail always does.
Reference Compute(const std::vector<SymbolRule>& rules) {
  Reference r;
  for (const auto& rule : rules) r.nullable[rule.name] = false;
  auto seq_first = [&](const SymbolString& s, size_t from, std::set<std::string>& out) {
    for (size_t k = from; k < s.size(); ++k) {
      if (s[k].terminal) {
        out.insert(s[k].name);
        return false;
      }
      // A nonterminal with no rule ends the scan as non-vanishing.
      if (!r.nullable.count(s[k].name)) return false;
      for (const auto& x : r.first[s[k].name]) out.insert(x);
      if (!r.nullable[s[k].name]) return false;
    }
    return true;
  };
  // Repeats until no FIRST set or nullable flag grows; the sets only ever grow, so the loop ends.
  for (bool changed = true; changed;) {
    changed = false;
    for (const auto& rule : rules)
      for (const auto& alt : rule.alternatives) {
        // Starting from the current set makes each pass a union with what was already found.
        std::set<std::string> f = r.first[rule.name];
        bool vanishes = seq_first(alt, 0, f);
        if (f != r.first[rule.name] || (vanishes && !r.nullable[rule.name])) changed = true;
        r.first[rule.name] = f;
        if (vanishes) r.nullable[rule.name] = true;
      }
  }
  r.follow[rules.front().name].insert(kEnd);
  for (bool changed = true; changed;) {
    changed = false;
    for (const auto& rule : rules)
      for (const auto& alt : rule.alternatives)
        for (size_t k = 0; k < alt.size(); ++k) {
          // Terminals and nonterminals without rules get no FOLLOW set.
          if (alt[k].terminal || !r.nullable.count(alt[k].name)) continue;
          std::set<std::string> f = r.follow[alt[k].name];
          // When the rest of the alternative can vanish, FOLLOW of the rule's own name flows into
          // this symbol.
          if (seq_first(alt, k + 1, f))
            for (const auto& x : r.follow[rule.name]) f.insert(x);
          if (f != r.follow[alt[k].name]) changed = true;
          r.follow[alt[k].name] = f;
        }
  }
  return r;
}

TEST(FirstFollow, RandomGrammarsAgreeWithFixedPoint) {
  std::mt19937 rng(11);
  const std::string names[] = {"S", "A", "B", "C"};
  for (int round = 0; round < 300; ++round) {
    std::vector<SymbolRule> rules;
    for (const auto& n : names) {
      SymbolRule rule{n, {}};
      int alts = 1 + static_cast<int>(rng() % 3);
      for (int a = 0; a < alts; ++a) {
        SymbolString s;
        // Lengths 0 to 3 allow empty alternatives, unit rules and cycles, which the Earley brute
        // counter cannot handle.
        int len = static_cast<int>(rng() % 4);
        for (int k = 0; k < len; ++k) {
          if (rng() % 2)
            s.push_back({std::string(1, static_cast<char>('a' + rng() % 3)), true});
          else
            s.push_back({names[rng() % 4], false});
        }
        rule.alternatives.push_back(s);
      }
      rules.push_back(rule);
    }
    FirstFollow sets(rules);
    Reference ref = Compute(rules);
    for (const auto& n : names) {
      SymbolSet first = sets.FirstOfNonterminal(n);
      std::set<std::string> expected = ref.first[n];
      // FirstFollow reports nullability as EPSILON inside FIRST, so it is added to the reference
      // before comparing.
      if (ref.nullable[n]) expected.insert("EPSILON");
      EXPECT_EQ(std::set<std::string>(first.begin(), first.end()), expected) << round << " " << n;
      // The set comparison ignores repeats, so the sizes are compared as well.
      EXPECT_EQ(first.size(), expected.size());  // no duplicates
      SymbolSet follow = sets.FollowOf(n);
      EXPECT_EQ(std::set<std::string>(follow.begin(), follow.end()), ref.follow[n]) << round << " " << n;
      EXPECT_EQ(sets.Nullable(n), ref.nullable[n]);
    }
  }
}

TEST(FirstFollow, HtmlReports) {
  FirstFollow ok = Sets("S -> A 'b'\nA -> 'a' | EPSILON");
  // With true as the second argument, the report is just "true" or "false".
  EXPECT_EQ(FirstConditionReport(ok, true), "true");
  EXPECT_EQ(SecondConditionReport(ok, true), "true");
  std::string first = FirstConditionReport(ok, false);
  EXPECT_NE(first.find("LL(1) first condition fulfilled!"), std::string::npos);
  EXPECT_NE(first.find("FIRST(&alpha;<sub>1</sub>)&nbsp;=&nbsp;{a}"), std::string::npos);  // 'a' is stored first
  EXPECT_NE(first.find("FIRST(&alpha;<sub>0</sub>)&nbsp;=&nbsp;{EPSILON}"), std::string::npos);
  EXPECT_NE(first.find("&empty;"), std::string::npos);
  std::string second = SecondConditionReport(ok, false);
  EXPECT_NE(second.find("FOLLOW(A)&nbsp;=&nbsp;{b}"), std::string::npos);
  // The end-of-input legend is absent here and present in the failing report below.
  EXPECT_EQ(second.find("represents the end of input"), std::string::npos);

  // 'a' S, 'a' and A 'a' all begin with a, so the first condition fails; A and B are nullable.
  FirstFollow bad = Sets("S -> 'a' S | 'a' | A 'a' | B\nA -> 'a' | EPSILON\nB -> EPSILON");
  EXPECT_EQ(FirstConditionReport(bad, true), "false");
  std::string report = FirstConditionReport(bad, false);
  EXPECT_NE(report.find("LL(1) first condition not fulfilled!"), std::string::npos);
  EXPECT_NE(report.find("<b>{a}</b>"), std::string::npos);
  EXPECT_EQ(SecondConditionReport(bad, true), "false");
  std::string second_bad = SecondConditionReport(bad, false);
  EXPECT_NE(second_bad.find("LL(1) second condition not fulfilled!"), std::string::npos);
  EXPECT_NE(second_bad.find("<font color=\"#0000FF\">$</font> represents the end of input"), std::string::npos);
  // A comma terminal is set apart from the separators.
  EXPECT_NE(FirstConditionReport(Sets("S -> ',' | 'x'"), false).find("{\\,}"), std::string::npos);
}

TEST(FirstFollow, CanonicalDump) {
  // Nonterminals appear in rule order, and set members in stored order rather than sorted: T's
  // FOLLOW reads {+, $, )}.
  EXPECT_EQ(Dump(Sets("E -> T Ep\nEp -> '+' T Ep | EPSILON\nT -> 'id' | '(' E ')'")),
            "E nullable=no first={(, id} follow={$, )}\n"
            "Ep nullable=yes first={+, EPSILON} follow={$, )}\n"
            "T nullable=no first={(, id} follow={+, $, )}\n");
}

}  // namespace
}  // namespace ludrix::grammar
