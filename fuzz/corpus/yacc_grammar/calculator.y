/* A desk calculator with typed values, precedence, a unary minus through
   %prec, a mid-rule action and error recovery on a line. */
%{
#include <ctype.h>
#include <stdio.h>
int yylex(void);
void yyerror(const char *s);
%}
%union { long num; }
%token <num> NUM
%type <num> e line
%left '+' '-'
%left '*' '/'
%right UMINUS
%%
input : | input line ;
line : e '\n' { printf("%ld\n", $1); $$ = $1; }
     | error '\n' { yyerrok; $$ = 0; }
     ;
e : e '+' e { $$ = $1 + $3; }
  | e '-' e { $$ = $1 - $3; }
  | e '*' e { $$ = $1 * $3; }
  | e '/' e { $$ = $3 ? $1 / $3 : 0; }
  | '-' e %prec UMINUS { $$ = -$2; }
  | '(' e ')' { $$ = $2; }
  | NUM { $<num>$ = $1 * 10; } '!' { $$ = $<num>2 + 1; }
  | NUM
  ;
%%
int yylex(void) {
  int c = getchar();
  while (c == ' ') c = getchar();
  if (c == EOF) return 0;
  if (isdigit(c)) {
    long v = 0;
    while (isdigit(c)) { v = v * 10 + c - '0'; c = getchar(); }
    ungetc(c, stdin);
    yylval.num = v;
    return NUM;
  }
  return c;
}
void yyerror(const char *s) { printf("error: %s\n", s); }
int main(void) { return yyparse(); }
