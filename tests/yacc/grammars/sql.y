/* A subset of SQL-92 data manipulation and definition: queries with
   joins, grouping, ordering, set operations and subqueries; INSERT,
   UPDATE, DELETE; CREATE and DROP of tables and views.  Operator
   precedence comes from %left/%right/%nonassoc as in most SQL grammars. */
%token NAME STRING INTNUM APPROXNUM
%token SELECT DISTINCT ALL FROM WHERE GROUP BY HAVING ORDER ASC DESC AS
%token INSERT INTO VALUES UPDATE SET DELETE CREATE TABLE VIEW DROP
%token PRIMARY KEY FOREIGN REFERENCES UNIQUE DEFAULT CHECK NULLX
%token CHARACTER VARCHAR INTEGER SMALLINT NUMERIC DECIMAL FLOAT REAL DOUBLE PRECISION
%token JOIN INNER LEFT RIGHT FULL OUTER CROSS NATURAL ON USING
%token UNION EXCEPT INTERSECT EXISTS ANY SOME IN BETWEEN LIKE ESCAPE IS
%token COUNT SUM AVG MIN MAX CASE WHEN THEN ELSE END CAST

%left UNION EXCEPT
%left INTERSECT
%left OR
%left AND
%right NOT
%nonassoc '=' COMPARISON
%nonassoc IN BETWEEN LIKE IS
%left '+' '-' CONCAT
%left '*' '/'
%right UMINUS
%%

sql_list
	: sql ';'
	| sql_list sql ';'
	;

sql
	: query_expression opt_order_by
	| insert_statement
	| update_statement
	| delete_statement
	| create_statement
	| drop_statement
	;

query_expression
	: query_term
	| query_expression UNION opt_all query_expression
	| query_expression EXCEPT opt_all query_expression
	| query_expression INTERSECT opt_all query_expression
	;

opt_all
	: /* empty */
	| ALL
	;

query_term
	: query_specification
	| '(' query_expression ')'
	;

query_specification
	: SELECT opt_distinct selection table_expression
	| SELECT opt_distinct selection
	;

opt_distinct
	: /* empty */
	| DISTINCT
	| ALL
	;

selection
	: '*'
	| select_list
	;

select_list
	: select_item
	| select_list ',' select_item
	;

select_item
	: scalar_exp
	| scalar_exp AS NAME
	| scalar_exp NAME
	| NAME '.' '*'
	;

table_expression
	: from_clause opt_where_clause opt_group_by_clause opt_having_clause
	;

from_clause
	: FROM table_ref_list
	;

table_ref_list
	: table_ref
	| table_ref_list ',' table_ref
	;

table_ref
	: table_primary
	| joined_table
	;

table_primary
	: table_name
	| table_name opt_as NAME
	| '(' query_expression ')' opt_as NAME
	| '(' joined_table ')'
	;

opt_as
	: /* empty */
	| AS
	;

joined_table
	: table_ref CROSS JOIN table_primary
	| table_ref opt_natural opt_join_type JOIN table_primary opt_join_spec
	;

opt_natural
	: /* empty */
	| NATURAL
	;

opt_join_type
	: /* empty */
	| INNER
	| LEFT opt_outer
	| RIGHT opt_outer
	| FULL opt_outer
	;

opt_outer
	: /* empty */
	| OUTER
	;

opt_join_spec
	: /* empty */
	| ON search_condition
	| USING '(' column_list ')'
	;

opt_where_clause
	: /* empty */
	| WHERE search_condition
	;

opt_group_by_clause
	: /* empty */
	| GROUP BY column_ref_list
	;

column_ref_list
	: column_ref
	| column_ref_list ',' column_ref
	;

opt_having_clause
	: /* empty */
	| HAVING search_condition
	;

opt_order_by
	: /* empty */
	| ORDER BY ordering_list
	;

ordering_list
	: ordering_item
	| ordering_list ',' ordering_item
	;

ordering_item
	: scalar_exp opt_asc_desc
	;

opt_asc_desc
	: /* empty */
	| ASC
	| DESC
	;

search_condition
	: search_condition OR search_condition
	| search_condition AND search_condition
	| NOT search_condition
	| '(' search_condition ')'
	| predicate
	;

predicate
	: scalar_exp '=' scalar_exp
	| scalar_exp COMPARISON scalar_exp
	| scalar_exp '=' subquery
	| scalar_exp COMPARISON subquery
	| scalar_exp '=' any_all_some subquery
	| scalar_exp COMPARISON any_all_some subquery
	| scalar_exp NOT BETWEEN scalar_exp AND scalar_exp
	| scalar_exp BETWEEN scalar_exp AND scalar_exp
	| scalar_exp NOT LIKE scalar_exp opt_escape
	| scalar_exp LIKE scalar_exp opt_escape
	| scalar_exp IS NOT NULLX
	| scalar_exp IS NULLX
	| scalar_exp NOT IN '(' scalar_exp_list ')'
	| scalar_exp IN '(' scalar_exp_list ')'
	| scalar_exp NOT IN subquery
	| scalar_exp IN subquery
	| EXISTS subquery
	;

opt_escape
	: /* empty */
	| ESCAPE atom
	;

any_all_some
	: ANY
	| ALL
	| SOME
	;

subquery
	: '(' query_expression ')'
	;

scalar_exp
	: scalar_exp '+' scalar_exp
	| scalar_exp '-' scalar_exp
	| scalar_exp '*' scalar_exp
	| scalar_exp '/' scalar_exp
	| scalar_exp CONCAT scalar_exp
	| '+' scalar_exp %prec UMINUS
	| '-' scalar_exp %prec UMINUS
	| atom
	| column_ref
	| function_ref
	| case_exp
	| CAST '(' scalar_exp AS data_type ')'
	| '(' scalar_exp ')'
	;

scalar_exp_list
	: scalar_exp
	| scalar_exp_list ',' scalar_exp
	;

atom
	: STRING
	| INTNUM
	| APPROXNUM
	| NULLX
	;

function_ref
	: COUNT '(' '*' ')'
	| COUNT '(' DISTINCT column_ref ')'
	| set_function '(' opt_distinct scalar_exp ')'
	| NAME '(' ')'
	| NAME '(' scalar_exp_list ')'
	;

set_function
	: COUNT
	| SUM
	| AVG
	| MIN
	| MAX
	;

case_exp
	: CASE when_list opt_else END
	| CASE scalar_exp when_list opt_else END
	;

when_list
	: WHEN search_condition THEN scalar_exp
	| when_list WHEN search_condition THEN scalar_exp
	;

opt_else
	: /* empty */
	| ELSE scalar_exp
	;

column_ref
	: NAME
	| NAME '.' NAME
	;

table_name
	: NAME
	| NAME '.' NAME
	;

column_list
	: NAME
	| column_list ',' NAME
	;

insert_statement
	: INSERT INTO table_name opt_column_commalist values_or_query
	;

opt_column_commalist
	: /* empty */
	| '(' column_list ')'
	;

values_or_query
	: VALUES row_list
	| query_expression
	;

row_list
	: '(' scalar_exp_list ')'
	| row_list ',' '(' scalar_exp_list ')'
	;

update_statement
	: UPDATE table_name SET assignment_list opt_where_clause
	;

assignment_list
	: assignment
	| assignment_list ',' assignment
	;

assignment
	: NAME '=' scalar_exp
	| NAME '=' DEFAULT
	;

delete_statement
	: DELETE FROM table_name opt_where_clause
	;

create_statement
	: CREATE TABLE table_name '(' table_element_list ')'
	| CREATE VIEW table_name opt_column_commalist AS query_expression
	;

drop_statement
	: DROP TABLE table_name
	| DROP VIEW table_name
	;

table_element_list
	: table_element
	| table_element_list ',' table_element
	;

table_element
	: NAME data_type column_constraints
	| PRIMARY KEY '(' column_list ')'
	| UNIQUE '(' column_list ')'
	| FOREIGN KEY '(' column_list ')' REFERENCES table_name opt_column_commalist
	| CHECK '(' search_condition ')'
	;

column_constraints
	: /* empty */
	| column_constraints column_constraint
	;

column_constraint
	: NOT NULLX
	| NULLX
	| UNIQUE
	| PRIMARY KEY
	| DEFAULT atom
	| CHECK '(' search_condition ')'
	| REFERENCES table_name opt_column_commalist
	;

data_type
	: CHARACTER
	| CHARACTER '(' INTNUM ')'
	| VARCHAR '(' INTNUM ')'
	| NUMERIC
	| NUMERIC '(' INTNUM ')'
	| NUMERIC '(' INTNUM ',' INTNUM ')'
	| DECIMAL
	| DECIMAL '(' INTNUM ')'
	| DECIMAL '(' INTNUM ',' INTNUM ')'
	| INTEGER
	| SMALLINT
	| FLOAT
	| FLOAT '(' INTNUM ')'
	| REAL
	| DOUBLE PRECISION
	;

%%
