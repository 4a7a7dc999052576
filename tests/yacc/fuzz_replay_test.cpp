// The inputs the grammar reader's fuzz target keeps (seeds and the inputs
// that once broke it), replayed with the target's checks: the reader
// either reads the text or says why, and the tables of what it reads hold
// together (actions on terminals, shifts into states entered on that
// terminal, conflict totals that are the sums over the states).
#include <gtest/gtest.h>

#include <filesystem>

#include "yacc/grammar_reader.h"
#include "yacc/lalr_table.h"
#include "yacc/yacc_support.h"

namespace yacc {
namespace {

TEST(FuzzReplay, GrammarReaderInputs) {
  namespace fs = std::filesystem;
  int replayed = 0;
  for (const char* folder : {"regressions", "corpus"}) {
    const fs::path dir = fs::path(LUDRIX_SOURCE_DIR) / "fuzz" / folder / "yacc_grammar";
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    for (const auto& entry : fs::directory_iterator(dir)) {
      SCOPED_TRACE(entry.path().string());
      ++replayed;
      YGrammar g;
      std::string err;
      if (!ReadGrammar(yacc_test::ReadText(entry.path().string()), "fuzz.y", &g, &err)) {
        EXPECT_FALSE(err.empty());
        continue;
      }
      LalrTables t;
      if (!BuildTables(g, &t, &err, 2000)) continue;
      int sr = 0, rr = 0;
      for (int st = 0; st < t.nstates; ++st) {
        sr += t.sr_conflicts[st];
        rr += t.rr_conflicts[st];
        for (const ParseAction& a : t.actions[st]) {
          EXPECT_LT(a.symbol, g.ntokens);
          if (a.code == ActionCode::Shift) {
            EXPECT_EQ(t.accessing_symbol[a.number], a.symbol);
          }
        }
      }
      EXPECT_EQ(sr, t.sr_total);
      EXPECT_EQ(rr, t.rr_total);
    }
  }
  EXPECT_GE(replayed, 5);
}

}  // namespace
}  // namespace yacc
