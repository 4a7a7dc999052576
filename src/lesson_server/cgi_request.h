// The CGI boundary of the lesson server: a request as the web server hands
// it to a CGI program (environment and standard input) and the answer the
// program writes back (a Status and headers, then the body).  The handlers
// work on these records only, so tests and fuzz targets call them in
// memory and the same programs run behind any CGI-capable web server.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ludrix {

// Bodies larger than this are refused before they are read.
inline constexpr size_t kMaxRequestBody = 1 << 20;

struct CgiRequest {
  std::string method;        // REQUEST_METHOD
  std::string query;         // QUERY_STRING
  std::string content_type;  // CONTENT_TYPE
  std::string cookie;        // HTTP_COOKIE
  std::string body;
  std::string remote_addr = {};  // REMOTE_ADDR, the client's address
};

struct CgiResponse {
  int status = 200;
  std::string content_type = "text/plain; charset=utf-8";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

// A request's parameters by name ("" when absent), and its body read in
// pieces: read(buffer, n) returns how many bytes it put there, 0 at the end.
using CgiParameter = std::function<std::string(const char* name)>;
using CgiBodyReader = std::function<size_t(char* buffer, size_t n)>;

// From parameters and body; false with the status to answer (400, 411,
// 413) when the body cannot be read or is too large.  A plain CGI program
// passes its environment and stdin, a FastCGI program those of each request.
bool ReadCgiRequest(const CgiParameter& parameter, const CgiBodyReader& read, CgiRequest* request, int* error_status);
// The answer as a CGI program writes it: Status and headers, then the body.
std::string CgiResponseText(const CgiResponse& response);
CgiResponse ErrorResponse(int status);

// A cookie's value from a Cookie header, "" when absent.
std::string CookieValue(const std::string& header, const std::string& name);
// The fields of the query string and, for a form POST, of the body (body
// fields win).  False on a broken encoding.
bool RequestFields(const CgiRequest& request, std::map<std::string, std::string>* fields);
// The fields of a form POST's body only (the query is not read: a password
// in an address ends up in logs and histories).
bool BodyFields(const CgiRequest& request, std::map<std::string, std::string>* fields);
// A form body's content type, whatever the letter case and parameters.
bool IsFormContent(const std::string& content_type);

}  // namespace ludrix
