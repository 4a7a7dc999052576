;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;;; Quenby generated Scheme Code
;;;  - Use (Scanner "Input Text") for scan
;;;  - Use (Parser (Scanner "Input Text")) for parse
;;;  - Use (Compiler "Input.txt" "Output.txt") for file parse
;;; Global settings: 
;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
(define Count 0)
;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;
;;;  ex.: (Scanner "BEGIN IF X > 5 THEN INC(X); END")
; File for regular expressions. Change Path if needed!
(load "pregexp.ss")
; The token list lives to the end of the run: collect the older
; generations seldom, so it is not copied over and over.
(collect-generation-radix 1000)

(define Scanner-Patterns
  (list
    (cons 't_Word "^([a-z]+)")
    (cons 't_Comma "^(,)")
    (cons 't_Bang "^(!)")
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
(define Action1 (lambda ($1 $2 $3)
  (let (($$ $3))
(display (string-append "[" $1 $2 "]" $3)) (newline)
  $$)))
(define Action2 (lambda ()
  (let (($$ ""))
(set! $$ "")
  $$)))
(define Action3 (lambda ($1 $2 $3)
  (let (($$ $3))
(set! $$ (string-append "|" $2 $3))
  $$)))
(define Action4 (lambda ()
  (let (($$ ""))
(set! $$ "")
  $$)))
(define Action5 (lambda ($1)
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
(define Rule_List
  (lambda ()
    (cond
      ((eq? Token 't_Word) (let* (($1 (Token? 't_Word)) ($2 (Rule_Tail)) ($3 (Rule_Opt))) (Action1 $1 $2 $3)))
      (else (Parse-Error)))))
(define Rule_Tail
  (lambda ()
    (cond
      ((eq? Token 't_Comma) (let* (($1 (Token? 't_Comma)) ($2 (Token? 't_Word)) ($3 (Rule_Tail))) (Action3 $1 $2 $3)))
      (else (Action2)))))
(define Rule_Opt
  (lambda ()
    (cond
      ((eq? Token 't_Bang) (let* (($1 (Token? 't_Bang))) (Action5 $1)))
      (else (Action4)))))

(define Parser
  (lambda (Tokens)
    (set! Token-List Tokens)
    (Lese-Token)
    (Rule_List)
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
