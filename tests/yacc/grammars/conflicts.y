/* Shift/reduce (dangling else, an ambiguous sum) and reduce/reduce
   conflicts (two names for the same word), and a rule never reduced. */
%token IF THEN ELSE ID NUM
%%
stmt : IF ID THEN stmt
     | IF ID THEN stmt ELSE stmt
     | sum
     | a ';'
     | b ';'
     ;
sum : sum '+' sum | NUM ;
a : ID ;
b : ID ;
