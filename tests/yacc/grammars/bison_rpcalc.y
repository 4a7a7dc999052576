/* A reverse-polish and infix calculator in bison's newer style: the value
   type by %define, the header and the listing asked for in the grammar,
   and a unary minus by %precedence. */
%{
#include <math.h>
#include <stdio.h>
int yylex (void);
void yyerror (char const *);
%}
%define api.value.type {double}
%define parse.error verbose
%define parse.trace
%verbose
%defines
%token NUM
%left '-' '+'
%left '*' '/'
%precedence NEG
%right '^'
%%
input:
  %empty
| input line
;
line:
  '\n'
| exp '\n'      { printf ("%.10g\n", $1); }
;
exp:
  NUM
| exp '+' exp        { $$ = $1 + $3;      }
| exp '-' exp        { $$ = $1 - $3;      }
| exp '*' exp        { $$ = $1 * $3;      }
| exp '/' exp        { $$ = $1 / $3;      }
| '-' exp  %prec NEG { $$ = -$2;          }
| exp '^' exp        { $$ = pow ($1, $3); }
| '(' exp ')'        { $$ = $2;           }
;
%%
