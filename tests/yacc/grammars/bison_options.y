/* Output and naming directives that change nothing in the tables, and an
   unresolved conflict. */
%language "c"
%define lr.type lalr
%name-prefix "zz"
%file-prefix "lists"
%header "lists_header.h"
%no-lines
%verbose
%token-table
%token WORD NUMBER
%%
items : items item | item ;
item : WORD | NUMBER | WORD NUMBER | WORD item ;
%%
