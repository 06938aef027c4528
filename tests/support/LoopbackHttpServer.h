#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

/// A small HTTP/1.1 server on 127.0.0.1 at a free port, run by the test's own thread: nothing
/// happens between calls to Pump, which accepts connections, reads requests and writes what
/// the test has let out. A test calls Pump between frames, so the bytes a client sees follow
/// the frames exactly. Every answer closes its connection. Stopped when destroyed.
///
///   LoopbackHttpServer server;
///   server.SetReply("/login.php", {.body = R"({"EC":0})"});
///   ... start a request of server.Url("/login.php"), then per frame: server.Pump(); Frame();
class LoopbackHttpServer {
 public:
  struct Request {
    std::string method;
    std::string path;
    std::string contentType;
    std::string body;
  };
  struct Reply {
    int status = 200;
    std::string reason = "OK";
    std::string body;
    std::string contentType = "application/json";
    /// Nothing of the answer leaves before ReleaseBody lets it (a stalled or trickling server).
    bool held = false;
    /// The Content-Length sent, when it should differ from the body's size; the connection
    /// then closes after the body (a download cut short). -1: the body's size.
    long long announcedLength = -1;
  };

  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  bool Ok() const { return listener >= 0; }
  int Port() const { return port; }
  std::string Url(const std::string& path) const;

  /// How requests of `path` are answered; a path without a reply gets 404.
  void SetReply(const std::string& path, Reply reply) { replies[path] = std::move(reply); }
  /// Accepts, reads and writes whatever can go without waiting.
  void Pump();
  /// Lets out `bytes` more of a held answer's body (its status line and headers go with the
  /// first release); `connection` counts accepted connections from 0.
  void ReleaseBody(size_t connection, size_t bytes);

  size_t ConnectionCount() const { return connections.size(); }
  size_t OpenConnectionCount() const;
  /// Complete requests received so far, in order.
  const std::vector<Request>& Requests() const { return requests; }

 private:
  struct Connection {
    int fd = -1;
    std::string in;
    bool answered = false;
    std::string out;
    size_t headerSize = 0;
    size_t allowed = 0;
    size_t sent = 0;
  };
  void Read(Connection& c);
  void Write(Connection& c);
  static void Close(Connection& c);

  int listener = -1;
  int port = 0;
  std::map<std::string, Reply> replies;
  std::vector<Connection> connections;
  std::vector<Request> requests;
};

/// A port on 127.0.0.1 that refuses connections: bound, never listening, held while it lives.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int Port() const { return port; }
  std::string Url(const std::string& path) const;

 private:
  int fd = -1;
  int port = 0;
};

/// A port on 127.0.0.1 that never accepts: listening with its queue of pending connections
/// already full, so a new connection's handshake goes unanswered (the system drops its
/// requests) and a client waits until it gives up. Held while it lives.
class NeverAcceptingPort {
 public:
  NeverAcceptingPort();
  ~NeverAcceptingPort();
  NeverAcceptingPort(const NeverAcceptingPort&) = delete;
  NeverAcceptingPort& operator=(const NeverAcceptingPort&) = delete;
  /// Whether the queue could be filled (a new connection now stays unanswered).
  bool Ok() const { return ok; }
  std::string Url(const std::string& path) const;

 private:
  int listener = -1;
  int port = 0;
  std::vector<int> fillers;
  bool ok = false;
};

/// Waits a tenth of a millisecond.
void WaitForSockets();

/// Runs `round` (pump the server, poll the client or step a frame) until `done` holds. The
/// first rounds run back to back; later ones wait a tenth of a millisecond for the sockets.
/// False when `done` still fails after `maxRounds`.
template <class Done, class Round>
bool RunUntil(Done done, Round round, int maxRounds = 20000) {
  for (int i = 0; i < maxRounds; ++i) {
    if (done()) return true;
    round();
    if (i >= 200) WaitForSockets();
  }
  return done();
}
