// The value stack and the state stack grow on demand (doubling), so the
// depth of a parse is bounded by memory, not by a fixed YYMAXDEPTH.
// Lookups are binary searches in the packed runs; a state whose only
// action is its default reduction reduces without reading a token, as in
// yacc, so interactive grammars do not wait for input they do not need;
// only the final state always reads, because accepting on the end of the
// input comes before any reduction there.
#include "yacc/c_writer.h"

#include <cctype>

#include "yacc/action_code.h"
#include "yacc/packed_tables.h"

namespace yacc {
namespace {

// Writes sixteen values per line. An empty vector is written as {0}, because an empty initializer
// list is not valid in C.
std::string Array(const char* name, const std::vector<int>& v) {
  std::string s = "static const int " + std::string(name) + "[] = {";
  for (size_t i = 0; i < v.size(); ++i) {
    if (i % 16 == 0) s += "\n";
    s += std::to_string(v[i]);
    s += ",";
  }
  if (v.empty()) s += "0";
  return s + "\n};\n";
}

bool IsCIdentifier(const std::string& n) {
  if (n.empty() || !(std::isalpha(static_cast<unsigned char>(n[0])) || n[0] == '_')) return false;
  for (char c : n)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// The loop starts at symbol 2, after $end and error. Character literals, and names that are not C
// identifiers, get no #define. YYERRCODE is the fixed number of the error token, which matches the
// 256 the reader gives it.
std::string TokenDefines(const YGrammar& g) {
  std::string s;
  for (int i = 2; i < g.ntokens; ++i) {
    const YSymbol& sym = g.symbols[i];
    if (sym.name[0] == '\'' || !IsCIdentifier(sym.name)) continue;
    s += "#define " + sym.name + " " + std::to_string(sym.value) + "\n";
  }
  return s + "#define YYERRCODE 256\n";
}

// Without %union, YYSTYPE is the %define api.value.type text, or int when there is none, guarded
// by #ifndef YYSTYPE so the user's own definition wins. With %union, it is a union named YYSTYPE
// built from the braced text and guarded by YYSTYPE_IS_DECLARED.
std::string StackType(const YGrammar& g) {
  if (g.union_text.empty())
    return "#ifndef YYSTYPE\ntypedef " + (g.value_type.empty() ? std::string("int") : g.value_type) +
           " YYSTYPE;\n#endif\n";
  return "#ifndef YYSTYPE_IS_DECLARED\n#define YYSTYPE_IS_DECLARED 1\ntypedef union YYSTYPE " + g.union_text +
         " YYSTYPE;\n#endif\n";
}

// The generated yyparse reads the tables this way. A yyact_val entry above 0 shifts to state
// value-1, 0 is an explicit error, and a negative value reduces by that rule. yydefred holds a
// state's default rule, or 0. yytranslate maps a token value to a symbol number; values above
// YYMAXTOKEN become -1, which only a default reduction can act on. On an error, states are popped
// until one shifts the error token (symbol 1). Errors then go unreported until three tokens have
// shifted; an error in the meantime discards the lookahead, and end of input aborts.
const char* kDriver = R"(
#define YYEMPTY (-1)
#define yyclearin (yychar = YYEMPTY)
#define yyerrok (yyerrflag = 0)
#define YYACCEPT goto yyaccept
#define YYABORT goto yyabort
#define YYERROR goto yyerrlab
#define YYRECOVERING() (yyerrflag != 0)
int yychar;
int yynerrs;
int yydebug;
YYSTYPE yylval;
static int yyerrflag;

/* The explicit action of a state on a terminal; YYNONE when there is none. */
#define YYNONE (-2147483647)
static int yyfind(int state, int sym) {
  int lo = yyact_base[state], hi = yyact_base[state + 1];
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (yyact_sym[mid] < sym) lo = mid + 1;
    else hi = mid;
  }
  return lo < yyact_base[state + 1] && yyact_sym[lo] == sym ? yyact_val[lo] : YYNONE;
}
static int yygoto(int state, int var) {
  int lo = yygoto_base[var], hi = yygoto_base[var + 1];
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (yygoto_from[mid] < state) lo = mid + 1;
    else hi = mid;
  }
  return yygoto_to[lo];
}

int yyparse(void) {
  int yystacksize = 256, yytop = 0, yystate = 0, yyn, yym, yysym, yyresult;
  int *yyss = (int *)malloc(sizeof(int) * (size_t)yystacksize);
  YYSTYPE *yyvs = (YYSTYPE *)malloc(sizeof(YYSTYPE) * (size_t)yystacksize);
  YYSTYPE yyval;
  if (!yyss || !yyvs) goto yyoverflow;
  memset(&yyval, 0, sizeof yyval);
  yynerrs = 0;
  yyerrflag = 0;
  yychar = YYEMPTY;
  yyss[0] = 0;
  memset(&yyvs[0], 0, sizeof yyvs[0]);
yyloop:
  if (yystate != YYFINAL && yydefred[yystate] && yyact_base[yystate] == yyact_base[yystate + 1]) {
    yyn = yydefred[yystate];
    goto yyreduce;
  }
  if (yychar < 0) {
    yychar = yylex();
    if (yychar < 0) yychar = 0;
  }
  yysym = yychar <= YYMAXTOKEN ? yytranslate[yychar] : -1;
  if (yystate == YYFINAL && yysym == 0) goto yyaccept;
  yyn = yysym < 0 ? YYNONE : yyfind(yystate, yysym);
  if (yyn == YYNONE) {
    if (!yydefred[yystate]) goto yyerrlab;
    yyn = yydefred[yystate];
    goto yyreduce;
  }
  if (yyn > 0) {
    yystate = yyn - 1;
    if (++yytop >= yystacksize) goto yygrow;
  yyshifted:
    yyss[yytop] = yystate;
    yyvs[yytop] = yylval;
    yychar = YYEMPTY;
    if (yyerrflag > 0) --yyerrflag;
    goto yyloop;
  }
  if (yyn == 0) goto yyerrlab;
  yyn = -yyn;
yyreduce:
  yym = yylen[yyn];
  if (yym > 0) yyval = yyvs[yytop + 1 - yym];
  else memset(&yyval, 0, sizeof yyval);
  switch (yyn) {
YYACTIONS
  default: break;
  }
  yytop -= yym;
  yystate = yygoto(yyss[yytop], yylhs[yyn]);
  if (++yytop >= yystacksize) {
    if (!yygrowstacks(&yyss, &yyvs, &yystacksize)) goto yyoverflow;
  }
  yyss[yytop] = yystate;
  yyvs[yytop] = yyval;
  goto yyloop;
yygrow:
  if (!yygrowstacks(&yyss, &yyvs, &yystacksize)) goto yyoverflow;
  goto yyshifted;
yyerrlab:
  if (yyerrflag == 0) {
    yyerror("syntax error");
    ++yynerrs;
  }
  if (yyerrflag < 3) {
    yyerrflag = 3;
    for (;;) {
      yyn = yyfind(yyss[yytop], 1);
      if (yyn > 0) {
        yystate = yyn - 1;
        if (++yytop >= yystacksize) {
          if (!yygrowstacks(&yyss, &yyvs, &yystacksize)) goto yyoverflow;
        }
        yyss[yytop] = yystate;
        yyvs[yytop] = yylval;
        goto yyloop;
      }
      if (yytop <= 0) goto yyabort;
      --yytop;
    }
  }
  if (yychar == 0) goto yyabort;
  yychar = YYEMPTY;
  goto yyloop;
yyoverflow:
  yyerror("yacc stack overflow");
yyabort:
  yyresult = 1;
  goto yyreturn;
yyaccept:
  yyresult = 0;
yyreturn:
  free(yyss);
  free(yyvs);
  return yyresult;
}
)";

// Doubles both stacks so they stay the same size. Past 100000000 entries it returns 0, which
// yyparse reports as "yacc stack overflow". Each new pointer is stored as soon as its realloc
// succeeds, so yyparse frees the blocks it currently holds at yyreturn.
const char* kGrow = R"(
static int yygrowstacks(int **ss, YYSTYPE **vs, int *size) {
  int n = *size * 2;
  int *s2;
  YYSTYPE *v2;
  if (n > 100000000) return 0;
  s2 = (int *)realloc(*ss, sizeof(int) * (size_t)n);
  if (!s2) return 0;
  *ss = s2;
  v2 = (YYSTYPE *)realloc(*vs, sizeof(YYSTYPE) * (size_t)n);
  if (!v2) return 0;
  *vs = v2;
  *size = n;
  return 1;
}
)";

}  // namespace

// Writes the source in this order: %code top, a banner, the standard headers (yyparse needs
// malloc, realloc and memset), the prologue blocks, token #defines, YYSTYPE, and yylex and yyerror
// declarations unless YYLEX_DECL or YYERROR_DECL is defined. Then come the tables, the stack
// grower (placed before the driver that calls it), the driver and the epilogue. Rule 0 is the
// $accept rule and has no action, so the case numbers start at 1.
bool WriteCParser(const YGrammar& g, const LalrTables& t, std::string* source, std::string* header, std::string* err) {
  const PackedTables p = PackTables(g, t);
  std::string s;
  for (const std::string& code : g.top_code) s += code + "\n";
  s += "/* A LALR(1) parser written by yacc from " + g.file + ". */\n";
  s += "#include <stdio.h>\n#include <stdlib.h>\n#include <string.h>\n";
  for (const std::string& code : g.prologue) s += code + "\n";
  s += TokenDefines(g);
  s += StackType(g);
  s += "#ifndef YYLEX_DECL\nint yylex(void);\n#endif\n#ifndef YYERROR_DECL\nvoid yyerror(const char *);\n#endif\n";
  s += "#define YYFINAL " + std::to_string(p.final_state) + "\n";
  s += "#define YYMAXTOKEN " + std::to_string(p.max_token_value) + "\n";
  s += Array("yytranslate", p.translate);
  s += Array("yyact_base", p.act_base);
  s += Array("yyact_sym", p.act_sym);
  s += Array("yyact_val", p.act_val);
  s += Array("yydefred", p.defred);
  s += Array("yygoto_base", p.goto_base);
  s += Array("yygoto_from", p.goto_from);
  s += Array("yygoto_to", p.goto_to);
  s += Array("yylhs", p.lhs);
  s += Array("yylen", p.len);
  s += kGrow;
  std::string cases;
  ActionRefs refs;
  refs.skip_c_literals = true;
  refs.typed = !g.union_text.empty();
  for (size_t r = 1; r < g.rules.size(); ++r) {
    const YRule& rule = g.rules[r];
    if (!rule.has_action) continue;
    const int m = static_cast<int>(rule.context.size());
    refs.result = [](const std::string& tag) { return tag.empty() ? std::string("yyval") : "yyval." + tag; };
    // At a reduction, yytop still points at the last of the m symbols before the action, so $n is
    // yyvs[yytop + (n - m)]. For example, with m = 3, $1 is yyvs[yytop + (-2)] and $0 is
    // yyvs[yytop + (-3)], the value below the rule. Before the action runs, yyval is set to $1, or
    // zeroed for an empty rule, so an action that sets nothing passes $1 up.
    refs.value = [m](int n, const std::string& tag) {
      std::string v = "yyvs[yytop + (" + std::to_string(n - m) + ")]";
      return tag.empty() ? v : v + "." + tag;
    };
    std::string code;
    if (!RewriteAction(g, rule, refs, &code, err)) return false;
    cases += "  case " + std::to_string(r) + ": {\n" + code + "\n  } break;\n";
  }
  std::string driver = kDriver;
  // 10 is the length of "YYACTIONS\n". The placeholder sits inside the switch of yyparse, and only
  // its first occurrence is replaced.
  driver.replace(driver.find("YYACTIONS\n"), 10, cases);
  s += driver;
  s += g.epilogue;
  *source = s;
  std::string shared;
  for (const std::string& code : g.header_code) shared += code + "\n";
  *header = shared + TokenDefines(g) + StackType(g) + "extern YYSTYPE yylval;\n";
  return true;
}

}  // namespace yacc
