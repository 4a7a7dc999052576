// Shared by the generator's tests; see yacc_support.h.
#include "yacc/yacc_support.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <regex>

namespace yacc_test {

// Builds the folder with mkdtemp, which rewrites the six X's in place; that is why the pattern is
// copied into a writable, NUL-terminated buffer. When mkdtemp fails, the result falls back to
// "/tmp" itself, so callers get a path in either case.
std::string ScratchFolder(const std::string& tag) {
  std::string pattern = "/tmp/ludrix-yacc-" + tag + "-XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  char* made = mkdtemp(buf.data());
  return made ? std::string(made) : std::string("/tmp");
}

// Adds " 2>&1" so the returned text holds standard error as well as standard output, read in
// 4096-byte chunks until end of file. When popen fails, the result is empty and *status is left as
// the caller set it. Otherwise status is the exit code when the command exited normally, and -1
// when it ended another way, such as by a signal.
std::string Shell(const std::string& command, int* status) {
  std::string out;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int rc = pclose(p);
  if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

// The shell's "command -v" exits 0 only when the name resolves to something it can run; its output
// is thrown away.
bool HaveProgram(const char* name) {
  int status = 0;
  Shell(std::string("command -v ") + name + " >/dev/null", &status);
  return status == 0;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, because its buffer yields no characters.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Truncates any existing file and writes the text byte for byte.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Fields the patterns do not find keep the Summary defaults: -1 for the four listing counts and 0
// for the three conflict counts, so a listing that could not be read is told apart from one with
// zero states. The four listing numbers must sit on two adjacent lines; for example, "5 terminals,
// 3 nonterminals\n8 grammar rules, 14 states" gives 5, 3, 8 and 14.
Summary ReadSummary(const std::string& listing, const std::string& report) {
  Summary s;
  std::smatch m;
  if (std::regex_search(listing, m,
                        std::regex(R"((\d+) terminals, (\d+) nonterminals\n(\d+) grammar rules, (\d+) states)"))) {
    s.terminals = std::stoi(m[1]);
    s.nonterminals = std::stoi(m[2]);
    s.rules = std::stoi(m[3]);
    s.states = std::stoi(m[4]);
  }
  if (std::regex_search(report, m, std::regex(R"((\d+) shift/reduce conflict)"))) s.shift_reduce = std::stoi(m[1]);
  if (std::regex_search(report, m, std::regex(R"((\d+) reduce/reduce conflict)"))) s.reduce_reduce = std::stoi(m[1]);
  // "rules?" matches both "1 rule never reduced" and "3 rules never reduced".
  if (std::regex_search(report, m, std::regex(R"((\d+) rules? never reduced)"))) s.never_reduced = std::stoi(m[1]);
  return s;
}

std::string Describe(const Summary& s) {
  std::ostringstream o;
  o << s.terminals << " terminals, " << s.nonterminals << " nonterminals, " << s.rules << " rules, " << s.states
    << " states, " << s.shift_reduce << " s/r, " << s.reduce_reduce << " r/r, " << s.never_reduced << " never reduced";
  return o.str();
}

// The prologue goes between %{ and %}, then the declarations, then one line per rule, such as "n0
// : T1 n2 %prec P0 ;". An empty right side gives "n0 : ;", an empty production. prec_of_rule is
// indexed in step with rules, so it must be at least as long.
std::string RandomGrammar::Text(const std::string& prologue, const std::string& epilogue) const {
  std::string t = "%{\n" + prologue + "%}\n" + declarations + "%%\n";
  for (size_t i = 0; i < rules.size(); ++i) {
    t += rules[i].first + " :";
    for (const std::string& s : rules[i].second) t += " " + s;
    if (!prec_of_rule[i].empty()) t += " " + prec_of_rule[i];
    t += " ;\n";
  }
  return t + "%%\n" + epilogue;
}

// pick(n) draws from [0, n) on the caller's generator, so one seed always yields the same grammar:
// 2 to 6 named tokens, 0 to 2 character literals and 1 to 5 nonterminals. Named tokens are
// declared first and in order, so the values 257, 258, ... recorded here match the numbering the
// reader gives undeclared token numbers. Character literals keep their character codes.
RandomGrammar MakeRandomGrammar(std::mt19937& rng, bool with_precedence) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  RandomGrammar g;
  const int ntok = 2 + pick(5), nchar = pick(3), nvar = 1 + pick(5);
  g.declarations = "%token";
  for (int i = 0; i < ntok; ++i) {
    g.tokens.push_back("T" + std::to_string(i));
    g.token_value[g.tokens.back()] = 257 + i;
    g.declarations += " T" + std::to_string(i);
  }
  g.declarations += "\n";
  for (int i = 0; i < nchar; ++i) {
    std::string c = std::string("'") + static_cast<char>('a' + i) + "'";
    g.tokens.push_back(c);
    g.token_value[c] = 'a' + i;
  }
  // This makes up to two levels, each of a random kind. Each token joins a level with a chance of
  // one in three, so a token can appear at both levels; the reader then warns and keeps the later
  // one. Each level also declares a new name P0 or P1, which only %prec uses.
  if (with_precedence) {
    static const char* kinds[] = {"%left", "%right", "%nonassoc"};
    const int levels = pick(3);
    for (int l = 0; l < levels; ++l) {
      g.declarations += kinds[pick(3)];
      for (const std::string& t : g.tokens)
        if (pick(3) == 0) g.declarations += " " + t;
      g.declarations += " P" + std::to_string(l) + "\n";
    }
  }
  std::vector<std::string> vars;
  for (int i = 0; i < nvar; ++i) vars.push_back("n" + std::to_string(i));
  for (int v = 0; v < nvar; ++v) {
    const int alts = 1 + pick(3);
    for (int a = 0; a < alts; ++a) {
      std::vector<std::string> rhs;
      // Right sides hold 0 to 4 symbols, each a nonterminal or a token with equal chance. A length
      // of 0 gives an empty alternative.
      const int len = pick(5);
      for (int k = 0; k < len; ++k)
        rhs.push_back(pick(2) == 0 ? vars[pick(nvar)] : g.tokens[pick(static_cast<int>(g.tokens.size()))]);
      g.rules.emplace_back(vars[v], rhs);
      std::string prec;
      // %prec P0 is added only when at least one level was declared, and then to about one rule in
      // six.
      if (with_precedence && g.declarations.find(" P0") != std::string::npos && pick(6) == 0) prec = "%prec P0";
      g.prec_of_rule.push_back(prec);
    }
  }
  return g;
}

bool IsCyclic(const RandomGrammar& g) {
  // Fixpoint: a nonterminal is nullable when some rule's right side consists only of nullable
  // nonterminals. An empty right side qualifies on the first pass, because all_of over an empty
  // range is true. A token never counts as nullable.
  std::map<std::string, bool> nullable;
  for (bool changed = true; changed;) {
    changed = false;
    for (const auto& [lhs, rhs] : g.rules) {
      if (nullable[lhs]) continue;
      if (std::all_of(rhs.begin(), rhs.end(), [&](const std::string& s) { return !g.IsToken(s) && nullable[s]; })) {
        nullable[lhs] = true;
        changed = true;
      }
    }
  }
  // Unit edges A -> B where the rest of the right side derives the empty word.
  std::map<std::string, std::vector<std::string>> unit;
  // Position i gives a unit edge lhs -> rhs[i] when every other symbol there is a nullable
  // nonterminal. For example, "n0 : n1 n2" with n2 nullable gives n0 -> n1, and if n1 is nullable
  // too it also gives n0 -> n2.
  for (const auto& [lhs, rhs] : g.rules)
    for (size_t i = 0; i < rhs.size(); ++i) {
      if (g.IsToken(rhs[i])) continue;
      bool rest = true;
      for (size_t j = 0; j < rhs.size(); ++j)
        if (j != i && (g.IsToken(rhs[j]) || !nullable[rhs[j]])) rest = false;
      if (rest) unit[lhs].push_back(rhs[i]);
    }
  // Runs a depth-first search from each nonterminal over the unit edges; coming back to the start
  // means A =>+ A. seen keeps each search finite even when it meets a cycle that does not pass
  // through the start.
  for (const auto& [start, targets] : unit) {
    std::vector<std::string> todo = targets;
    std::map<std::string, bool> seen;
    while (!todo.empty()) {
      std::string s = todo.back();
      todo.pop_back();
      if (s == start) return true;
      if (seen[s]) continue;
      seen[s] = true;
      for (const std::string& t : unit[s]) todo.push_back(t);
    }
  }
  return false;
}

bool RandomSentence(const RandomGrammar& g, std::mt19937& rng, size_t max_len, std::vector<std::string>* out) {
  // Height of the shortest derivation per nonterminal and per rule.
  std::map<std::string, int> height;
  // A rule's height is one more than the tallest nonterminal on its right side. An all-token or
  // empty rule therefore has height 1, and a rule with a nonterminal of no known height stays at
  // INT_MAX. A nonterminal's height is the least height among its rules. The passes repeat until
  // no height shrinks, so the last pass sets rule_height from the final heights.
  std::vector<int> rule_height(g.rules.size(), INT_MAX);
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t r = 0; r < g.rules.size(); ++r) {
      int h = 0;
      for (const std::string& s : g.rules[r].second) {
        if (g.IsToken(s)) continue;
        auto it = height.find(s);
        if (it == height.end()) {
          h = INT_MAX;
          break;
        }
        h = std::max(h, it->second);
      }
      if (h == INT_MAX) continue;
      rule_height[r] = h + 1;
      auto it = height.find(g.rules[r].first);
      if (it == height.end() || it->second > h + 1) {
        height[g.rules[r].first] = h + 1;
        changed = true;
      }
    }
  }
  // The start symbol is the left side of the first rule. If it has no finite height, it derives no
  // terminal string.
  const std::string start = g.rules[0].first;
  if (!height.count(start)) return false;
  out->clear();
  // Expand leftmost; past the budget, take the shortest alternatives only.
  std::vector<std::string> stack{start};
  size_t steps = 0;
  while (!stack.empty()) {
    std::string s = stack.back();
    stack.pop_back();
    if (g.IsToken(s)) {
      out->push_back(s);
      continue;
    }
    std::vector<size_t> choices;
    // Expansion is leftmost: a right side is pushed in reverse, so its first symbol pops first.
    // While the emitted tokens plus the pending symbols number fewer than max_len, and fewer than
    // 4*max_len expansions have been made, any rule of finite height may be chosen. After that,
    // only rules of the nonterminal's least height are allowed; their nonterminals are all lower,
    // so the derivation ends. The sentence can still pass max_len by what those shortest
    // expansions add. Only symbols from finite rules are ever pushed, so choices is never empty.
    const bool grow = out->size() + stack.size() < max_len && ++steps < 4 * max_len;
    for (size_t r = 0; r < g.rules.size(); ++r) {
      if (g.rules[r].first != s || rule_height[r] == INT_MAX) continue;
      if (grow || rule_height[r] == height[s]) choices.push_back(r);
    }
    const auto& rhs = g.rules[choices[rng() % choices.size()]].second;
    for (auto it = rhs.rbegin(); it != rhs.rend(); ++it) stack.push_back(*it);
  }
  return true;
}

}  // namespace yacc_test
