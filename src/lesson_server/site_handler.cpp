// The teacher pages (see site_handler.h).
//
// Every page is built here as HTML with every value escaped.  State
// changes come only from POSTs that carry a token the page itself
// received: the login form a random token that is also set as a cookie
// (so another site cannot log a browser in), the lesson and logout forms
// the session's form token.  The session cookie is HttpOnly and
// SameSite=Strict.  Saving checks the owner inside the UPDATE itself, so a
// form naming another teacher's lesson changes nothing.
#include "lesson_server/site_handler.h"

#include <charconv>

#include "automaton/automaton.h"
#include "automaton/automaton_file.h"
#include "common/html_escape.h"
#include "lesson_server/password_hash.h"
#include "lessons/lesson_detail.h"
#include "lessons/lesson_protocol.h"
#include "lessons/lesson_tree.h"

namespace ludrix {
namespace {

// site_driver.cpp looks this cookie up by the same literal name, so both places must change
// together.
constexpr const char* kLoginCookie = "ludrix_login";
// Both cookies are sent back only for addresses under this path.
constexpr const char* kCookiePath = "/cgi-bin/";

using Fields = std::map<std::string, std::string>;

// The texts of the pages in both languages.
struct Texts {
  // kEnglish and kGerman fill these fields by position, so a new field needs its text at the same
  // place in both tables.
  const char* title_add;
  const char* title_edit;
  const char* login;
  const char* name;
  const char* password;
  const char* wrong_login;
  const char* lesson_title;
  const char* category;
  const char* description;
  const char* solution;
  const char* start;
  const char* chicken;
  const char* view_password;
  const char* view_password_keep;
  const char* remove_view_password;
  const char* show_solution;
  const char* save;
  const char* logout;
  const char* your_lessons;
  const char* no_lessons;
  const char* not_yours;
  const char* expired;
  const char* need_title;
  const char* need_category;
  const char* bad_solution;
  const char* bad_start;
  const char* bad_chicken;
  const char* new_lesson;
  const char* not_utf8;
  const char* title_unsupported;
  const char* category_unsupported;
  const char* view_password_short;
  const char* too_many_logins;
  const char* delete_lesson;
  const char* delete_confirm;
};

const Texts kEnglish = {
    "Create a new lesson",
    "Modify your lessons",
    "Log in",
    "Name",
    "Password",
    "Name or password is wrong.",
    "Title",
    "Category (folders separated by =>)",
    "Task description (HTML)",
    "Solution automaton (automaton XML)",
    "Starting automaton (optional, automaton XML)",
    "Chicken world (optional)",
    "View password (optional)",
    "New view password (empty: keep the current one)",
    "Remove the view password",
    "Students may look at the solution",
    "Save",
    "Log out",
    "Your lessons",
    "You have no lessons yet.",
    "There is no lesson of yours with this number.",
    "The form has expired. Please send it again.",
    "The title is empty or holds a line break or \"|\".",
    "The category is empty or holds a line break or \"|\".",
    "The solution is not a readable automaton of more than one line",
    "The starting automaton is not readable",
    "The chicken world may not hold \"|\".",
    "Create a new lesson",
    "is not UTF-8 text or holds a NUL byte; only UTF-8 text can be stored.",
    "The title holds a character the lesson list cannot carry (characters beyond U+FFFF, such as emoji).",
    "The category holds a character the lesson list cannot carry (characters beyond U+FFFF, such as emoji).",
    "The view password needs at least 6 characters.",
    "Too many failed logins. Please wait a moment and try again.",
    "Delete",
    "Delete this lesson for good?",
};

const Texts kGerman = {
    "Neue Lektion erstellen",
    "Eigene Lektionen bearbeiten",
    "Anmelden",
    "Name",
    "Passwort",
    "Name oder Passwort ist falsch.",
    "Titel",
    "Kategorie (Ordner durch => getrennt)",
    "Aufgabenbeschreibung (HTML)",
    "L\xC3\xB6sungsautomat (Automaten-XML)",
    "Startautomat (optional, Automaten-XML)",
    "H\xC3\xBChnerwelt (optional)",
    "Ansichtspasswort (optional)",
    "Neues Ansichtspasswort (leer: das bisherige bleibt)",
    "Ansichtspasswort entfernen",
    "Sch\xC3\xBCler d\xC3\xBCrfen die L\xC3\xB6sung ansehen",
    "Speichern",
    "Abmelden",
    "Ihre Lektionen",
    "Sie haben noch keine Lektionen.",
    "Es gibt keine Lektion von Ihnen mit dieser Nummer.",
    "Das Formular ist abgelaufen. Bitte senden Sie es noch einmal.",
    "Der Titel ist leer oder enth\xC3\xA4lt einen Zeilenumbruch oder \"|\".",
    "Die Kategorie ist leer oder enth\xC3\xA4lt einen Zeilenumbruch oder \"|\".",
    "Die L\xC3\xB6sung ist kein lesbarer Automat mit mehr als einer Zeile",
    "Der Startautomat ist nicht lesbar",
    "Die H\xC3\xBChnerwelt darf kein \"|\" enthalten.",
    "Neue Lektion erstellen",
    "ist kein UTF-8-Text oder enth\xC3\xA4lt ein NUL-Byte; nur UTF-8-Text kann gespeichert werden.",
    "Der Titel enth\xC3\xA4lt ein Zeichen, das die Lektionsliste nicht tragen kann (Zeichen jenseits von U+FFFF, "
    "etwa Emoji).",
    "Die Kategorie enth\xC3\xA4lt ein Zeichen, das die Lektionsliste nicht tragen kann (Zeichen jenseits von "
    "U+FFFF, etwa Emoji).",
    "Das Ansichtspasswort braucht mindestens 6 Zeichen.",
    "Zu viele fehlgeschlagene Anmeldungen. Bitte warten Sie einen Moment.",
    "L\xC3\xB6schen",
    "Diese Lektion endg\xC3\xBCltig l\xC3\xB6schen?",
};

// Where a request is, built only from fixed values, so nothing the client sends reaches a page
// address.
struct Place {
  std::string lang = "en";   // "de" or "en"
  std::string site = "add";  // "add" or "edit"
  // Any lang other than "de" falls back to English.
  const Texts& T() const { return lang == "de" ? kGerman : kEnglish; }
  // The page's own address with only values we chose.
  std::string Url(int64_t id = 0) const {
    // Only lang, site and a positive number go in; e.g. lang "de", site "edit", id 7 give
    // kLessonSitePath + "?lang=de&site=edit&id=7".
    std::string url = std::string(kLessonSitePath) + "?lang=" + lang + "&site=" + site;
    if (id > 0) url += "&id=" + std::to_string(id);
    return url;
  }
};

// operator[] adds an empty entry for a missing key, which compares unequal and keeps the default.
Place PlaceOf(Fields& f) {
  Place p;
  if (f["lang"] == "de") p.lang = "de";
  if (f["site"] == "edit") p.site = "edit";
  return p;
}

int64_t IdOf(const std::string& text) {
  int64_t id = 0;
  // At most 18 digits, so any accepted number fits int64 (whose maximum has 19); signs, spaces,
  // trailing text and zero all give 0.
  if (text.empty() || text.size() > 18) return 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  return ec == std::errc() && end == text.data() + text.size() && id > 0 ? id : 0;
}

std::string Cookie(const std::string& name, const std::string& value, bool clear = false) {
  // A clear call keeps the same name and Path and adds Max-Age=0, so the browser drops the
  // matching cookie.
  std::string c = name + "=" + value + "; Path=" + kCookiePath + "; HttpOnly; SameSite=Strict";
  if (clear) c += "; Max-Age=0";
  return c;
}

// content must already be HTML with its values escaped; only heading is escaped here, once for the
// title and once for the h1.
CgiResponse Html(const Place& place, const std::string& heading, const std::string& content, int status = 200) {
  CgiResponse r;
  r.status = status;
  r.content_type = "text/html; charset=utf-8";
  // Every page gets the framing and content-policy headers, including login and error pages.
  r.headers.push_back({"X-Frame-Options", "SAMEORIGIN"});
  r.headers.push_back({"Content-Security-Policy",
                       "default-src 'self'; script-src 'unsafe-inline'; style-src 'unsafe-inline'"});
  r.body = "<!DOCTYPE html>\n<html lang=\"" + place.lang + "\"><head><meta charset=\"utf-8\"><title>" +
           HtmlEscape(heading) +
           "</title><style>body{font-family:sans-serif;margin:1em}label{display:block;margin-top:.6em}"
           "label>input[type=text],label>input[type=password],textarea{display:block;box-sizing:border-box;width:100%;"
           "max-width:60em}textarea{height:8em;font-family:monospace}.error{color:#b00}.meta{color:#555}"
           "form.delete{display:inline;margin-left:1em}"
           "</style></head><body>\n<h1>" +
           HtmlEscape(heading) + "</h1>\n" + content + "</body></html>\n";
  return r;
}

// 303 makes the browser follow with a GET, so reloading the next page does not send the POST
// again.
CgiResponse Redirect(const std::string& location) {
  CgiResponse r;
  r.status = 303;
  r.headers.push_back({"Location", location});
  return r;
}

std::string ErrorLine(const std::string& message) {
  // An empty message adds nothing to the page.
  return message.empty() ? "" : "<p class=\"error\">" + HtmlEscape(message) + "</p>\n";
}

CgiResponse LoginPage(const Place& place, const std::string& message, int status = 200) {
  const Texts& t = place.T();
  // Each login page draws a new token and sets it as the cookie too, so only the most recently
  // shown login form can pass the check in HandleSiteRequest.
  std::string token = RandomToken(16);
  std::string content = ErrorLine(message) + "<form id=\"lesson\" method=\"post\" action=\"" + HtmlEscape(place.Url()) +
                        "\">\n<input type=\"hidden\" name=\"do\" value=\"login\">\n"
                        "<input type=\"hidden\" name=\"login_token\" value=\"" +
                        token + "\">\n<label>" + HtmlEscape(t.name) +
                        "<input type=\"text\" name=\"name\" autofocus></label>\n<label>" + HtmlEscape(t.password) +
                        "<input type=\"password\" name=\"password\"></label>\n"
                        "<p><input type=\"submit\" value=\"" +
                        HtmlEscape(t.login) +
                        "\"></p>\n</form>\n"
                        "<script>function submitForm() { document.getElementById('lesson').submit(); }</script>\n";
  CgiResponse r = Html(place, place.site == "edit" ? t.title_edit : t.title_add, content, status);
  r.headers.push_back({"Set-Cookie", Cookie(kLoginCookie, token)});
  return r;
}

std::string TextField(const char* label, const char* name, const std::string& value, const char* type = "text") {
  // value is escaped for the attribute; label and type are this file's own constants.
  return "<label>" + HtmlEscape(label) + "<input type=\"" + type + "\" name=\"" + name + "\" value=\"" +
         HtmlEscape(value) + "\"></label>\n";
}

std::string TextArea(const char* label, const char* name, const std::string& value) {
  // A line feed right after the start tag would be dropped by the browser,
  // so one is added to keep a value that begins with one.
  return "<label>" + HtmlEscape(label) + "<textarea name=\"" + name + "\">\n" + HtmlEscape(value) +
         "</textarea></label>\n";
}

std::string LogoutForm(const Place& place, const TeacherSession& session) {
  // Logging out is a POST with the form token, so a link from elsewhere cannot end a session.
  return "<form method=\"post\" action=\"" + HtmlEscape(place.Url()) +
         "\"><input type=\"hidden\" name=\"do\" value=\"logout\"><input type=\"hidden\" name=\"csrf\" value=\"" +
         HtmlEscape(session.csrf_token) + "\"><p>" + HtmlEscape(session.teacher_name) +
         " <input type=\"submit\" value=\"" + HtmlEscape(place.T().logout) + "\"></p></form>\n";
}

CgiResponse LessonFormPage(const Place& place, const TeacherSession& session, const LessonForm& form,
                           bool protected_view, const std::string& message) {
  const Texts& t = place.T();
  std::string c = LogoutForm(place, session) + ErrorLine(message);
  c += "<form id=\"lesson\" method=\"post\" action=\"" + HtmlEscape(place.Url(form.id)) + "\">\n";
  c += "<input type=\"hidden\" name=\"do\" value=\"save\">\n";
  c += "<input type=\"hidden\" name=\"csrf\" value=\"" + HtmlEscape(session.csrf_token) + "\">\n";
  c += "<input type=\"hidden\" name=\"id\" value=\"" + std::to_string(form.id) + "\">\n";
  c += TextField(t.lesson_title, "title", form.title);
  c += TextField(t.category, "category", form.category);
  c += TextArea(t.description, "description", form.description);
  c += TextArea(t.solution, "solution", form.solution);
  c += TextArea(t.start, "start", form.start);
  c += TextArea(t.chicken, "chicken", form.chicken);
  // The view password is never echoed back into the page; for a protected lesson an empty field
  // means keep it, which the label says.
  c += TextField(form.id > 0 && protected_view ? t.view_password_keep : t.view_password, "viewpass", "", "password");
  // The remove box appears only when editing a lesson that has a view password, since a new or
  // open lesson has none to remove.
  if (form.id > 0 && protected_view) {
    c += "<label><input type=\"checkbox\" name=\"removeviewpass\" value=\"1\"> " + HtmlEscape(t.remove_view_password) +
         "</label>\n";
  }
  c += std::string("<label><input type=\"checkbox\" name=\"showsolution\" value=\"1\"") +
       (form.solution_visible ? " checked" : "") + "> " + HtmlEscape(t.show_solution) + "</label>\n";
  c += "<p><input type=\"submit\" value=\"" + HtmlEscape(t.save) + "\"></p>\n</form>\n";
  c += "<script>function submitForm() { document.getElementById('lesson').submit(); }</script>\n";
  return Html(place, form.id > 0 ? t.title_edit : t.title_add, c);
}

CgiResponse LessonListPage(LessonStore& store, const Place& place, const TeacherSession& session) {
  const Texts& t = place.T();
  std::string c = LogoutForm(place, session) + "<h2>" + HtmlEscape(t.your_lessons) + "</h2>\n";
  auto lessons = store.LessonsOf(session.teacher_id);
  if (lessons.empty()) c += "<p>" + HtmlEscape(t.no_lessons) + "</p>\n";
  c += "<ul>\n";
  for (const auto& e : lessons) {
    // Each row carries its own delete form with the form token and id; the confirmation text sits
    // in a data attribute, escaped as HTML rather than placed in script.
    c += "<li><a href=\"" + HtmlEscape(place.Url(e.id)) + "\">" + HtmlEscape(e.title) + "</a> <span class=\"meta\">(" +
         HtmlEscape(e.category) + ", " + HtmlEscape(e.date) +
         ")</span> <form class=\"delete\" method=\"post\" action=\"" + HtmlEscape(place.Url()) +
         "\" onsubmit=\"return confirm(this.dataset.question)\" data-question=\"" + HtmlEscape(t.delete_confirm) +
         "\"><input type=\"hidden\" name=\"do\" value=\"delete\"><input type=\"hidden\" "
         "name=\"csrf\" value=\"" +
         HtmlEscape(session.csrf_token) + "\"><input type=\"hidden\" name=\"id\" value=\"" + std::to_string(e.id) +
         "\"><input type=\"submit\" value=\"" + HtmlEscape(t.delete_lesson) + "\"></form></li>\n";
  }
  // The new-lesson link always points at the add page in the current language.
  c += "</ul>\n<p><a href=\"" + HtmlEscape(Place{place.lang, "add"}.Url()) + "\">" + HtmlEscape(t.new_lesson) +
       "</a></p>\n";
  return Html(place, t.title_edit, c);
}

// The view password stays out of the form: a record holds only the protected_view flag, which the
// caller passes separately.
LessonForm FormOf(const LessonRecord& r) {
  LessonForm f;
  f.id = r.id;
  f.title = r.title;
  f.category = r.category;
  f.description = r.description;
  f.solution = r.solution;
  f.start = r.start;
  f.chicken = r.chicken;
  f.solution_visible = r.solution_visible;
  return f;
}

// Browsers send text areas with CR LF line breaks; the store keeps LF.
std::string Lines(std::string text) {
  // Both CR LF and a lone CR become LF; e.g. "a\r\nb\rc" gives "a\nb\nc".
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += '\n';
    } else {
      out += text[i];
    }
  }
  return out;
}

// The back-off against guessing logins: per address and per account name
// (the account's cap is short, so a guesser cannot keep a teacher out).
std::vector<GuessSubject> LoginGuessSubjects(const CgiRequest& request, const std::string& name) {
  // The name is cut to 64 bytes, the longest a teacher name may be, so longer guesses share one
  // account entry; the account locks for at most 120 seconds, the address for 900.
  return {{"login-address", request.remote_addr, 10, 60, 900}, {"login-account", name.substr(0, 64), 10, 60, 120}};
}

// A message and, when the reader gave one, its reason after a colon.
std::string Reason(const char* message, const std::string& why) {
  return std::string(message) + (why.empty() ? "." : ": " + why);
}

// A line without "|" or control characters; the 0xF0 that leads the
// characters beyond U+FFFF is checked apart, for its own message.
bool SingleLineText(const std::string& text) {
  for (unsigned char c : text) {
    // Bytes below 32 include line feed, carriage return and tab; bytes of 128 and above pass, so
    // multi-byte UTF-8 characters are allowed.
    if (c < 32 || c == 127 || c == '|') return false;
  }
  return true;
}

// "" when the form can be stored, else the message for the teacher.
std::string CheckForm(const Texts& t, const LessonForm& f) {
  // Every text is checked for clean UTF-8 first, so the later checks see only valid text, and the
  // message names the field by its label.
  const std::pair<const char*, const std::string*> texts[] = {
      {t.lesson_title, &f.title}, {t.category, &f.category}, {t.description, &f.description},
      {t.solution, &f.solution},  {t.start, &f.start},       {t.chicken, &f.chicken}};
  for (const auto& [label, text] : texts) {
    if (!CleanUtf8Text(*text)) return std::string(label) + " " + t.not_utf8;
  }
  // Title length is limited to 200 bytes, category below to 400, before the list-specific
  // character checks.
  if (f.title.empty() || f.title.size() > 200 || !SingleLineText(f.title)) return t.need_title;
  if (!PlainFieldAllowed(f.title)) return t.title_unsupported;
  if (SplitCategoryPath(f.category).empty() || f.category.size() > 400 || !SingleLineText(f.category))
    return t.need_category;
  if (!PlainFieldAllowed(f.category)) return t.category_unsupported;
  std::string err;
  TAutomaton probe;
  // The solution must pass SolutionSelectable and load as an automaton; the reader's error text,
  // if any, goes after the message.
  if (!SolutionSelectable(f.solution) || !LoadAutomatonText(f.solution, probe, &err))
    return Reason(t.bad_solution, err);
  TAutomaton start;
  // An empty start automaton is allowed and skips loading.
  if (!f.start.empty() && !LoadAutomatonText(f.start, start, &err)) return Reason(t.bad_start, err);
  if (!PlainFieldAllowed(f.chicken)) return t.bad_chicken;
  return "";
}

CgiResponse Save(LessonStore& store, const Place& place, const TeacherSession& session, Fields& f) {
  const Texts& t = place.T();
  LessonForm form;
  // An absent id or "0" means a new lesson; any other value that IdOf rejects, e.g. "abc" or "-3",
  // answers 404 rather than quietly creating one.
  form.id = f["id"].empty() || f["id"] == "0" ? 0 : IdOf(f["id"]);
  if (form.id == 0 && !f["id"].empty() && f["id"] != "0") return Html(place, t.title_edit, ErrorLine(t.not_yours), 404);
  form.title = f["title"];
  form.category = f["category"];
  form.description = Lines(f["description"]);
  form.solution = Lines(f["solution"]);
  form.start = Lines(f["start"]);
  form.chicken = Lines(f["chicken"]);
  form.solution_visible = f["showsolution"] == "1";
  bool protected_view = false;
  if (form.id > 0) {
    // The owner check here only decides the answer and the form's protected_view; UpdateLesson
    // checks ownership again in its statement.
    std::optional<LessonRecord> old = store.GetLesson(form.id);
    if (!old || old->teacher_id != session.teacher_id) return Html(place, t.title_edit, ErrorLine(t.not_yours), 404);
    protected_view = old->protected_view;
  }
  // A rejected form is shown again with the teacher's text kept and the message on top.
  std::string message = CheckForm(t, form);
  if (!message.empty()) return LessonFormPage(place, session, form, protected_view, message);
  LessonRecord record = LessonRecordOf(form, session.teacher_id);
  const std::string& view = f["viewpass"];
  // More than 128 bytes or text that is not clean UTF-8 is refused, shown with the field's label
  // as its message.
  if (view.size() > 128 || !CleanUtf8Text(view))
    return LessonFormPage(place, session, form, protected_view, t.view_password);
  // An empty password means none; otherwise fewer than kMinViewPasswordLength bytes is refused,
  // e.g. "abc" with 3.
  if (!view.empty() && view.size() < kMinViewPasswordLength)
    return LessonFormPage(place, session, form, protected_view, t.view_password_short);
  std::string err;
  int64_t id = form.id;
  if (id == 0) {
    id = store.AddLesson(record, view, &err);
  } else {
    // nullopt keeps the stored password; the remove box sets "", but a non-empty new password is
    // assigned after it and wins.
    std::optional<std::string> change;
    if (f["removeviewpass"] == "1") change = "";
    if (!view.empty()) change = view;
    if (!store.UpdateLesson(session.teacher_id, record, change, &err)) id = 0;
  }
  // An UPDATE that touched nothing, e.g. because the lesson is gone or no longer the teacher's,
  // leaves err empty and reads as "not yours".
  if (id == 0) return Html(place, t.title_edit, ErrorLine(err.empty() ? t.not_yours : err), 500);
  // The redirect leads to the lesson script with the stored id, which SubmitLessonForm parses from
  // the Location.
  return Redirect(std::string(kLessonScriptPath) + "?saved=" + std::to_string(id));
}

}  // namespace

// author, date and protected_view stay at their defaults; per the store header they are read only.
LessonRecord LessonRecordOf(const LessonForm& form, int64_t teacher_id) {
  LessonRecord record;
  record.id = form.id;
  record.teacher_id = teacher_id;
  record.title = form.title;
  record.category = form.category;
  record.description = form.description;
  record.solution = form.solution;
  record.start = form.start;
  record.chicken = form.chicken;
  record.solution_visible = form.solution_visible;
  return record;
}

std::string LessonFormProblem(const LessonForm& form, const std::string& lang) {
  // The same checks as a browser's save, in the chosen language's messages, with "de" picking
  // German and anything else English.
  return CheckForm(lang == "de" ? kGerman : kEnglish, form);
}

CgiResponse HandleSiteRequest(LessonStore& store, const CgiRequest& request) {
  if (request.method != "GET" && request.method != "POST") return ErrorResponse(405);
  Fields f;
  // Malformed fields are refused before any page or store work.
  if (!RequestFields(request, &f)) return ErrorResponse(400);
  Place place = PlaceOf(f);
  const Texts& t = place.T();
  // The session is looked up on every request; login does not need it, every other POST does.
  std::optional<TeacherSession> session = store.FindSession(CookieValue(request.cookie, kSessionCookie));

  if (request.method == "POST") {
    const std::string& action = f["do"];
    if (action == "login") {
      // The login token must match the cookie set with the same page, so a form posted from
      // another site, which cannot read or set that cookie, is refused.
      if (!SameSecret(f["login_token"], CookieValue(request.cookie, kLoginCookie)))
        return LoginPage(place, t.expired, 403);
      const std::vector<GuessSubject> subjects = LoginGuessSubjects(request, f["name"]);
      // The back-off is checked before the password, so a locked subject costs no hashing and
      // Retry-After says how long to wait.
      if (int64_t wait = store.GuessDelay(subjects); wait > 0) {
        CgiResponse r = LoginPage(place, t.too_many_logins, 429);
        r.headers.push_back({"Retry-After", std::to_string(wait)});
        return r;
      }
      int64_t teacher = store.CheckTeacher(f["name"], f["password"]);
      if (teacher == 0) {
        // Only a wrong password counts as a failed guess; a refused token or a wait does not.
        store.RecordFailedGuess(subjects);
        return LoginPage(place, t.wrong_login, 403);
      }
      std::string csrf;
      std::string token = store.CreateSession(teacher, &csrf);
      if (token.empty()) return ErrorResponse(500);
      // IdOf gives 0 for a missing or bad id, so the redirect then lands on the page without a
      // lesson number.
      CgiResponse r = Redirect(place.Url(IdOf(f["id"])));
      r.headers.push_back({"Set-Cookie", Cookie(kSessionCookie, token)});
      // The login token has done its work and is cleared with the session cookie set.
      r.headers.push_back({"Set-Cookie", Cookie(kLoginCookie, "", true)});
      return r;
    }
    if (!session) return LoginPage(place, t.expired, 403);
    // Every POST other than login must carry the session's form token; SameSecret refuses an empty
    // one.
    if (!SameSecret(f["csrf"], session->csrf_token)) return Html(place, t.title_add, ErrorLine(t.expired), 403);
    if (action == "logout") {
      // The session is ended by the cookie token; the form token check above keeps this from being
      // triggered by another site.
      store.EndSession(CookieValue(request.cookie, kSessionCookie));
      CgiResponse r = Redirect(place.Url());
      r.headers.push_back({"Set-Cookie", Cookie(kSessionCookie, "", true)});
      return r;
    }
    if (action == "save") return Save(store, place, *session, f);
    if (action == "delete") {
      // A bad id reaches the store as 0, which matches no lesson, so the answer is 404.
      if (!store.DeleteLesson(session->teacher_id, IdOf(f["id"])))
        return Html(place, t.title_edit, ErrorLine(t.not_yours), 404);
      return Redirect(Place{place.lang, "edit"}.Url());
    }
    return ErrorResponse(400);
  }

  if (!session) return LoginPage(place, "");
  // The add page needs no lesson lookup and starts with an empty form and no view password.
  if (place.site == "add") return LessonFormPage(place, *session, LessonForm{}, false, "");
  if (f["id"].empty()) return LessonListPage(store, place, *session);
  int64_t id = IdOf(f["id"]);
  std::optional<LessonRecord> lesson = id ? store.GetLesson(id) : std::nullopt;
  // A missing lesson and another teacher's lesson get the same 404, so the page does not tell
  // which numbers exist.
  if (!lesson || lesson->teacher_id != session->teacher_id)
    return Html(place, t.title_edit, ErrorLine(t.not_yours), 404);
  return LessonFormPage(place, *session, FormOf(*lesson), lesson->protected_view, "");
}

}  // namespace ludrix
