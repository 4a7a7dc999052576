// The teacher pages: a teacher changes only their own lessons, forms
// without the session's token change nothing, logins need the page's own
// token, and the form refuses what the protocol could not carry.
#include "lesson_server/password_hash.h"
#include "server_fixture.h"

namespace ludrix {
namespace {

using testing::EvenSolution;
using testing::ServerFixture;

// Drives the teacher pages in memory through HandleSiteRequest, whose request fields are method,
// query, content type, cookie and body.
class SiteHandler : public ServerFixture {
 protected:
  // A logged-in session of teacher: its cookie and the form token.
  std::pair<std::string, std::string> Login(int64_t teacher) {
    std::string csrf;
    std::string token = store.CreateSession(teacher, &csrf);
    return {std::string(kSessionCookie) + "=" + token, csrf};
  }
  CgiResponse PostForm(const std::string& cookie, const std::string& body,
                       const std::string& query = "lang=en&site=edit") {
    return HandleSiteRequest(store, {"POST", query, "application/x-www-form-urlencoded", cookie, body});
  }
};

TEST_F(SiteHandler, TeachersChangeOnlyTheirOwnLessons) {
  int64_t annas = Submit("Anna", "anna-secret-1",
                         {0, "Mine", "A => B", "<p>x</p>", "", "", "", "pw-anna", true, false});
  std::string err;
  // Bert posts a change of Anna's lesson, through the form and directly.
  LessonForm change{annas, "Taken", "A => B", "", EvenSolution(), "", "", "", true, true};
  // Bert's own password is right, but the lesson is Anna's, so the form refuses it with id 0.
  EXPECT_EQ(SubmitLessonForm(store, "Bert", "bert-secret-2", change, &err), 0);
  auto [cookie, csrf] = Login(bert);
  CgiResponse r = PostForm(cookie, "do=save&csrf=" + csrf + "&id=" + std::to_string(annas) +
                                       "&title=Taken&category=A&solution=" + EncodeValue(EvenSolution()));
  // Through the page, the foreign lesson answers 404, as if it did not exist.
  EXPECT_EQ(r.status, 404);
  LessonRecord taken;
  taken.id = annas;
  taken.teacher_id = bert;
  taken.title = "Taken";
  taken.category = "A";
  taken.solution = EvenSolution();
  // The store itself refuses an update from a teacher who does not own the lesson.
  EXPECT_FALSE(store.UpdateLesson(bert, taken, std::nullopt, &err));
  // Nor does he see it on his edit pages.
  CgiResponse page = HandleSiteRequest(store, {"GET", "lang=en&site=edit&id=" + std::to_string(annas), "", cookie, ""});
  EXPECT_EQ(page.status, 404);
  EXPECT_EQ(page.body.find("Mine"), std::string::npos);
  CgiResponse list = HandleSiteRequest(store, {"GET", "lang=en&site=edit", "", cookie, ""});
  EXPECT_EQ(list.body.find("Mine"), std::string::npos);

  // After all these attempts, the title and view password are still Anna's.
  std::optional<LessonRecord> after = store.GetLesson(annas);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->title, "Mine");
  EXPECT_TRUE(after->protected_view);
  EXPECT_TRUE(store.ViewAllowed(annas, "pw-anna"));

  // Anna herself may change it; an empty password field keeps the old one.
  change.title = "Changed";
  // change has keep_view_password true and an empty view password field, so pw-anna still opens
  // the lesson and an empty password does not; with the flag false, the empty field removes the
  // password.
  EXPECT_EQ(SubmitLessonForm(store, "Anna", "anna-secret-1", change, &err), annas) << err;
  EXPECT_EQ(store.GetLesson(annas)->title, "Changed");
  EXPECT_TRUE(store.ViewAllowed(annas, "pw-anna"));
  EXPECT_FALSE(store.ViewAllowed(annas, ""));
  change.keep_view_password = false;
  EXPECT_EQ(SubmitLessonForm(store, "Anna", "anna-secret-1", change, &err), annas) << err;
  EXPECT_TRUE(store.ViewAllowed(annas, ""));
}

TEST_F(SiteHandler, FormsNeedTheirTokens) {
  auto [cookie, csrf] = Login(anna);
  std::string body = "do=save&id=0&title=Forged&category=A&solution=" + EncodeValue(EvenSolution());
  // A missing, empty or random token, and the right token with one extra character, are all
  // rejected with 403.
  for (const std::string& forged :
       {std::string(""), std::string("&csrf="), "&csrf=" + RandomToken(), "&csrf=" + csrf + "0"}) {
    EXPECT_EQ(PostForm(cookie, body + forged, "lang=en&site=add").status, 403) << forged;
  }
  // Without a session even the right-looking token does nothing.
  EXPECT_EQ(PostForm("", body + "&csrf=" + csrf, "lang=en&site=add").status, 403);
  // None of the refused posts stored a lesson.
  EXPECT_TRUE(store.ListLessons().empty());
  CgiResponse saved = PostForm(cookie, body + "&csrf=" + csrf, "lang=en&site=add");
  EXPECT_EQ(saved.status, 303);
  EXPECT_EQ(store.ListLessons().size(), 1u);

  // A login needs the token its page set as a cookie.
  std::string login = "do=login&name=Anna&password=anna-secret-1";
  // A login counts only when the ludrix_login cookie equals the posted login_token: no cookie, a
  // mismatch or a wrong password give 403, while the matching pair with the right password gives
  // 303.
  EXPECT_EQ(PostForm("", login + "&login_token=abc").status, 403);
  EXPECT_EQ(PostForm("ludrix_login=abc", login + "&login_token=abd").status, 403);
  CgiResponse ok = PostForm("ludrix_login=abc", login + "&login_token=abc");
  EXPECT_EQ(ok.status, 303);
  EXPECT_EQ(PostForm("ludrix_login=abc", "do=login&name=Anna&password=wrong&login_token=abc").status, 403);

  // Logging out ends the session.
  EXPECT_EQ(PostForm(cookie, "do=logout&csrf=" + csrf).status, 303);
  // After logout, the same cookie no longer gets a form with a csrf field.
  EXPECT_EQ(HandleSiteRequest(store, {"GET", "lang=en&site=add", "", cookie, ""}).body.find("name=\"csrf\""),
            std::string::npos);
}

TEST_F(SiteHandler, FormRefusesWhatTheProtocolCannotCarry) {
  // Each invalid form is paired with the start of the error it must produce.
  struct Case {
    LessonForm form;
    std::string message;
  } cases[] = {
      {{0, "", "A", "", "", "", "", "", true, false}, "The title is empty"},
      {{0, "a|b", "A", "", "", "", "", "", true, false}, "The title is empty"},
      {{0, "two\nlines", "A", "", "", "", "", "", true, false}, "The title is empty"},
      {{0, "T", " => ", "", "", "", "", "", true, false}, "The category is empty"},
      {{0, "T", "A", "", "<AUTOMATON>", "", "", "", true, false}, "The solution is not"},
      {{0, "T", "A", "", "no\nautomaton", "", "", "", true, false}, "The solution is not"},
      {{0, "T", "A", "", "", "<broken", "", "", true, false}, "The starting automaton"},
      {{0, "T", "A", "", "", "", "3,1,|C|", "", true, false}, "The chicken world"},
  };
  for (auto& c : cases) {
    // Cases without a solution get a valid one, so only the field under test is wrong.
    if (c.form.solution.empty()) c.form.solution = EvenSolution();
    std::string err;
    EXPECT_EQ(SubmitLessonForm(store, "Anna", "anna-secret-1", c.form, &err), 0);
    // rfind at position 0 checks that err begins with message.
    EXPECT_EQ(err.rfind(c.message, 0), 0u) << err;
    // A reason follows its colon; without one the sentence ends.
    ASSERT_FALSE(err.empty());
    EXPECT_NE(err.back(), ' ') << err;
    EXPECT_NE(err.back(), ':') << err;
  }
  EXPECT_TRUE(store.ListLessons().empty());
  // What the page shows is escaped.
  auto [cookie, csrf] = Login(anna);
  // Posts a title of <script> with an empty category to the German page, which must show the title
  // escaped along with the German empty-category error.
  CgiResponse page = PostForm(cookie,
                              "do=save&csrf=" + csrf + "&id=0&title=%3Cscript%3E&category=", "lang=de&site=add");
  EXPECT_EQ(page.body.find("<script>alert"), std::string::npos);
  EXPECT_NE(page.body.find("&lt;script&gt;"), std::string::npos);
  EXPECT_NE(page.body.find("Die Kategorie ist leer"), std::string::npos);
}

TEST_F(SiteHandler, PagesOfferSubmitForm) {
  // Even without a session, an unknown site and language still get a 200 page with the submitForm
  // script.
  for (const char* query : {"lang=de&site=add", "lang=en&site=edit", "site=bogus&lang=xx"}) {
    CgiResponse r = HandleSiteRequest(store, {"GET", query, "", "", ""});
    EXPECT_EQ(r.status, 200);
    EXPECT_NE(r.body.find("function submitForm()"), std::string::npos);
  }
  auto [cookie, csrf] = Login(anna);
  CgiResponse form = HandleSiteRequest(store, {"GET", "lang=en&site=add", "", cookie, ""});
  EXPECT_NE(form.body.find("function submitForm()"), std::string::npos);
  EXPECT_NE(form.body.find("name=\"csrf\" value=\"" + csrf + "\""), std::string::npos);
  // A DELETE request is answered with 405.
  EXPECT_EQ(HandleSiteRequest(store, {"DELETE", "", "", cookie, ""}).status, 405);
}

}  // namespace
}  // namespace ludrix
