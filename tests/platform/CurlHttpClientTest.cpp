#include <gtest/gtest.h>

#include <chrono>
#include "platform/Threads.h"

#include "platform/CurlHttpClient.h"
#include "support/LoopbackHttpServer.h"

namespace {

using platform::HttpRequest;
using platform::HttpTransfer;

class CurlHttpClientTest : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running.
  void SetUp() override { ASSERT_TRUE(server.Ok()); }

  // Both ends must be driven in the same loop; polling the client alone would wait for an answer
  // the server never gets to send.
  bool Finish(const std::shared_ptr<HttpTransfer>& t) {
    return RunUntil([&] { return t->IsDone(); }, [&] { server.Pump(); client.Poll(); });
  }

  LoopbackHttpServer server;
  // Declared after the server, so it is destroyed first, while the server still exists.
  platform::CurlHttpClient client;
};

TEST_F(CurlHttpClientTest, GetWithoutFieldsAndFormPostWithThem) {
  server.SetReply("/game.php", {.body = R"({"EC":0})"});
  auto get = client.Start(HttpRequest::Get(server.Url("/game.php")));
  ASSERT_TRUE(Finish(get));
  auto post = client.Start(HttpRequest::Post(server.Url("/game.php"), {{"params", R"({"a":1} &=)"}}));
  ASSERT_TRUE(Finish(post));

  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Requests()[0].method, "GET");
  EXPECT_EQ(server.Requests()[0].body, "");
  EXPECT_EQ(server.Requests()[1].method, "POST");
  EXPECT_EQ(server.Requests()[1].contentType, "application/x-www-form-urlencoded");
  // The value is percent-encoded throughout, a space as %20 rather than +, so the & and = inside
  // it cannot be taken for field separators.
  EXPECT_EQ(server.Requests()[1].body, "params=%7B%22a%22%3A1%7D%20%26%3D");
  for (const auto& t : {get, post}) {
    EXPECT_EQ(t->Error(), "");
    EXPECT_EQ(t->Status(), 200);
    EXPECT_EQ(t->Body(), R"({"EC":0})");
    EXPECT_EQ(t->Progress(), 1.0f);
  }
  EXPECT_EQ(client.ActiveCount(), 0u);
  EXPECT_EQ(client.StartedCount(), 2u);
}

TEST_F(CurlHttpClientTest, AnErrorStatusIsAnErrorOfItsStatusLine) {
  auto t = client.Start(HttpRequest::Get(server.Url("/missing.php")));
  ASSERT_TRUE(Finish(t));
  EXPECT_EQ(t->TransportError(), "");
  EXPECT_EQ(t->Status(), 404);
  EXPECT_EQ(t->Error(), "404 Not Found");
}

TEST_F(CurlHttpClientTest, ProgressFollowsTheBytesReleased) {
  server.SetReply("/pack", {.body = std::string(1000, 'x'), .held = true});
  auto t = client.Start(HttpRequest::Get(server.Url("/pack")));
  ASSERT_TRUE(RunUntil([&] { return server.Requests().size() == 1; }, [&] { server.Pump(); client.Poll(); }));
  // The extra rounds give body bytes a chance to arrive; without them the zero below could just
  // mean that nobody had polled yet.
  for (int i = 0; i < 20; ++i) { server.Pump(); client.Poll(); }
  EXPECT_EQ(t->BytesReceived(), 0u) << "a held answer sends nothing";
  EXPECT_FALSE(t->IsDone());

  server.ReleaseBody(0, 250);
  ASSERT_TRUE(RunUntil([&] { return t->BytesReceived() == 250; }, [&] { server.Pump(); client.Poll(); }));
  EXPECT_EQ(t->BytesExpected(), 1000);
  EXPECT_FLOAT_EQ(t->Progress(), 0.25f);
  EXPECT_FALSE(t->IsDone());

  // 250 + 750 reaches the announced 1000 bytes, which lets the transfer finish.
  server.ReleaseBody(0, 750);
  ASSERT_TRUE(Finish(t));
  EXPECT_EQ(t->Error(), "");
  EXPECT_EQ(t->Body().size(), 1000u);
}

TEST_F(CurlHttpClientTest, TransportFailuresAreNamed) {
  RefusingPort refusing;
  auto refused = client.Start(HttpRequest::Get(refusing.Url("/login.php")));
  // Announces 100 bytes but has 50 to send.
  server.SetReply("/cut", {.body = std::string(50, 'x'), .announcedLength = 100});
  auto cut = client.Start(HttpRequest::Get(server.Url("/cut")));
  server.SetReply("/big", {.body = std::string(4096, 'x')});
  // The second argument caps the body at 1024 bytes, a quarter of what the server offers.
  auto big = client.Start(HttpRequest::Get(server.Url("/big"), 1024));
  ASSERT_TRUE(Finish(refused));
  ASSERT_TRUE(Finish(cut));
  ASSERT_TRUE(Finish(big));

  EXPECT_EQ(refused->TransportError(), "Couldn't connect to host");
  EXPECT_NE(cut->TransportError(), "") << "a body cut short is an error";
  EXPECT_EQ(big->Error(), HttpTransfer::MaxSizeError);
  EXPECT_LE(big->BytesReceived(), 1024u);
}

TEST_F(CurlHttpClientTest, AHostThatNeverAnswersTheConnectionTimesOutAtTheConnectTime) {
  NeverAcceptingPort never;
  ASSERT_TRUE(never.Ok()) << "the loopback queue could not be filled";
  HttpRequest request = HttpRequest::Get(never.Url("/login.php"));
  request.connectTimeoutMs = 300;
  const auto start = std::chrono::steady_clock::now();
  auto t = client.Start(request);
  ASSERT_TRUE(RunUntil([&] { return t->IsDone(); }, [&] { client.Poll(); WaitForSockets(); }, 200000));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250)) << "not before its time";
  EXPECT_EQ(t->TransportError(), HttpTransfer::ConnectTimeoutError);
  EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST_F(CurlHttpClientTest, TheConnectTimeIsNoDeadlineForAnAnswerThatKeepsComing) {
  server.SetReply("/pack", {.body = std::string(12, 'x'), .held = true});
  HttpRequest request = HttpRequest::Get(server.Url("/pack"));
  request.connectTimeoutMs = 100;
  auto t = client.Start(request);
  ASSERT_TRUE(RunUntil([&] { return server.Requests().size() == 1; }, [&] { server.Pump(); client.Poll(); }));
  const auto start = std::chrono::steady_clock::now();
  for (size_t sent = 1; sent <= 12; ++sent) {
    server.ReleaseBody(0, 1);
    ASSERT_TRUE(RunUntil([&] { return t->BytesReceived() == sent; }, [&] { server.Pump(); client.Poll(); }));
    platform::SleepFor(std::chrono::milliseconds(40));  // a byte every 40 ms
  }
  ASSERT_TRUE(Finish(t));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400)) << "longer than the connect time";
  EXPECT_EQ(t->Error(), "");
  EXPECT_EQ(t->Body(), std::string(12, 'x'));
}

TEST_F(CurlHttpClientTest, CancelClosesTheConnection) {
  server.SetReply("/slow", {.body = "never", .held = true});
  auto t = client.Start(HttpRequest::Get(server.Url("/slow")));
  ASSERT_TRUE(RunUntil([&] { return server.Requests().size() == 1; }, [&] { server.Pump(); client.Poll(); }));
  t->Cancel();
  EXPECT_TRUE(t->IsDone());
  EXPECT_EQ(t->Error(), "Request was cancelled");
  EXPECT_EQ(client.ActiveCount(), 0u);
  // Only the server is pumped here, so the client has to have closed its side within Cancel().
  EXPECT_TRUE(RunUntil([&] { return server.OpenConnectionCount() == 0; }, [&] { server.Pump(); }));
}

TEST_F(CurlHttpClientTest, OnlyWebAddressesAreOpened) {
  // Each of these is finished with an error as soon as Start() returns, with no poll; the last has
  // the right scheme but no host.
  for (const char* url : {"", "/login.php", "android/main/main_7.zip", "file:///etc/passwd", "ftp://127.0.0.1/x", "http:///x"}) {
    auto t = client.Start(HttpRequest::Get(url));
    EXPECT_TRUE(t->IsDone()) << url;
    EXPECT_NE(t->Error(), "") << url;
  }
  EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST_F(CurlHttpClientTest, TransfersOutliveTheClient) {
  std::shared_ptr<HttpTransfer> t;
  {
    // Destroying the client ends its running transfers, while the shared pointer keeps the
    // transfer object readable afterwards.
    platform::CurlHttpClient shortLived;
    server.SetReply("/slow", {.body = "never", .held = true});
    t = shortLived.Start(HttpRequest::Get(server.Url("/slow")));
    shortLived.Poll();
  }
  EXPECT_TRUE(t->IsDone());
  t->Cancel();  // the client is gone: nothing to reach
  EXPECT_EQ(t->Error(), "Request was cancelled");
}

}  // namespace
