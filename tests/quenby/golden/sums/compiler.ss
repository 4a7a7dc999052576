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
    (cons 't_Number "^(\\d+)")
    (cons 't_Plus "^(\\+)")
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
                   (if #f
                       (scan Best-End Tokens)
                       (scan Best-End (cons Token Tokens))))))))))))

;;;;;;;;;;;;;;;;;;;;;;; Actions ;;;;;;;;;;;;;;;;;;;;;;;;;;;;
(define Action1 (lambda ($1 $2)
  (let (($$ $2))
(set! $$ (string-append $1 $2 ))
;(display $$)
  $$)))
(define Action2 (lambda ($1 $2 $3)
  (let (($$ $3))
$$ = $1 + $2 + $3;
  $$)))
(define Action3 (lambda ()
  (let (($$ ""))
(set! $$ "")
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
(define Rule_Sum
  (lambda ()
    (cond
      ((eq? Token 't_Number) (let* (($1 (Token? 't_Number)) ($2 (Rule_More))) (Action1 $1 $2)))
      (else (Parse-Error)))))
(define Rule_More
  (lambda ()
    (cond
      ((eq? Token 't_Plus) (let* (($1 (Token? 't_Plus)) ($2 (Token? 't_Number)) ($3 (Rule_More))) (Action2 $1 $2 $3)))
      (else (Action3)))))

(define Parser
  (lambda (Tokens)
    (set! Token-List Tokens)
    (Lese-Token)
    (Rule_Sum)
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
