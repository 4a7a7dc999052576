/* Mid-rule actions become empty rules of their own; two in a row, one at
   the start of a right side, and one before an empty alternative. */
%token A B C
%%
s : { $$ = 1; } A { $$ = 2; } { $$ = 3; } B s1 { $$ = $1 + $3; }
  | C
  ;
s1 : /* empty */ | A { $$ = 4; } s1 ;
