// The workbook's client side in memory: the lesson tree from list answers,
// the detail answer, and the request client over the in-memory transport
// (what it posts where, one request at a time, and what a timeout, a dead
// server or an HTTP error gives).
#include <gtest/gtest.h>

#include "common/prompter.h"
#include "lessons/lesson_client.h"
#include "lessons/lesson_detail.h"
#include "lessons/lesson_tree.h"

namespace ludrix {
namespace {

// "A(B(#1 t) C)" style dump of a tree.
std::string Dump(const std::vector<LessonTreeNode>& nodes) {
  std::string out;
  for (const auto& n : nodes) {
    if (!out.empty()) out += ' ';
    // Leaves and folders are told apart by IsLesson alone, so a lesson titled like a folder still
    // prints as "#1:B", and siblings are joined by one space.
    if (n.IsLesson()) {
      out += "#" + std::to_string(n.lesson_id) + ":" + n.text;
    } else {
      // A folder prints its text and then its children recursively in parentheses; folder A
      // holding lesson 1 titled t1 gives "A(#1:t1)", and an empty folder gives "A()".
      out += n.text + "(" + Dump(n.children) + ")";
    }
  }
  return out;
}

// Pieces are split at "=>", trimmed of spaces and tabs, and empty pieces are dropped, so " => "
// gives no pieces while "=" or ">" alone never splits.
TEST(LessonTree, SplitsCategoryPaths) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitCategoryPath("Lessons => Automata"), (V{"Lessons", "Automata"}));
  EXPECT_EQ(SplitCategoryPath("A=>B =>C"), (V{"A", "B", "C"}));
  EXPECT_EQ(SplitCategoryPath("  single\t"), (V{"single"}));
  EXPECT_EQ(SplitCategoryPath("A => => B =>"), (V{"A", "B"}));
  EXPECT_EQ(SplitCategoryPath(" => "), V{});
  EXPECT_EQ(SplitCategoryPath("a=b > c"), V{"a=b > c"});
}

// ParseAnswer turns "|x|t6|A|6|" into an empty field, x, title, path and ID; the marker after the
// ID may be missing, but "|x|t5|A|5" loses its ID because the last piece has no closing bar, and
// that row is left out.
TEST(LessonTree, SharesFoldersOnlyAlongEqualPrefixes) {
  struct Case {
    std::string answer, tree;
  } cases[] = {
      {"|x|t1|A => B|1||\n|x|t2|A => C|2||\n", "A(B(#1:t1) C(#2:t2))"},
      {"|x|t1|B|1||\n|x|t2|A => B|2||\n", "B(#1:t1) A(B(#2:t2))"},
      {"|x|t1|A=>B|1|*|\n|x|t2|A => B|2||\n|x|t3|A|3||\n", "A(B(#1:t1 #2:t2) #3:t3)"},
      // A lesson titled like a folder stays a leaf; the folder is new.
      {"|x|B|A|1||\n|x|t2|A => B|2||\n", "A(#1:B B(#2:t2))"},
      // Empty paths, short rows and IDs that are not numbers are left out.
      {"|x|t1||1||\n|x|t2|A|\n|x|t3|A|x3||\n|x|t4|A|-4||\n|x|t5|A|5\n|x|t6|A|6|\n", "A(#6:t6)"},
      {"garbage\n\xF0\xF0|\n", ""},
  };
  // The second case keeps a top-level B apart from A's B, and the third shows that spacing around
  // "=>" and a protection marker do not split a shared folder.
  for (const auto& c : cases) EXPECT_EQ(Dump(BuildLessonTree(ParseAnswer(c.answer))), c.tree) << c.answer;
}

TEST(LessonTree, ProtectionMarkerOfFirstMatchingRow) {
  // Lesson 1 appears twice and only its first row's "*" counts; the third row has no marker field
  // at all, and an ID that no row holds is not protected.
  AMySQLQuery list = ParseAnswer("|x|t1|A|1|*|\n|x|t2|A|2||\n|x|t3|A|3|\n|x|t1b|A|1||\n");
  EXPECT_TRUE(LessonIsProtected(list, 1));
  EXPECT_FALSE(LessonIsProtected(list, 2));
  EXPECT_FALSE(LessonIsProtected(list, 3));
  EXPECT_FALSE(LessonIsProtected(list, 99));
}

TEST(LessonDetail, ReadsTheFirstRow) {
  LessonDetail d;
  EXPECT_FALSE(ReadLessonDetail({}, &d));
  // A first row whose first field is empty is refused, even though every later field is there.
  EXPECT_FALSE(ReadLessonDetail(ParseAnswer("|a|Title|c|d|2026|desc|sol|chk|x|pre|1|\n"), &d));
  // The first, third, sixth, seventh, eighth, ninth and eleventh fields fill author, title, date,
  // description, solution, chicken and predefined, and the twelfth, "1", sets the visibility flag;
  // each \xF0 byte comes back as CR LF, and the second row is ignored.
  ASSERT_TRUE(
      ReadLessonDetail(ParseAnswer("Anna|u|Title|c|d|2026-12-13|<p>x\xF0y</p>|<A/>\xF0<B/>|go|x|<P/>|1|\nBob|\n"), &d));
  EXPECT_EQ(d.author, "Anna");
  EXPECT_EQ(d.title, "Title");
  EXPECT_EQ(d.date, "2026-12-13");
  EXPECT_EQ(d.description, "<p>x\r\ny</p>");
  EXPECT_EQ(d.solution, "<A/>\r\n<B/>");
  EXPECT_EQ(d.chicken, "go");
  EXPECT_EQ(d.predefined, "<P/>");
  EXPECT_TRUE(d.solution_visible);
  // A row cut after the title still reads, and the solution and flag from the previous read are
  // reset rather than kept.
  ASSERT_TRUE(ReadLessonDetail(ParseAnswer("Anna|u|T|\n"), &d));
  EXPECT_EQ(d.solution, "");
  EXPECT_FALSE(d.solution_visible);
}

TEST(LessonDetail, SelectableOnlyWithMoreThanOneLine) {
  struct Case {
    std::string text;
    bool selectable;
  } cases[] = {{"", false},         {"<A/>", false},   {"<A/>\r\n", false}, {"<A/>\n", false},
               {"<A/>\r\nx", true}, {"<A/>\rx", true}, {"\n\n", true},      {"a\nb", true}};
  // Selectable needs a line break followed by more text; a lone CR counts as a break, a single
  // trailing break does not, and "\n\n" does.
  for (const auto& c : cases) EXPECT_EQ(SolutionSelectable(c.text), c.selectable) << c.text;
  std::string doc = DescriptionDocument("<p>Task</p>");
  EXPECT_EQ(doc.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!DOCTYPE html PUBLIC", 0), 0u);
  EXPECT_NE(doc.find("FIRSTLOOK = 1;"), std::string::npos);
  EXPECT_NE(doc.find("</head><body>\n<p>Task</p>\n</body></html>"), std::string::npos);
}

struct ClientFixture : ::testing::Test {
  RecordingPrompter prompter;
  TransportResult next = OkResult("Anna|u|T|\n");
  // The lambda reads next when each request is answered, so a case sets next before it sends.
  InMemoryTransport transport{[this](const RecordedRequest&) { return next; }};
  LessonClient client{transport, &prompter};
  LessonAnswer last;
  int answers = 0;
  LessonAnswerDone Keep() {
    return [this](const LessonAnswer& a) {
      last = a;
      ++answers;
    };
  }
};

TEST_F(ClientFixture, PostsTheFormToTheScript) {
  client.SetServer("http://school.example:8080//");
  client.SetRandomSource([] { return 0.5; });
  ASSERT_TRUE(client.RequestDetail(7, "a b", Keep()));
  ASSERT_EQ(transport.requests.size(), 1u);
  EXPECT_EQ(transport.requests[0].method, "POST");
  EXPECT_EQ(transport.requests[0].url, "http://school.example:8080/cgi-bin/dbi.cgi");
  EXPECT_EQ(transport.requests[0].body, "username=KELVANE&rand=0.5&action=GETITEMEX&ID=7&viewpass=a+b");
  // The transport is not deferred here, so the callback has already run by the time RequestDetail
  // returns.
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(last.ok);
  EXPECT_EQ(last.rows, (AMySQLQuery{{"Anna", "u", "T"}}));
  // GERMAN maps to de, and a language name the client does not know falls back to en.
  EXPECT_EQ(client.SiteUrl("GERMAN", "add"),
            "http://school.example:8080/cgi-bin/ludrix/kelvane/site.cgi?lang=de&site=add");
  EXPECT_EQ(client.SiteUrl("POLISH", "edit"),
            "http://school.example:8080/cgi-bin/ludrix/kelvane/site.cgi?lang=en&site=edit");
  EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ClientFixture, OneRequestAtATime) {
  transport.SetDeferred(true);
  ASSERT_TRUE(client.RequestList(Keep()));
  EXPECT_TRUE(client.Busy());
  // While a request is pending, a second one is refused and never reaches the transport.
  EXPECT_FALSE(client.RequestSearch("x", Keep()));
  EXPECT_EQ(transport.requests.size(), 1u);
  // The callback may start the next request at once.
  bool chained = false;
  transport.Deliver();
  EXPECT_FALSE(client.Busy());
  // This succeeds only because Busy is cleared before the callback is invoked. The next Deliver
  // answers this request, whose callback starts the chained one, and the Deliver after that
  // answers the chained request. answers then counts the first Keep and the chained one.
  ASSERT_TRUE(client.RequestList([&](const LessonAnswer&) { chained = client.RequestList(Keep()); }));
  transport.Deliver();
  transport.Deliver();
  EXPECT_TRUE(chained);
  EXPECT_EQ(answers, 2);
}

TEST_F(ClientFixture, FailuresGiveAnEmptyAnswer) {
  struct Case {
    TransportStatus status;
    int http;
    bool says_timeout;
  } cases[] = {
      {TransportStatus::Timeout, 0, true}, {TransportStatus::Failed, 0, true}, {TransportStatus::Ok, 500, false}};
  for (const auto& c : cases) {
    prompter.messages.clear();
    next.status = c.status;
    next.http_status = c.http;
    ASSERT_TRUE(client.RequestList(Keep()));
    EXPECT_FALSE(last.ok);
    EXPECT_TRUE(last.rows.empty());
    EXPECT_FALSE(last.failure.empty());
    EXPECT_EQ(prompter.messages,
              c.says_timeout ? std::vector<std::string>{kMessageConnectionTimeout} : std::vector<std::string>{});
    EXPECT_FALSE(client.Busy());
  }
}

}  // namespace
}  // namespace ludrix
