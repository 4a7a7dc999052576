/* Statements of a small course language: %code blocks of every place, a
   %union with typed tokens and %nterm, the old %error-verbose, directives
   for the parser's interface, and the dangling else (one shift/reduce
   conflict). */
%code top {
#include <stdio.h>
}
%code requires {
typedef struct Node Node;
}
%code provides {
void print_tree(Node *);
}
%code {
int yylex(void);
void yyerror(const char *);
}
%require "3.2"
%error-verbose
%verbose
%define api.pure full
%define api.prefix {st}
%locations
%initial-action { @$.first_line = 1; }
%union {
  int ival;
  Node *node;
}
%token <ival> INT
%token ID IF THEN ELSE WHILE DO ASSIGN
%nterm <node> stmt expr
%nterm list
%destructor { free($$); } <node>
%printer { fprintf(yyo, "%d", $$); } <ival>
%left '+' '-'
%left '*'
%%
list : %empty | list stmt ';' ;
stmt : ID ASSIGN expr                 { $$ = 0; }
     | IF expr THEN stmt              { $$ = $4; }
     | IF expr THEN stmt ELSE stmt    { $$ = $4; }
     | WHILE expr DO stmt             { $$ = $4; }
     | '{' list '}'                   { $$ = 0; }
     ;
expr : INT                            { $$ = 0; }
     | ID                             { $$ = 0; }
     | expr '+' expr                  { $$ = $1; }
     | expr '-' expr                  { $$ = $1; }
     | expr '*' expr                  { $$ = $1; }
     | '(' expr ')'                   { $$ = $2; }
     ;
%%
