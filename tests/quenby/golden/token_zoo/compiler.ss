;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;;; Quenby generated Scheme Code
;;;  - Use (Scanner "Input Text") for scan
;;;  - Use (Parser (Scanner "Input Text")) for parse
;;;  - Use (Compiler "Input.txt" "Output.txt") for file parse
;;; Global settings: 
;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;;;  ex.: (Scanner "BEGIN IF X > 5 THEN INC(X); END")
; File for regular expressions. Change Path if needed!
(load "pregexp.ss")
; The token list lives to the end of the run: collect the older
; generations seldom, so it is not copied over and over.
(collect-generation-radix 1000)

(define Scanner-Patterns
  (list
    (cons 't_If "^(if)")
    (cons 't_Id "^([a-z]+)")
    (cons 't_T1st "^(\\d+\\.\\d+)")
    (cons 't_Num "^(\\d+)")
    (cons 't_Op "^([-+/]|\\*\\*?)")
    (cons 't_Str "^(\"[^\"]*\")")
    (cons 't_Apos "^(')")
    (cons 't___ber "^(\\t)")
    (cons 't_ignore "^([ \\r\\n]+)")
  ))
(define Scanner-Matchers (map (lambda (p) (cons (car p) (pregexp-matcher (cdr p)))) Scanner-Patterns))

;;; The scanner walks the input once: at each position every pattern is
;;; tried in place, and the first of the longest non-empty matches wins.
(define Scanner
  (lambda (Input)
    (let ((End (string-length Input)))
      (let scan ((Pos 0) (Tokens '()))
        (if (= Pos End)
            (reverse Tokens)
            (let find ((ps Scanner-Matchers) (Best #f) (Best-End Pos))
              (cond
                ((pair? ps)
                 (let ((e ((cdar ps) Input Pos)))
                   (if (and e (> e Best-End))
                       (find (cdr ps) (caar ps) e)
                       (find (cdr ps) Best Best-End))))
                ((not Best)
                 (display (substring Input Pos End)) (newline) (newline) (error 'Scanner "No matching token found!"))
                (else
                 (let ((Token (cons Best (substring Input Pos Best-End))))
                   (if (eq? Best 't_ignore)
                       (scan Best-End Tokens)
                       (scan Best-End (cons Token Tokens))))))))))))

;;;;;;;;;;;;;;;;;;;;;;; Actions ;;;;;;;;;;;;;;;;;;;;;;;;;;;;
(define Action1 (lambda ($1 $2)
  (let (($$ $2))
(set! $$ (string-append $1 $2 ))
;(display $$)
  $$)))
(define Action2 (lambda ()
  (let (($$ ""))
(set! $$ "")
  $$)))
(define Action3 (lambda ($1)
  (let (($$ $1))
(set! $$ (string-append $1 ))
  $$)))
(define Action4 (lambda ($1)
  (let (($$ $1))
(set! $$ (string-append $1 ))
  $$)))
(define Action5 (lambda ($1)
  (let (($$ $1))
(set! $$ (string-append $1 ))
  $$)))
(define Action6 (lambda ($1)
  (let (($$ $1))
(set! $$ (string-append $1 ))
  $$)))
(define Action7 (lambda ($1)
  (let (($$ $1))
(set! $$ (string-append $1 ))
  $$)))
(define Action8 (lambda ($1)
  (let (($$ $1))
$$ := '<' + $1 + '>';
  $$)))
(define Action9 (lambda ($1)
  (let (($$ $1))
(set! $$ (string-append $1 ))
  $$)))
(define Action10 (lambda ($1)
  (let (($$ $1))
(set! $$ (string-append $1 ))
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
(define Rule_S
  (lambda ()
    (cond
      ((eq? Token 't_If) (let* (($1 (Rule_T)) ($2 (Rule_S))) (Action1 $1 $2)))
      ((eq? Token 't_Id) (let* (($1 (Rule_T)) ($2 (Rule_S))) (Action1 $1 $2)))
      ((eq? Token 't_T1st) (let* (($1 (Rule_T)) ($2 (Rule_S))) (Action1 $1 $2)))
      ((eq? Token 't_Num) (let* (($1 (Rule_T)) ($2 (Rule_S))) (Action1 $1 $2)))
      ((eq? Token 't_Op) (let* (($1 (Rule_T)) ($2 (Rule_S))) (Action1 $1 $2)))
      ((eq? Token 't_Str) (let* (($1 (Rule_T)) ($2 (Rule_S))) (Action1 $1 $2)))
      ((eq? Token 't_Apos) (let* (($1 (Rule_T)) ($2 (Rule_S))) (Action1 $1 $2)))
      ((eq? Token 't___ber) (let* (($1 (Rule_T)) ($2 (Rule_S))) (Action1 $1 $2)))
      (else (Action2)))))
(define Rule_T
  (lambda ()
    (cond
      ((eq? Token 't_If) (let* (($1 (Token? 't_If))) (Action3 $1)))
      ((eq? Token 't_Id) (let* (($1 (Token? 't_Id))) (Action4 $1)))
      ((eq? Token 't_T1st) (let* (($1 (Token? 't_T1st))) (Action5 $1)))
      ((eq? Token 't_Num) (let* (($1 (Token? 't_Num))) (Action6 $1)))
      ((eq? Token 't_Op) (let* (($1 (Token? 't_Op))) (Action7 $1)))
      ((eq? Token 't_Str) (let* (($1 (Token? 't_Str))) (Action8 $1)))
      ((eq? Token 't_Apos) (let* (($1 (Token? 't_Apos))) (Action9 $1)))
      ((eq? Token 't___ber) (let* (($1 (Token? 't___ber))) (Action10 $1)))
      (else (Parse-Error)))))

(define Parser
  (lambda (Tokens)
    (set! Token-List Tokens)
    (Lese-Token)
    (Rule_S)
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
