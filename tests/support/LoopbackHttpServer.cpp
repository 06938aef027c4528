#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace {

// Binds without listening, so the caller decides whether the port accepts or refuses. On failure
// it returns -1 and leaves `port` unchanged.
int BindLoopback(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // the system picks a free port
  socklen_t size = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ::close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The value of a header in a request head, or "".
std::string HeaderValue(const std::string& head, const std::string& name) {
  // Only the head is lowered, so `name` must be given in lower case.
  const std::string lower = Lower(head);
  const size_t at = lower.find("\r\n" + name + ":");
  if (at == std::string::npos) return {};
  // Skips the line break (2), the name and the colon (1): for "content-type", 12 letters, the
  // value starts 15 past `at`.
  size_t start = at + 3 + name.size();
  // The last header has no line break after it, since the head was cut there; `end` is then npos
  // and the value runs to the end of the head.
  const size_t end = head.find("\r\n", start);
  while (start < end && head[start] == ' ') ++start;
  return head.substr(start, end - start);
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  listener = BindLoopback(port);
  if (listener >= 0 && ::listen(listener, 64) != 0) {
    ::close(listener);
    listener = -1;
  }
}

LoopbackHttpServer::~LoopbackHttpServer() {
  for (Connection& c : connections) Close(c);
  if (listener >= 0) ::close(listener);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

size_t LoopbackHttpServer::OpenConnectionCount() const {
  return static_cast<size_t>(std::count_if(connections.begin(), connections.end(), [](const Connection& c) { return c.fd >= 0; }));
}

void LoopbackHttpServer::Pump() {
  if (listener < 0) return;
  for (;;) {
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) break;
    Connection c;
    c.fd = fd;
    connections.push_back(std::move(c));
  }
  // Closed connections stay in the vector, so ReleaseBody's indexes keep their meaning.
  for (Connection& c : connections) {
    if (c.fd < 0) continue;
    Read(c);
    // Read may just have closed the connection, so fd is checked again.
    if (c.fd >= 0 && c.answered) Write(c);
  }
}

void LoopbackHttpServer::ReleaseBody(size_t connection, size_t bytes) {
  if (connection >= connections.size()) return;
  Connection& c = connections[connection];
  // With 90 header bytes and a 20-byte body, releasing 5 allows 95; releasing 50 more stops at
  // 110.
  c.allowed = std::min(c.out.size(), std::max(c.allowed, c.headerSize) + bytes);
}

void LoopbackHttpServer::Read(Connection& c) {
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::recv(c.fd, buffer, sizeof buffer, 0);
    if (got > 0) {
      c.in.append(buffer, static_cast<size_t>(got));
      continue;
    }
    if (got == 0) {  // the client went away
      Close(c);
      return;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) break;
    Close(c);
    return;
  }
  // An answered connection is still read, to notice the client leaving, but gets no second answer.
  if (c.answered) return;
  const size_t headEnd = c.in.find("\r\n\r\n");
  if (headEnd == std::string::npos) return;
  const std::string head = c.in.substr(0, headEnd);
  // Without a Content-Length the value is "", which atoll turns into 0: no body.
  const size_t length = static_cast<size_t>(std::atoll(HeaderValue(head, "content-length").c_str()));
  if (c.in.size() < headEnd + 4 + length) return;

  Request request;
  const size_t firstSpace = head.find(' ');
  const size_t secondSpace = head.find(' ', firstSpace + 1);
  request.method = head.substr(0, firstSpace);
  request.path = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  request.contentType = HeaderValue(head, "content-type");
  request.body = c.in.substr(headEnd + 4, length);
  requests.push_back(request);

  Reply reply;
  if (auto it = replies.find(request.path); it != replies.end()) reply = it->second;
  else reply = Reply{404, "Not Found", "no such page", "text/plain"};
  const long long announced = reply.announcedLength >= 0 ? reply.announcedLength : static_cast<long long>(reply.body.size());
  c.out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\nContent-Type: " + reply.contentType +
          "\r\nContent-Length: " + std::to_string(announced) + "\r\nConnection: close\r\n\r\n";
  c.headerSize = c.out.size();
  c.out += reply.body;
  c.allowed = reply.held ? 0 : c.out.size();
  c.answered = true;
}

void LoopbackHttpServer::Write(Connection& c) {
  while (c.sent < c.allowed) {
    // MSG_NOSIGNAL makes a vanished client an error here instead of a SIGPIPE that would end the
    // test program.
    const ssize_t put = ::send(c.fd, c.out.data() + c.sent, c.allowed - c.sent, MSG_NOSIGNAL);
    if (put > 0) {
      c.sent += static_cast<size_t>(put);
      continue;
    }
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    Close(c);
    return;
  }
  // A held answer stops at `allowed`, short of this size, and stays open for the next release.
  if (c.sent == c.out.size()) {
    ::shutdown(c.fd, SHUT_WR);
    Close(c);
  }
}

void LoopbackHttpServer::Close(Connection& c) {
  if (c.fd >= 0) ::close(c.fd);
  // The -1 marks the connection closed and makes a repeated Close harmless.
  c.fd = -1;
}

RefusingPort::RefusingPort() { fd = BindLoopback(port); }

RefusingPort::~RefusingPort() {
  if (fd >= 0) ::close(fd);
}

std::string RefusingPort::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

NeverAcceptingPort::NeverAcceptingPort() {
  listener = BindLoopback(port);
  if (listener < 0 || ::listen(listener, 0) != 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  // Connections join the queue until it is full; the first one left waiting proves it.
  for (int i = 0; i < 16 && !ok; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    fillers.push_back(fd);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) continue;
    if (errno != EINPROGRESS) return;
    pollfd wait{fd, POLLOUT, 0};
    ok = ::poll(&wait, 1, 200) == 0;  // no answer to the handshake within 0.2 s
  }
}

NeverAcceptingPort::~NeverAcceptingPort() {
  for (int fd : fillers) ::close(fd);
  if (listener >= 0) ::close(listener);
}

std::string NeverAcceptingPort::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

void WaitForSockets() { ::usleep(100); }
