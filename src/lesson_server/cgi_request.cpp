// Reading a CGI request and writing its answer (see cgi_request.h).  The
// body is read exactly as long as CONTENT_LENGTH says and never longer
// than kMaxRequestBody; a body that ends early is refused, not guessed at.
#include "lesson_server/cgi_request.h"

#include <cctype>
#include <cstdlib>

#include "lessons/lesson_protocol.h"

namespace ludrix {
namespace {

// Any status without its own phrase gets "Error", so every status still yields a complete Status
// line, for example "Status: 418 Error".
const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 303: return "See Other";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    default: return "Error";
  }
}

}  // namespace

// All five parameters are copied and the body is cleared before the method test, so a reused
// request never keeps an old body; a non-POST request succeeds with an empty body and
// CONTENT_LENGTH is never read.
bool ReadCgiRequest(const CgiParameter& parameter, const CgiBodyReader& read, CgiRequest* request, int* error_status) {
  request->method = parameter("REQUEST_METHOD");
  request->query = parameter("QUERY_STRING");
  request->content_type = parameter("CONTENT_TYPE");
  request->cookie = parameter("HTTP_COOKIE");
  request->remote_addr = parameter("REMOTE_ADDR");
  request->body.clear();
  if (request->method != "POST") return true;
  std::string length_text = parameter("CONTENT_LENGTH");
  // An empty CONTENT_LENGTH is caught here, which also keeps length_text[0] below in range.
  if (length_text.empty()) {
    *error_status = 411;
    return false;
  }
  char* end = nullptr;
  unsigned long long length = std::strtoull(length_text.c_str(), &end, 10);
  // A trailing non-digit, as in "12a", leaves end on the 'a' and gives 400; a leading '-' is
  // refused because strtoull would turn it into a huge unsigned value.
  if (*end != '\0' || length_text[0] == '-') {
    *error_status = 400;
    return false;
  }
  // The limit is checked before resize, so no more than kMaxRequestBody bytes are ever allocated;
  // a length of 1048577 gives 413.
  if (length > kMaxRequestBody) {
    *error_status = 413;
    return false;
  }
  request->body.resize(length);
  size_t got = 0;
  // The reader may deliver fewer bytes than asked, so it is called until the body is full or it
  // returns 0; a 10-byte body may arrive as 6 and then 4.
  while (got < length) {
    size_t n = read(request->body.data() + got, length - got);
    if (n == 0) break;
    got += n;
  }
  // A body that ends before CONTENT_LENGTH bytes is refused rather than kept short.
  if (got != length) {
    *error_status = 400;
    return false;
  }
  return true;
}

std::string CgiResponseText(const CgiResponse& response) {
  std::string head = "Status: " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
  head += "Content-Type: " + response.content_type + "\r\n";
  head += "Cache-Control: no-store\r\n";
  for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
  head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n\r\n";
  return head + response.body;
}

CgiResponse ErrorResponse(int status) {
  CgiResponse r;
  r.status = status;
  r.body = std::to_string(status) + " " + Reason(status) + "\n";
  return r;
}

// Pairs are split on ';' with leading spaces dropped, and the part before '=' must equal name
// exactly: in "a=1; ab=2" the name "ab" matches only the second pair and gives "2". The first
// matching pair wins.
std::string CookieValue(const std::string& header, const std::string& name) {
  size_t pos = 0;
  while (pos < header.size()) {
    size_t end = header.find(';', pos);
    if (end == std::string::npos) end = header.size();
    std::string pair = header.substr(pos, end - pos);
    size_t first = pair.find_first_not_of(' ');
    if (first != std::string::npos) pair.erase(0, first);
    size_t eq = pair.find('=');
    if (eq != std::string::npos && pair.compare(0, eq, name) == 0 && eq == name.size()) return pair.substr(eq + 1);
    pos = end + 1;
  }
  return "";
}

// The first 33 characters are compared case-insensitively, then the type must end or go on with
// ';' or a space: "Application/X-WWW-Form-Urlencoded; charset=utf-8" passes,
// "application/x-www-form-urlencodedx" fails.
bool IsFormContent(const std::string& content_type) {
  static const std::string kForm = "application/x-www-form-urlencoded";
  if (content_type.size() < kForm.size()) return false;
  for (size_t i = 0; i < kForm.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(content_type[i])) != kForm[i]) return false;
  }
  const size_t rest = kForm.size();
  return rest == content_type.size() || content_type[rest] == ';' || content_type[rest] == ' ';
}

bool BodyFields(const CgiRequest& request, std::map<std::string, std::string>* fields) {
  // Only form bodies carry fields; anything else is ignored.
  if (request.method != "POST" || !IsFormContent(request.content_type)) return true;
  return ParseForm(request.body, fields);
}

bool RequestFields(const CgiRequest& request, std::map<std::string, std::string>* fields) {
  std::map<std::string, std::string> query;
  if (!BodyFields(request, fields)) return false;
  if (!ParseForm(request.query, &query)) return false;
  // insert never overwrites a key that is already there, so body fields, parsed first, win over
  // query fields of the same name.
  fields->insert(query.begin(), query.end());
  return true;
}

}  // namespace ludrix
