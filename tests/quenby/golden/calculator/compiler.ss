;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;;; Quenby generated Scheme Code
;;;  - Use (Scanner "Input Text") for scan
;;;  - Use (Parser (Scanner "Input Text")) for parse
;;;  - Use (Compiler "Input.txt" "Output.txt") for file parse
;;; Global settings: 
;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
long Lines = 0;
;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;;;  ex.: (Scanner "BEGIN IF X > 5 THEN INC(X); END")
; File for regular expressions. Change Path if needed!
(load "pregexp.ss")

(define Scanner-Patterns
  (list
    (cons 't_Number "^(\\d+)")
    (cons 't_Plus "^(\\+)")
    (cons 't_Times "^(\\*)")
    (cons 't_Open "^(\\()")
    (cons 't_Close "^(\\))")
    (cons 't_Semi "^(;)")
    (cons 't_ignore "^(\\s+)")
  ))

(define Scanner
  (lambda (Input)
    (if (string=? Input "")
        '()
        (let* ((Candidates
                (let loop ((ps Scanner-Patterns) (acc '()))
                  (if (null? ps)
                      (reverse acc)
                      (let ((m (pregexp-match-positions (cdar ps) Input)))
                        (loop (cdr ps)
                              (if (and m (= (caar m) 0))
                                  (cons (cons (caar ps) (substring Input 0 (cdar m))) acc)
                                  acc))))))
               (Sorted (list-sort (lambda (a b) (> (string-length (cdr a)) (string-length (cdr b))))
                                  Candidates))
               (Best (if (null? Sorted) (cons 'none "") (car Sorted))))
          (if (string=? (cdr Best) "")
              (begin (display Input) (newline) (newline) (error 'Scanner "No matching token found!"))
              (let ((Rest (substring Input (string-length (cdr Best)) (string-length Input))))
                (if (eq? (car Best) 't_ignore)
                    (Scanner Rest)
                    (cons Best (Scanner Rest)))))))))

;;;;;;;;;;;;;;;;;;;;;;; Actions ;;;;;;;;;;;;;;;;;;;;;;;;;;;;
(define Action1 (lambda ($1 $2)
  (let (($$ $2))
(set! $$ (string-append $1 $2 ))
;(display $$)
  $$)))
(define Action2 (lambda ()
  (let (($$ ""))
$$ = "";
  $$)))
(define Action3 (lambda ($1 $2)
  (let (($$ $2))
Lines = Lines + 1;
                    Output.WriteLine("= " + $1);
  $$)))
(define Action4 (lambda ($1 $2)
  (let (($$ $2))
$$ = String.valueOf(Long.parseLong($1) + Long.parseLong($2));
  $$)))
(define Action5 (lambda ($1 $2 $3)
  (let (($$ $3))
$$ = String.valueOf(Long.parseLong($2) + Long.parseLong($3));
  $$)))
(define Action6 (lambda ()
  (let (($$ ""))
$$ = "0";
  $$)))
(define Action7 (lambda ($1 $2)
  (let (($$ $2))
$$ = String.valueOf(Long.parseLong($1) * Long.parseLong($2));
  $$)))
(define Action8 (lambda ($1 $2 $3)
  (let (($$ $3))
$$ = String.valueOf(Long.parseLong($2) * Long.parseLong($3));
  $$)))
(define Action9 (lambda ()
  (let (($$ ""))
$$ = "1";
  $$)))
(define Action10 (lambda ($1)
  (let (($$ $1))
$$ = $1;
  $$)))
(define Action11 (lambda ($1 $2 $3)
  (let (($$ $3))
$$ = $2;
  $$)))

;;;;;;;;;;;;;;;;;;;;;;;; Rules ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
(define Token 'none)
(define Value "")
(define Token-List '())
(define Parse-Error (lambda () (error 'Parser "Syntaxfehler in ~s" Token)))
(define Lese-Token
  (lambda ()
    (let ((Old Value))
      (if (null? Token-List)
          (begin (set! Token 'none) (set! Value ""))
          (begin (set! Token (caar Token-List)) (set! Value (cdar Token-List)) (set! Token-List (cdr Token-List))))
      Old)))
(define Token? (lambda (T) (if (eq? Token T) (Lese-Token) (Parse-Error))))
(define Rule_Input
  (lambda ()
    (cond
      ((eq? Token 't_Number) (let* (($1 (Rule_Line)) ($2 (Rule_Input))) (Action1 $1 $2)))
      ((eq? Token 't_Open) (let* (($1 (Rule_Line)) ($2 (Rule_Input))) (Action1 $1 $2)))
      (else (Action2)))))
(define Rule_Line
  (lambda ()
    (cond
      ((eq? Token 't_Number) (let* (($1 (Rule_Expr)) ($2 (Token? 't_Semi))) (Action3 $1 $2)))
      ((eq? Token 't_Open) (let* (($1 (Rule_Expr)) ($2 (Token? 't_Semi))) (Action3 $1 $2)))
      (else (Parse-Error)))))
(define Rule_Expr
  (lambda ()
    (cond
      ((eq? Token 't_Number) (let* (($1 (Rule_Term)) ($2 (Rule_ExprRest))) (Action4 $1 $2)))
      ((eq? Token 't_Open) (let* (($1 (Rule_Term)) ($2 (Rule_ExprRest))) (Action4 $1 $2)))
      (else (Parse-Error)))))
(define Rule_ExprRest
  (lambda ()
    (cond
      ((eq? Token 't_Plus) (let* (($1 (Token? 't_Plus)) ($2 (Rule_Term)) ($3 (Rule_ExprRest))) (Action5 $1 $2 $3)))
      (else (Action6)))))
(define Rule_Term
  (lambda ()
    (cond
      ((eq? Token 't_Number) (let* (($1 (Rule_Factor)) ($2 (Rule_TermRest))) (Action7 $1 $2)))
      ((eq? Token 't_Open) (let* (($1 (Rule_Factor)) ($2 (Rule_TermRest))) (Action7 $1 $2)))
      (else (Parse-Error)))))
(define Rule_TermRest
  (lambda ()
    (cond
      ((eq? Token 't_Times) (let* (($1 (Token? 't_Times)) ($2 (Rule_Factor)) ($3 (Rule_TermRest))) (Action8 $1 $2 $3)))
      (else (Action9)))))
(define Rule_Factor
  (lambda ()
    (cond
      ((eq? Token 't_Number) (let* (($1 (Token? 't_Number))) (Action10 $1)))
      ((eq? Token 't_Open) (let* (($1 (Token? 't_Open)) ($2 (Rule_Expr)) ($3 (Token? 't_Close))) (Action11 $1 $2 $3)))
      (else (Parse-Error)))))

(define Parser
  (lambda (Tokens)
    (set! Token-List Tokens)
    (Lese-Token)
    (Rule_Input)
    (if (not (eq? Token 'none)) (Parse-Error))
    #t))

(define Compiler
  (lambda (InputFile OutputFile)
    (let* ((Text (call-with-input-file InputFile get-string-all))
           (Input (if (eof-object? Text) "" Text)))
      (if OutputFile
          (begin
            (if (file-exists? OutputFile) (delete-file OutputFile))
            (with-output-to-file OutputFile (lambda () (Parser (Scanner Input)))))
          (Parser (Scanner Input))))))

;;; petite --script compiler.ss in.txt out.txt
(let ((Args (command-line-arguments)))
  (if (and (>= (length Args) 1) (<= (length Args) 2))
      (guard (e (#t (display (if (and (message-condition? e)
                                      (string=? (condition-message e) "No matching token found!"))
                                 "No matching token found!"
                                 "Syntax Error"))
                    (newline)
                    (exit 1)))
        (Compiler (car Args) (if (= (length Args) 2) (cadr Args) #f))
        (exit 0))))
