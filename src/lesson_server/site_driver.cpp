// SubmitLessonForm (site_handler.h): the teacher pages driven the way a
// browser drives them, through the same handler and the same checks, so a
// test or a script that fills a server meets every rule a teacher meets.
#include <charconv>

#include "lesson_server/site_handler.h"
#include "lessons/lesson_protocol.h"

namespace ludrix {
namespace {

// The value of the hidden input named name in a page.
std::string HiddenValue(const std::string& page, const std::string& name) {
  // The pattern requires the attribute order name then value, exactly as the handler writes its
  // hidden inputs; the value comes back as it stands in the page, with no HTML escaping undone.
  std::string key = "name=\"" + name + "\" value=\"";
  size_t at = page.find(key);
  if (at == std::string::npos) return "";
  at += key.size();
  size_t end = page.find('"', at);
  return end == std::string::npos ? "" : page.substr(at, end - at);
}

// name=value of the Set-Cookie header that sets name.
std::string SetCookie(const CgiResponse& r, const std::string& name) {
  for (const auto& [header, value] : r.headers) {
    // rfind at position 0 is a prefix test; cutting at the first ';' drops Path, HttpOnly and the
    // other attributes, leaving the name=value pair a Cookie request header carries.
    if (header == "Set-Cookie" && value.rfind(name + "=", 0) == 0) return value.substr(0, value.find(';'));
  }
  return "";
}

std::string Header(const CgiResponse& r, const std::string& name) {
  // The first header of that name wins.
  for (const auto& [header, value] : r.headers) {
    if (header == name) return value;
  }
  return "";
}

// The text of the page's error line.
std::string PageError(const CgiResponse& r) {
  size_t at = r.body.find("<p class=\"error\">");
  if (at == std::string::npos) return "the page answered " + std::to_string(r.status);
  // 17 is the length of the opening tag searched for above, so at points at the message text.
  at += 17;
  return r.body.substr(at, r.body.find("</p>", at) - at);
}

std::string Field(const std::string& name, const std::string& value) { return name + "=" + EncodeValue(value); }

}  // namespace

int64_t SubmitLessonForm(LessonStore& store, const std::string& teacher, const std::string& password,
                         const LessonForm& form, std::string* err) {
  // A positive form.id drives the edit page for that lesson, anything else the add page, just as a
  // browser's address would.
  const std::string site = form.id > 0 ? "lang=en&site=edit&id=" + std::to_string(form.id) : "lang=en&site=add";
  // A cookieless GET gets the login page, whose hidden login_token must come back together with
  // the matching login cookie it sets.
  CgiResponse login_page = HandleSiteRequest(store, {"GET", site, "", "", ""});
  std::string login_cookie = SetCookie(login_page, "ludrix_login");
  CgiRequest login{"POST", site, "application/x-www-form-urlencoded", login_cookie,
                   Field("do", "login") + "&" + Field("login_token", HiddenValue(login_page.body, "login_token")) +
                       "&" + Field("name", teacher) + "&" + Field("password", password)};
  CgiResponse logged_in = HandleSiteRequest(store, login);
  std::string session = SetCookie(logged_in, kSessionCookie);
  // A successful login answers 303 with the session cookie; anything else (wrong password,
  // back-off, expired token) is reported with the page's error text.
  if (logged_in.status != 303 || session.empty()) {
    *err = PageError(logged_in);
    return 0;
  }
  // The form page is fetched only to read the session's form token, which the save POST must
  // carry.
  CgiResponse page = HandleSiteRequest(store, {"GET", site, "", session, ""});
  std::string csrf = HiddenValue(page.body, "csrf");
  if (page.status != 200 || csrf.empty()) {
    *err = PageError(page);
    return 0;
  }
  std::string body = Field("do", "save") + "&" + Field("csrf", csrf) + "&" + Field("id", std::to_string(form.id)) +
                     "&" + Field("title", form.title) + "&" + Field("category", form.category) + "&" +
                     Field("description", form.description) + "&" + Field("solution", form.solution) + "&" +
                     Field("start", form.start) + "&" + Field("chicken", form.chicken) + "&" +
                     Field("viewpass", form.view_password);
  // A non-empty view password replaces the old one anyway; only an empty one with
  // keep_view_password false asks for removal.
  if (!form.keep_view_password && form.view_password.empty()) body += "&removeviewpass=1";
  if (form.solution_visible) body += "&showsolution=1";
  CgiResponse saved = HandleSiteRequest(store, {"POST", site, "application/x-www-form-urlencoded", session, body});
  std::string location = Header(saved, "Location");
  // Save redirects to the lesson script with "?saved=<id>"; 7 skips "?saved=", and a number that
  // does not parse leaves id at 0.
  size_t at = location.find("?saved=");
  if (saved.status != 303 || at == std::string::npos) {
    *err = PageError(saved);
    return 0;
  }
  int64_t id = 0;
  std::from_chars(location.data() + at + 7, location.data() + location.size(), id);
  return id;
}

}  // namespace ludrix
