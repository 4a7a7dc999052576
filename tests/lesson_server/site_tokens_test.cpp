// The tokens of the teacher pages at the handler: a login needs the token
// its page set as a cookie (two missing tokens are no match), and a logout
// needs the form token of its own session.  Each refused request leaves the
// sessions as they were.
#include "lesson_server/password_hash.h"
#include "server_fixture.h"

namespace ludrix {
namespace {

using testing::ServerFixture;

class SiteTokens : public ServerFixture {
 protected:
  CgiResponse Post(const std::string& cookie, const std::string& body) {
    return HandleSiteRequest(store, {"POST", "lang=en&site=edit", "application/x-www-form-urlencoded", cookie, body});
  }
  // Whether the session of cookie still opens the lesson form.
  bool LoggedIn(const std::string& cookie) {
    return HandleSiteRequest(store, {"GET", "lang=en&site=add", "", cookie, ""}).body.find("name=\"csrf\"") !=
           std::string::npos;
  }
  static bool SetsSession(const CgiResponse& r) {
    for (const auto& [name, value] : r.headers) {
      if (name == "Set-Cookie" && value.rfind(std::string(kSessionCookie) + "=", 0) == 0 &&
          value.size() > std::string(kSessionCookie).size() + 1 && value[std::string(kSessionCookie).size() + 1] != ';')
        return true;
    }
    return false;
  }
};

TEST_F(SiteTokens, LoginWithoutItsTokenIsRefused) {
  const std::string login = "do=login&name=Anna&password=anna-secret-1";
  const struct {
    std::string cookie, body;
  } refused[] = {
      {"", login},                                              // neither cookie nor token
      {"", login + "&login_token="},                            // an empty token, no cookie
      {std::string("ludrix_login="), login + "&login_token="},  // both empty
      {std::string("ludrix_login=abc"), login},                 // cookie without token
      {"", login + "&login_token=abc"},                         // token without cookie
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.cookie + " | " + r.body);
    const CgiResponse response = Post(r.cookie, r.body);
    EXPECT_EQ(response.status, 403);
    EXPECT_FALSE(SetsSession(response));
  }
  const CgiResponse ok = Post(std::string("ludrix_login=abc"), login + "&login_token=abc");
  EXPECT_EQ(ok.status, 303);
  EXPECT_TRUE(SetsSession(ok));
}

TEST_F(SiteTokens, LogoutNeedsTheFormTokenOfItsOwnSession) {
  std::string anna_csrf, bert_csrf;
  const std::string anna_cookie = std::string(kSessionCookie) + "=" + store.CreateSession(anna, &anna_csrf);
  const std::string bert_cookie = std::string(kSessionCookie) + "=" + store.CreateSession(bert, &bert_csrf);
  for (const std::string& body : {std::string("do=logout"), std::string("do=logout&csrf="),
                                  "do=logout&csrf=" + bert_csrf, "do=logout&csrf=" + RandomToken()}) {
    SCOPED_TRACE(body);
    EXPECT_EQ(Post(anna_cookie, body).status, 403);
    EXPECT_TRUE(LoggedIn(anna_cookie));
  }
  // Nor does a form token work without its session's cookie.
  EXPECT_EQ(Post("", "do=logout&csrf=" + anna_csrf).status, 403);
  EXPECT_EQ(Post("", "do=logout").status, 403);
  EXPECT_TRUE(LoggedIn(anna_cookie));
  EXPECT_EQ(Post(anna_cookie, "do=logout&csrf=" + anna_csrf).status, 303);
  EXPECT_FALSE(LoggedIn(anna_cookie));
  EXPECT_TRUE(LoggedIn(bert_cookie));
}

}  // namespace
}  // namespace ludrix
