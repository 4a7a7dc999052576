/* %nonassoc comparison, %right assignment and %left sums, with a token
   of the precedence levels that no rule uses. */
%token ID
%right '='
%nonassoc '<' '>'
%left '+' '-'
%left '*'
%right UNUSED
%%
e : ID '=' e | e '<' e | e '>' e | e '+' e | e '-' e | e '*' e | '(' e ')' | ID ;
