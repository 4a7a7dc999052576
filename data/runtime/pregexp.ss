;;; pregexp.ss -- Perl-style regular expressions for the Scheme compilers
;;; that Quenby generates.
;;;
;;;   (pregexp-match pattern string)
;;;       the list of the whole match and the text of every group (#f for a
;;;       group that took no part), or #f when nothing matches
;;;   (pregexp-match-positions pattern string)
;;;       the same with (start . end) pairs instead of texts
;;;   ((pregexp-matcher pattern) string start)
;;;       where a match that begins exactly at start ends, or #f; the text
;;;       is taken to begin at start (^ matches there, \b sees no character
;;;       before it), so a scanner walks one string from token to token
;;;       instead of copying the rest of it for every token
;;;
;;; The dialect covers what token expressions use: literals, ".", classes
;;; with ranges and negation, \d \D \w \W \s \S \v \b \B, the escapes \t
;;; \n \r \f \e \xHH, POSIX classes such as [:alpha:] inside brackets,
;;; groups (capturing, (?:...), (?=...), (?!...)), back references \1..\9,
;;; alternation, the repetitions * + ? {n} {n,} {n,m} with their lazy forms,
;;; and the anchors ^ and $.  Matching backtracks in continuation-passing
;;; style and prefers earlier alternatives and longer greedy repetitions,
;;; as Perl does; as in PCRE2, a round of a repetition that matches the
;;; empty word (once the minimum is reached) ends the repetition, and a back
;;; reference to a group that has not matched fails.  A pattern that starts
;;; with ^ is tried at position 0 only.
;;;
;;; Letters and digits are Unicode letters and digits, with the meaning the
;;; program's own scanner gives them (PCRE2 with Unicode classes): \d and
;;; [:digit:] are decimal digits (category Nd), [:alpha:] letters (L),
;;; \w letters, numbers (N) and "_", \s and [:space:] the separators (Z)
;;; and the ASCII and NEL line and space controls, \v the vertical ones,
;;; [:upper:] and [:lower:] the categories Lu and Ll, [:punct:] punctuation
;;; (P) and the ASCII symbols.

(define pregexp-cache (make-hashtable string-hash string=?))

(define (pregexp-parse s)
  (let ((n (string-length s)) (pos 0) (groups 0))
    (define (peek) (and (< pos n) (string-ref s pos)))
    (define (peek2) (and (< (+ pos 1) n) (string-ref s (+ pos 1))))
    (define (next!) (let ((c (string-ref s pos))) (set! pos (+ pos 1)) c))
    (define (fail what) (error 'pregexp what s))
    (define (parse-alt)
      (let loop ((branches (list (parse-seq))))
        (if (and (peek) (char=? (peek) #\|))
            (begin (next!) (loop (cons (parse-seq) branches)))
            (if (null? (cdr branches)) (car branches) (cons 'alt (reverse branches))))))
    (define (parse-seq)
      (let loop ((items '()))
        (let ((c (peek)))
          (if (or (not c) (char=? c #\|) (char=? c #\)))
              (cons 'seq (reverse items))
              (loop (cons (parse-quant (parse-atom)) items))))))
    (define (digits)
      (let loop ((v #f))
        (let ((c (peek)))
          (if (and c (char-numeric? c))
              (begin (next!) (loop (+ (* 10 (or v 0)) (- (char->integer c) 48))))
              v))))
    (define (brace)
      ;; {n} {n,} {n,m}; anything else leaves "{" a literal character
      (let ((start pos))
        (next!)
        (let ((lo (digits)))
          (cond ((not lo) (set! pos start) #f)
                ((and (peek) (char=? (peek) #\})) (next!) (cons lo lo))
                ((and (peek) (char=? (peek) #\,))
                 (next!)
                 (let ((hi (digits)))
                   (if (and (peek) (char=? (peek) #\}))
                       (begin (next!) (cons lo hi))
                       (begin (set! pos start) #f))))
                (else (set! pos start) #f)))))
    (define (rep lo hi atom)
      (let ((greedy (not (and (peek) (char=? (peek) #\?)))))
        (if (not greedy) (next!))
        (if (and (peek) (char=? (peek) #\+)) (next!))
        (list 'rep lo hi greedy atom)))
    (define (parse-quant atom)
      (let ((c (peek)))
        (cond ((not c) atom)
              ((char=? c #\*) (next!) (rep 0 #f atom))
              ((char=? c #\+) (next!) (rep 1 #f atom))
              ((char=? c #\?) (next!) (rep 0 1 atom))
              ((char=? c #\{)
               (let ((b (brace)))
                 (if b (rep (car b) (cdr b) atom) atom)))
              (else atom))))
    (define (hex-digit c)
      (let ((v (string->number (string c) 16)))
        (or v (fail "bad hexadecimal escape"))))
    (define (escape-char c)
      ;; the character an escape stands for, or a class symbol
      (case c
        ((#\d) 'digit) ((#\D) 'non-digit)
        ((#\w) 'word) ((#\W) 'non-word)
        ((#\s) 'space) ((#\S) 'non-space) ((#\v) 'vertical-space)
        ((#\t) #\tab) ((#\n) #\newline) ((#\r) #\return)
        ((#\f) #\page) ((#\e) (integer->char 27))
        ((#\0) (integer->char 0))
        ((#\x) (let* ((a (hex-digit (next!))) (b (hex-digit (next!))))
                 (integer->char (+ (* 16 a) b))))
        (else c)))
    (define (parse-class)
      ;; after "["
      (let ((negated (and (peek) (char=? (peek) #\^) (begin (next!) #t))))
        (let loop ((items '()) (first #t))
          (let ((c (if (peek) (next!) (fail "missing ]"))))
            (cond
              ((and (char=? c #\]) (not first)) (list 'set negated (reverse items)))
              ((and (char=? c #\[) (peek) (char=? (peek) #\:))
               (let ((end (let find ((i (+ pos 1)))
                            (cond ((>= (+ i 1) n) #f)
                                  ((and (char=? (string-ref s i) #\:) (char=? (string-ref s (+ i 1)) #\])) i)
                                  (else (find (+ i 1)))))))
                 (if end
                     (let ((name (string->symbol (substring s (+ pos 1) end))))
                       (set! pos (+ end 2))
                       (loop (cons (list 'posix name) items) #f))
                     (loop (cons (cons c c) items) #f))))
              (else
               (let ((lo (if (char=? c #\\) (escape-char (next!)) c)))
                 (if (and (char? lo) (peek) (char=? (peek) #\-) (peek2) (not (char=? (peek2) #\])))
                     (begin
                       (next!)
                       (let* ((c2 (next!))
                              (hi (if (char=? c2 #\\) (escape-char (next!)) c2)))
                         (if (not (char? hi)) (fail "bad range"))
                         (loop (cons (cons lo hi) items) #f)))
                     (loop (cons (if (char? lo) (cons lo lo) lo) items) #f)))))))))
    (define (parse-atom)
      (let ((c (next!)))
        (case c
          ((#\()
           (let ((node
                  (if (and (peek) (char=? (peek) #\?))
                      (begin
                        (next!)
                        (let ((k (next!)))
                          (case k
                            ((#\:) (parse-alt))
                            ((#\=) (list 'look #t (parse-alt)))
                            ((#\!) (list 'look #f (parse-alt)))
                            (else (fail "unsupported group")))))
                      (begin
                        (set! groups (+ groups 1))
                        (let ((g groups))
                          (list 'group g (parse-alt)))))))
             (if (and (peek) (char=? (peek) #\)))
                 (begin (next!) node)
                 (fail "missing )"))))
          ((#\)) (fail "unmatched )"))
          ((#\[) (parse-class))
          ((#\.) '(any))
          ((#\^) '(bol))
          ((#\$) '(eol))
          ((#\*) (fail "nothing to repeat"))
          ((#\+) (fail "nothing to repeat"))
          ((#\?) (fail "nothing to repeat"))
          ((#\\)
           (if (not (peek)) (fail "trailing backslash"))
           (let ((e (next!)))
             (cond
               ((char=? e #\b) '(wordb #t))
               ((char=? e #\B) '(wordb #f))
               ((and (char-numeric? e) (not (char=? e #\0)))
                (list 'backref (- (char->integer e) 48)))
               (else
                (let ((v (escape-char e)))
                  (if (char? v) (list 'char v) (list 'set #f (list v))))))))
          (else (list 'char c)))))
    (let ((tree (parse-alt)))
      (if (< pos n) (fail "unmatched )"))
      (cons groups tree))))

(define (pregexp-category? c categories)
  (and (memq (char-general-category c) categories) #t))

(define (pregexp-letter? c) (pregexp-category? c '(Lu Ll Lt Lm Lo)))

(define (pregexp-digit? c) (eq? (char-general-category c) 'Nd))

(define (pregexp-word-char? c)
  (or (pregexp-category? c '(Lu Ll Lt Lm Lo Nd Nl No)) (char=? c #\_)))

(define (pregexp-space? c)
  (or (and (memv (char->integer c) '(9 10 11 12 13 #x85 #x180E)) #t) (pregexp-category? c '(Zs Zl Zp))))

(define (pregexp-vertical-space? c)
  (and (memv (char->integer c) '(10 11 12 13 #x85 #x2028 #x2029)) #t))

(define (pregexp-class-item? item c)
  (cond
    ((pair? item)
     (if (eq? (car item) 'posix)
         (case (cadr item)
           ((alpha) (pregexp-letter? c))
           ((digit) (pregexp-digit? c))
           ((alnum) (pregexp-category? c '(Lu Ll Lt Lm Lo Nd Nl No)))
           ((space) (pregexp-space? c))
           ((upper) (eq? (char-general-category c) 'Lu))
           ((lower) (eq? (char-general-category c) 'Ll))
           ((word) (pregexp-word-char? c))
           ((xdigit) (or (char<=? #\0 c #\9) (char<=? #\a c #\f) (char<=? #\A c #\F)))
           ((punct) (or (pregexp-category? c '(Pc Pd Ps Pe Pi Pf Po))
                        (and (char<? c #\x80) (pregexp-category? c '(Sm Sc Sk So)))))
           (else #f))
         (and (char<=? (car item) c) (char<=? c (cdr item)))))
    ((eq? item 'digit) (pregexp-digit? c))
    ((eq? item 'non-digit) (not (pregexp-digit? c)))
    ((eq? item 'word) (pregexp-word-char? c))
    ((eq? item 'non-word) (not (pregexp-word-char? c)))
    ((eq? item 'space) (pregexp-space? c))
    ((eq? item 'non-space) (not (pregexp-space? c)))
    ((eq? item 'vertical-space) (pregexp-vertical-space? c))
    (else #f)))

(define (pregexp-compiled pattern)
  (or (hashtable-ref pregexp-cache pattern #f)
      (let ((p (pregexp-parse pattern)))
        (hashtable-set! pregexp-cache pattern p)
        p)))

;; Whether the character is in the class of a set node.
(define (pregexp-set-has? node c)
  (let scan ((items (caddr node)))
    (cond ((null? items) (cadr node))
          ((pregexp-class-item? (car items) c) (not (cadr node)))
          (else (scan (cdr items))))))

;; Whether the character matches a node of one character (char, any, set).
(define (pregexp-char-node? node c)
  (case (car node)
    ((char) (char=? c (cadr node)))
    ((any) (not (char=? c #\newline)))
    (else (pregexp-set-has? node c))))

;; A test that every match of the tree passes with its first character, or
;; #f when there is none (the tree may match the empty word, or starts with
;; a back reference).  Zero-width assertions in front are passed over: they
;; consume nothing, so the first character still has to pass the test.
;; Scanners try many patterns at each position and most fail on the first
;; character; the test spares them the backtracking matcher.
(define (pregexp-first-test node)
  (case (car node)
    ((char) (let ((c (cadr node))) (lambda (x) (char=? x c))))
    ((any) (lambda (x) (not (char=? x #\newline))))
    ((set) (lambda (x) (pregexp-set-has? node x)))
    ((group) (pregexp-first-test (caddr node)))
    ((rep) (and (>= (list-ref node 1) 1) (pregexp-first-test (list-ref node 4))))
    ((seq)
     (let loop ((items (cdr node)))
       (cond ((null? items) #f)
             ((memq (caar items) '(bol eol wordb look)) (loop (cdr items)))
             (else (pregexp-first-test (car items))))))
    ((alt)
     (let ((tests (map pregexp-first-test (cdr node))))
       (and (not (memq #f tests))
            (lambda (x) (let any ((ts tests)) (and (pair? ts) (or ((car ts) x) (any (cdr ts)))))))))
    (else #f)))

(define (pregexp-has-backref? node)
  (and (pair? node)
       (or (eq? (car node) 'backref)
           (let any ((parts (cdr node)))
             (and (pair? parts) (or (pregexp-has-backref? (car parts)) (any (cdr parts))))))))

;; Tries the tree at position start, with the text taken to begin at
;; origin.  With capture? the capture vectors on success, else #f; without
;; (for a pattern without back references, when only the end counts) the
;; end of the match or #f, and groups are not recorded.
(define (pregexp-match-from compiled s start origin capture?)
  (let* ((n (string-length s))
         (groups (car compiled))
         (starts (and capture? (make-vector (+ groups 1) #f)))
         (ends (and capture? (make-vector (+ groups 1) #f))))
    (define (m node i k)
      (case (car node)
        ((char any set) (and (< i n) (pregexp-char-node? node (string-ref s i)) (k (+ i 1))))
        ((seq)
         (let loop ((items (cdr node)) (i i))
           (if (null? items)
               (k i)
               (m (car items) i (lambda (j) (loop (cdr items) j))))))
        ((alt)
         (let loop ((branches (cdr node)))
           (and (pair? branches)
                (or (m (car branches) i k) (loop (cdr branches))))))
        ((group)
         (if (not capture?)
             (m (caddr node) i k)
             (let ((g (cadr node)))
               (m (caddr node) i
                  (lambda (j)
                    (let ((os (vector-ref starts g)) (oe (vector-ref ends g)))
                      (vector-set! starts g i)
                      (vector-set! ends g j)
                      (or (k j)
                          (begin (vector-set! starts g os) (vector-set! ends g oe) #f))))))))
        ((rep)
         (let ((lo (list-ref node 1)) (hi (list-ref node 2)) (greedy (list-ref node 3)) (sub (list-ref node 4)))
           (if (and greedy (memq (car sub) '(char any set)))
               ;; A greedy repetition of one character: take as many as
               ;; possible, then give them back one by one, which tries the
               ;; same ends in the same order as the general loop below.
               (let take ((j i) (count 0))
                 (if (and (< j n) (or (not hi) (< count hi)) (pregexp-char-node? sub (string-ref s j)))
                     (take (+ j 1) (+ count 1))
                     (let give ((j j) (count count))
                       (and (>= count lo) (or (k j) (give (- j 1) (- count 1)))))))
           (let loop ((count 0) (i i))
             (define (more)
               (and (or (not hi) (< count hi))
                    (m sub i (lambda (j)
                               (if (and (= j i) (>= (+ count 1) lo))
                                   (k j)
                                   (loop (+ count 1) j))))))
             (define (stop) (and (>= count lo) (k i)))
             (if greedy (or (more) (stop)) (or (stop) (more)))))))
        ((bol) (and (= i origin) (k i)))
        ((eol) (and (or (= i n) (and (= i (- n 1)) (char=? (string-ref s i) #\newline))) (k i)))
        ((wordb)
         (let* ((before (and (> i origin) (pregexp-word-char? (string-ref s (- i 1)))))
                (after (and (< i n) (pregexp-word-char? (string-ref s i))))
                (at (not (eq? before after))))
           (and (eq? at (cadr node)) (k i))))
        ((backref)
         (let* ((g (cadr node)) (a (and (<= g groups) (vector-ref starts g))))
           (if (not a)
               #f
               (let* ((text (substring s a (vector-ref ends g))) (len (string-length text)))
                 (and (<= (+ i len) n) (string=? text (substring s i (+ i len))) (k (+ i len)))))))
        ((look)
         (let ((found (m (caddr node) i (lambda (j) #t))))
           (and (if (cadr node) found (not found)) (k i))))
        (else (error 'pregexp "bad node" node))))
    (if capture?
        (and (m (cdr compiled) start (lambda (j) (vector-set! starts 0 start) (vector-set! ends 0 j) #t))
             (cons starts ends))
        (m (cdr compiled) start (lambda (j) j)))))

(define (pregexp-match-at compiled s start) (pregexp-match-from compiled s start 0 #t))

;; The pattern is compiled at the first call, so that a faulty one fails
;; where a match is tried, as with pregexp-match.
(define (pregexp-matcher pattern)
  (let ((compiled #f) (test #f) (capture? #f))
    (lambda (s start)
      (unless compiled
        (set! compiled (pregexp-compiled pattern))
        (set! test (pregexp-first-test (cdr compiled)))
        (set! capture? (pregexp-has-backref? (cdr compiled))))
      (and (or (not test) (and (< start (string-length s)) (test (string-ref s start))))
           (let ((r (pregexp-match-from compiled s start start capture?)))
             (cond ((not r) #f) (capture? (vector-ref (cdr r) 0)) (else r)))))))

(define (pregexp-match-positions pattern s)
  (let* ((compiled (pregexp-compiled pattern))
         (n (string-length s))
         (last (if (and (> (string-length pattern) 0) (char=? (string-ref pattern 0) #\^)) 0 n)))
    (let try ((start 0))
      (and (<= start last)
           (let ((r (pregexp-match-at compiled s start)))
             (if r
                 (let collect ((g (car compiled)) (acc '()))
                   (if (< g 0)
                       acc
                       (collect (- g 1)
                                (cons (and (vector-ref (car r) g)
                                           (cons (vector-ref (car r) g) (vector-ref (cdr r) g)))
                                      acc))))
                 (try (+ start 1))))))))

(define (pregexp-match pattern s)
  (let ((positions (pregexp-match-positions pattern s)))
    (and positions
         (map (lambda (p) (and p (substring s (car p) (cdr p)))) positions))))
