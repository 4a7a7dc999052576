// The lesson server protocol, both directions: the form body a client
// posts to "/cgi-bin/dbi.cgi", the value encoding of its "search" and
// "viewpass" fields, and the answer text, one row per line with fields
// ended by "|" and line breaks inside a field carried as the byte 0xF0.
//
// The client and our own server share this file so that the two sides
// cannot drift apart: the server writes fields with AnswerField and the
// client reads them with ParseAnswer.  Nothing here touches the network.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ludrix {

inline constexpr const char* kLessonScriptPath = "/cgi-bin/dbi.cgi";
inline constexpr const char* kLessonSitePath = "/cgi-bin/ludrix/kelvane/site.cgi";
inline constexpr const char* kLessonUserName = "KELVANE";
// Default server address: a lesson server on this machine (scripts/lesson-server.sh).
inline constexpr const char* kDefaultLessonServer = "http://127.0.0.1:8080";
// The byte that stands for a line break inside an answer field.
inline constexpr char kAnswerLineBreak = '\xF0';

// The parsed answer: ordered rows, each an ordered list of fields.
using AMySQLQuery = std::vector<std::vector<std::string>>;

// The value encoding: a blank becomes "+", digits and ASCII letters stay,
// every other byte becomes "%" and two capital hex digits ("%0A", "%C8").
std::string EncodeValue(std::string_view value);
// The reverse, for any form value a browser or client may send ("+" is a
// blank, "%XY" a byte in either letter case).  A "%" not followed by two
// hex digits makes it return false.
bool DecodeValue(std::string_view encoded, std::string* value);
// "a=1&b=x+y" -> {a: "1", b: "x y"}.  The first of repeated names wins.
// Returns false on a broken encoding; fields stays partly filled then.
bool ParseForm(std::string_view body, std::map<std::string, std::string>* fields);

// Action texts.
std::string ListAction();                                          // "GETTABLE"
std::string SearchAction(std::string_view text);                   // "GETSEARCH&search=..."
std::string DetailAction(int id, std::string_view view_password);  // "GETITEMEX&ID=..&viewpass=.."
// "username=KELVANE&rand=<rand>&action=<action>"; rand in [0, 1) is written
// in the C locale's decimal form whatever the user's locale.
std::string RequestBody(std::string_view action, double rand);

// Splits at CR LF, CR or LF; "|" ends a field (text after the last "|" of a
// line is dropped); 0xF0 inside a field becomes CR LF.  An empty text gives
// no rows.
AMySQLQuery ParseAnswer(std::string_view text);

// Server side: a field as it goes into an answer line.  Line breaks (CR LF,
// CR, LF) become 0xF0.  A field cannot carry "|" or a 0xF0 of its own, so
// for the markup fields (description HTML, automaton XML) "|" becomes the
// character reference "&#124;" and a UTF-8 sequence led by 0xF0 (code points
// U+10000 to U+3FFFF) becomes "&#x...;", which mean the same in XML and
// HTML.  Plain fields must not hold them (see PlainFieldAllowed).
std::string AnswerMarkupField(std::string_view markup);
// A plain text field (title, author, date, category): line breaks become
// 0xF0; callers refuse "|" and 0xF0 before they store such a text.
std::string AnswerPlainField(std::string_view text);
bool PlainFieldAllowed(std::string_view text);
// Well-formed UTF-8 (no overlong forms, surrogates or code points beyond
// U+10FFFF) without NUL bytes: what the server stores and sends.
bool CleanUtf8Text(std::string_view text);
// One answer line: every field followed by "|", then LF.
std::string AnswerLine(const std::vector<std::string>& encoded_fields);

}  // namespace ludrix
