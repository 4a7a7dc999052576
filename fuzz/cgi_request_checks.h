// What must hold for any request a web server hands to the lesson server's
// programs: ReadCgiRequest either refuses it with 400, 411 or 413, or
// takes the parameters as they are and exactly the announced body, read
// in whatever pieces the server delivers (never past its length, never
// more than kMaxRequestBody); the fields and cookies of what it took read
// without harm, and every answer writes a Status line first.  The fuzz
// input is split at NUL bytes into REQUEST_METHOD, QUERY_STRING,
// CONTENT_TYPE, HTTP_COOKIE, CONTENT_LENGTH and REMOTE_ADDR, and the rest is what
// standard input holds; its first byte sets the size of the pieces the
// body comes in.  Shared by the fuzz target and the test that replays its
// inputs.
#pragma once

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <string_view>

#include "lesson_server/cgi_request.h"

namespace ludrix::fuzzing {

// Whether a CONTENT_LENGTH text in its plain decimal form (blanks, a "+"
// and zeros before the digits allowed) names size; other forms are not
// judged here.
inline bool Announces(const std::string& length, size_t size) {
  size_t i = 0;
  while (i < length.size() && std::isspace(static_cast<unsigned char>(length[i]))) ++i;
  if (i < length.size() && length[i] == '+') ++i;
  while (i < length.size() && length[i] == '0') ++i;
  const std::string digits = length.substr(i);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return true;
  return digits == (size == 0 ? std::string() : std::to_string(size));
}

inline bool CheckCgiRequest(std::string_view bytes, std::string* why) {
  if (bytes.empty()) return true;
  const size_t piece = 1 + static_cast<unsigned char>(bytes[0]) % 64;
  bytes.remove_prefix(1);
  const char* names[] = {"REQUEST_METHOD", "QUERY_STRING",   "CONTENT_TYPE",
                         "HTTP_COOKIE",    "CONTENT_LENGTH", "REMOTE_ADDR"};
  std::map<std::string, std::string> environment;
  for (const char* name : names) {
    const size_t end = bytes.find('\0');
    environment[name] = std::string(bytes.substr(0, end));
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
  }
  const std::string input(bytes);
  size_t consumed = 0;
  bool overread = false;
  auto parameter = [&](const char* name) {
    auto it = environment.find(name);
    return it == environment.end() ? std::string() : it->second;
  };
  auto read = [&](char* buffer, size_t n) -> size_t {
    if (n == 0) overread = true;
    const size_t k = std::min({n, piece, input.size() - consumed});
    std::copy(input.begin() + static_cast<long>(consumed), input.begin() + static_cast<long>(consumed + k), buffer);
    consumed += k;
    return k;
  };
  CgiRequest request;
  int status = 0;
  const bool taken = ReadCgiRequest(parameter, read, &request, &status);
  if (overread) {
    *why = "asked for zero bytes";
    return false;
  }
  if (!taken) {
    if (status != 400 && status != 411 && status != 413) {
      *why = "refused with status " + std::to_string(status);
      return false;
    }
  } else {
    if (request.method != environment["REQUEST_METHOD"] || request.query != environment["QUERY_STRING"] ||
        request.content_type != environment["CONTENT_TYPE"] || request.cookie != environment["HTTP_COOKIE"] ||
        request.remote_addr != environment["REMOTE_ADDR"]) {
      *why = "parameters changed";
      return false;
    }
    if (request.method == "POST") {
      const std::string& length = environment["CONTENT_LENGTH"];
      if (request.body.size() > kMaxRequestBody || !Announces(length, request.body.size()) ||
          input.compare(0, request.body.size(), request.body) != 0 || consumed != request.body.size()) {
        *why = "body of " + std::to_string(request.body.size()) + " bytes for length \"" + length + "\"";
        return false;
      }
    } else if (!request.body.empty() || consumed != 0) {
      *why = "a body read for " + request.method;
      return false;
    }
    std::map<std::string, std::string> fields, body_fields;
    const bool read_all = RequestFields(request, &fields);
    const bool read_body = BodyFields(request, &body_fields);
    // The body's fields are among all fields (they win over the query's).
    if (read_all && read_body) {
      for (const auto& [name, value] : body_fields) {
        auto it = fields.find(name);
        if (it == fields.end() || it->second != value) {
          *why = "body field \"" + name + "\" lost among the request's fields";
          return false;
        }
      }
    }
    if (!read_body && IsFormContent(request.content_type) && read_all) {
      *why = "the body failed alone but not with the query";
      return false;
    }
    CookieValue(request.cookie, "ludrix_session");
    status = 200;
  }
  CgiResponse response = ErrorResponse(status);
  if (CgiResponseText(response).rfind("Status: " + std::to_string(status) + " ", 0) != 0) {
    *why = "the answer does not start with its status";
    return false;
  }
  return true;
}

}  // namespace ludrix::fuzzing
