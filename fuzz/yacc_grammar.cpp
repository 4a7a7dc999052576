// Feeds arbitrary text to the yacc grammar reader; a grammar that reads
// goes on through the table builder (with a small state budget), the
// listing and the C writer.  Besides not crashing, the tables must hold
// together: every parse action is on a terminal, shifts go to states that
// exist and are entered on that terminal, reductions name real rules, and
// the conflict totals are the sums over the states.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "yacc/c_writer.h"
#include "yacc/grammar_reader.h"
#include "yacc/lalr_table.h"
#include "yacc/listing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8192) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  yacc::YGrammar g;
  std::string err;
  if (!yacc::ReadGrammar(text, "fuzz.y", &g, &err)) {
    if (err.empty()) abort();
    return 0;
  }
  yacc::LalrTables t;
  if (!yacc::BuildTables(g, &t, &err, 2000)) return 0;
  int sr = 0, rr = 0;
  for (int st = 0; st < t.nstates; ++st) {
    sr += t.sr_conflicts[st];
    rr += t.rr_conflicts[st];
    for (const yacc::ParseAction& a : t.actions[st]) {
      if (a.symbol < 0 || a.symbol >= g.ntokens) abort();
      if (a.code == yacc::ActionCode::Shift &&
          (a.number <= 0 || a.number >= t.nstates || t.accessing_symbol[a.number] != a.symbol))
        abort();
      if (a.code == yacc::ActionCode::Reduce && (a.number <= 0 || a.number >= static_cast<int>(g.rules.size())))
        abort();
    }
  }
  if (sr != t.sr_total || rr != t.rr_total) abort();
  yacc::WriteListing(g, t);
  std::string source, header;
  yacc::WriteCParser(g, t, &source, &header, &err);
  return 0;
}
