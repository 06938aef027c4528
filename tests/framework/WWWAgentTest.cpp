#include <gtest/gtest.h>

#include <algorithm>

#include "framework/NetError.h"
#include "framework/WWWAgent.h"
#include "support/NetFixture.h"
#include "support/TestResponse.h"

namespace {

using Agent = WWWAgent<TestResponse>;

class WWWAgentTest : public NetFixture {
 protected:
  /// Starts an agent of `attempts` on the host; its outcome lands in the fields below.
  void Send(int attempts, const std::string& url, const std::string& header = "",
            const nlohmann::json& body = nlohmann::json::object()) {
    // The cast holds because Agent is built for TestResponse. The answer is copied into the
    // fixture, so the tests do not depend on how long the response object lives.
    auto agent = std::make_shared<Agent>(
        attempts, [this](IWebResponse& r) { answer = static_cast<TestResponse&>(r); ++successes; },
        [this](const std::string& e) { error = e; ++errors; });
    host->StartRoutine(agent->Request(url, header, body));
  }
  // Counts over the whole test: once one request has ended this stays true, so a test that sends
  // several must reset a counter or wait for an exact count.
  bool Ended() const { return successes + errors > 0; }

  TestResponse answer;
  int successes = 0, errors = 0;
  std::string error;
};

TEST_F(WWWAgentTest, AStalledAnswerTimesOutAfterFifteenSecondsAndIsRetried) {
  server.SetReply("/game.php", {.body = R"({"EC":0})", .held = true});
  Send(2, server.Url("/game.php"));
  // Stops just short of the 15 s limit; the next 0.75 s crosses it, and the last 15 s cross the
  // limit of the second attempt.
  Run(14.75);
  EXPECT_EQ(server.ConnectionCount(), 1u);
  EXPECT_FALSE(Ended());
  Run(0.75);
  EXPECT_EQ(log.Count("WWWAgent.Request():: client side timed out.(remaining retry count=1, timeout=15, delay=15)"), 1);
  EXPECT_EQ(server.ConnectionCount(), 2u) << "the second attempt";
  EXPECT_FALSE(Ended());
  Run(15);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(error, "Requesting client timed out");
  EXPECT_EQ(NetError::GetErrorCode(error), NetError::ERR_CLIENT_TIMEDOUT);
  EXPECT_TRUE(log.Contains("WWWAgent.Request():: Request finally failed to retry or timed out.(remaining retry count=0,timeout=15,delay=15)"));
  EXPECT_EQ(server.ConnectionCount(), 2u);
  EXPECT_EQ(http.ActiveCount(), 0u) << "the given-up attempts were dropped";
}

TEST_F(WWWAgentTest, AnAnswerThatKeepsComingNeverTimesOut) {
  const std::string body = R"({"EC":7,"name":")" + std::string(40, 'x') + R"("})";
  server.SetReply("/game.php", {.body = body, .held = true});
  Send(1, server.Url("/game.php"));
  ASSERT_TRUE(FramesUntil([&] { return server.Requests().size() == 1; }));
  double seconds = 0;
  for (size_t sent = 0; sent < body.size(); sent += 6) {
    server.ReleaseBody(0, 6);
    Run(10);  // a chunk every ten seconds
    seconds += 10;
  }
  ASSERT_TRUE(FramesUntil([&] { return Ended(); }));
  EXPECT_GT(seconds, 60);
  EXPECT_EQ(successes, 1) << error;
  EXPECT_EQ(answer.ec, 7);
  EXPECT_EQ(answer.name, std::string(40, 'x'));
  EXPECT_FALSE(log.Contains("timed out"));
  EXPECT_TRUE(log.Contains("WWWAgent.Request():: Response Succeed.(url=" + server.Url("/game.php") + ", length=" +
                           std::to_string(body.size()) + ", text=" + body + ")"));
}

TEST_F(WWWAgentTest, ALargeAnswerIsLoggedByItsLengthAndItsFirstKibibytes) {
  // Two-byte characters from the start, so that the cut falls inside one unless it steps back.
  const std::string name = std::string(3, 'x') + [] {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "\xC3\xA9";
    return text;
  }();
  const std::string body = R"({"EC":3,"name":")" + name + R"("})";
  server.SetReply("/game.php", {.body = body});
  Send(1, server.Url("/game.php"));
  ASSERT_TRUE(FramesUntil([&] { return Ended(); }));
  EXPECT_EQ(successes, 1) << error;
  EXPECT_EQ(answer.name, name) << "the answer itself is whole";

  const std::string head = "WWWAgent.Request():: Response Succeed.(url=" + server.Url("/game.php") + ", length=" +
                           std::to_string(body.size()) + ", text=";
  const auto line = std::find_if(log.lines.begin(), log.lines.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
  ASSERT_NE(line, log.lines.end());
  const std::string text = line->substr(head.size());
  ASSERT_GE(text.size(), 4u);
  EXPECT_EQ(text.substr(text.size() - 4), "...)");
  const std::string shown = text.substr(0, text.size() - 4);
  EXPECT_GE(shown.size(), Agent::LoggedTextBytes - 1);
  EXPECT_LE(shown.size(), Agent::LoggedTextBytes);
  EXPECT_EQ(body.compare(0, shown.size(), shown), 0) << "the answer's first bytes";
  EXPECT_NE(static_cast<unsigned char>(body[shown.size()]) & 0xC0, 0x80) << "cut where a character starts";
}

TEST_F(WWWAgentTest, NotFoundIsNotRetried) {
  Send(3, server.Url("/nothing.php"));
  ASSERT_TRUE(FramesUntil([&] { return Ended(); }));
  EXPECT_EQ(error, "404 Not Found");
  EXPECT_EQ(NetError::GetErrorCode(error), NetError::ERR_HTTP_404);
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_TRUE(log.Contains("WWWAgent.Request():: Etc Failed.(error=404 Not Found, url=" + server.Url("/nothing.php") + ")"));
  // Two of the three attempts were still unused; a 404 drops the rest.
  EXPECT_TRUE(log.Contains("(remaining retry count=0,"));
}

TEST_F(WWWAgentTest, ARefusedConnectionIsRetriedWhileAttemptsRemain) {
  RefusingPort refusing;
  Send(3, refusing.Url("/login.php"));
  ASSERT_TRUE(FramesUntil([&] { return Ended(); }));
  // One line for each of the three attempts, so a refusal uses them up one by one, unlike a 404.
  EXPECT_EQ(log.Count("WWWAgent.Request():: Resolving host timed out. Failed."), 3);
  EXPECT_EQ(error, "Couldn't connect to host");
  EXPECT_EQ(NetError::GetErrorCode(error), NetError::ERR_CONNECTION_TIMEDOUT);
}

TEST_F(WWWAgentTest, AnEmptyBodyIsAGetAndABodyIsAPostOfParams) {
  server.SetReply("/game.php", {.body = R"({"EC":0})"});
  Send(1, server.Url("/game.php"));
  ASSERT_TRUE(FramesUntil([&] { return Ended(); }));
  Send(1, server.Url("/game.php"), R"("session":"s3cr3t")", {{"a", 1}});
  // Waits for the second success, since Ended() is already true from the first request.
  ASSERT_TRUE(FramesUntil([&] { return successes == 2; }));

  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Requests()[0].method, "GET");
  EXPECT_EQ(server.Requests()[0].body, "");
  EXPECT_EQ(server.Requests()[1].method, "POST");
  // The percent codes stand for braces, quotes, colons and commas; decoded, it is one JSON object
  // with the header's member before the body's.
  EXPECT_EQ(server.Requests()[1].body, "params=%7B%22session%22%3A%22s3cr3t%22%2C%22a%22%3A1%7D");
  EXPECT_TRUE(log.Contains("WWWAgent.Request():: param:params={(header),\"a\":1}"));
  EXPECT_FALSE(log.Contains("s3cr3t")) << "the header stays out of the log";
}

TEST_F(WWWAgentTest, BodyBuildingMergesTheHeaderFragment) {
  // The header is a run of JSON members without braces. It goes in front of the body's own
  // members, with a comma only when both sides have some.
  const struct {
    const char* header;
    nlohmann::json body;
    const char* built;
  } cases[] = {
      {"", nlohmann::json::object(), "{}"},
      {"", {{"a", 1}}, R"({"a":1})"},
      {R"("k":"v")", {{"a", 1}}, R"({"k":"v","a":1})"},
      {R"("k":"v")", nlohmann::json::object(), R"({"k":"v"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(Agent::BuildBody(c.header, c.body), c.built) << c.header;
}

TEST_F(WWWAgentTest, AnswersThatAreNotAResponseReachTheErrorCallback) {
  const struct {
    const char* body;
    const char* logged;
  } cases[] = {
      {"<html>busy</html>", "WWWAgent.OnResponse():: JsonReader Exception.("},
      {"", "WWWAgent.OnResponse():: JsonReader Exception.("},
      {R"({"EC":"zero"})", "WWWAgent.OnResponse():: JsonReader Exception.("},
      {" null ", "WWWAgent.OnResponse():: JsonReader Failed"},
  };
  for (const auto& c : cases) {
    server.SetReply("/game.php", {.body = c.body});
    // Without this reset Ended() would be true at once from the case before, and the wait would
    // not wait.
    errors = 0;
    log.lines.clear();
    Send(3, server.Url("/game.php"));
    ASSERT_TRUE(FramesUntil([&] { return Ended(); }));
    EXPECT_EQ(errors, 1) << c.body;
    EXPECT_EQ(successes, 0) << c.body;
    EXPECT_TRUE(log.Contains(c.logged)) << c.body;
    EXPECT_NE(error, "") << c.body;
  }
  // One request for each case, although each was allowed three attempts.
  EXPECT_EQ(server.Requests().size(), 4u) << "a bad answer is not retried";
  EXPECT_EQ(error, "JsonReader Failed");
}

TEST_F(WWWAgentTest, NoAttemptsFailAtOnceWithAnEmptyMessage) {
  Send(0, server.Url("/game.php"));
  // No frame has run since Send: with nothing to try, the error callback is called while the
  // routine is being started.
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(error, "");
  EXPECT_EQ(http.StartedCount(), 0u);
}

TEST_F(WWWAgentTest, StoppingTheRoutineDropsTheRequest) {
  server.SetReply("/game.php", {.body = R"({"EC":0})", .held = true});
  Send(1, server.Url("/game.php"));
  // The request must have reached the server first, so that stopping cuts off one that is really
  // under way.
  ASSERT_TRUE(FramesUntil([&] { return server.Requests().size() == 1; }));
  host->StopAllRoutines();
  Frame();
  EXPECT_EQ(http.ActiveCount(), 0u);
  EXPECT_FALSE(Ended());
}

}  // namespace
