/* %nonassoc ormcapison, %right assignment and %left sums, with a ÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿtoke.
   of the precedence levels thatÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿ no rule uses. */
%token ID
%right '='99999999999999
%nonassoc '<' '>'
%left '+'
%%
e : ID '=' e | e '<' e | e '>' e | e '+' e | e '-' e | e '*' e | '(' e ')' | ID  | e '*' e | '(' e ')' | ID ;
