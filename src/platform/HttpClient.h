#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class HttpClient;

/// What to ask of a server. A request with form fields is an HTTP POST of the fields,
/// form-encoded; one without is a GET of the address.
struct HttpRequest {
  /// Largest answer taken by default: 64 MB.
  static constexpr size_t DefaultMaxBodyBytes = size_t{64} << 20;
  /// How long finding the host and connecting to it may take by default: the 15 s a request
  /// may go without progress.
  static constexpr long DefaultConnectTimeoutMs = 15000;

  using Form = std::vector<std::pair<std::string, std::string>>;

  static HttpRequest Get(std::string url, size_t maxBodyBytes = DefaultMaxBodyBytes) {
    return {std::move(url), {}, maxBodyBytes};
  }
  static HttpRequest Post(std::string url, Form form) { return {std::move(url), std::move(form), DefaultMaxBodyBytes}; }

  std::string url;
  Form form;
  /// An answer longer than this fails with the text of MaxSizeError.
  size_t maxBodyBytes = DefaultMaxBodyBytes;
  /// A host not found or not connected to within this fails with the text of
  /// ResolveTimeoutError or ConnectTimeoutError. Once connected there is no deadline: an
  /// answer that keeps coming may take as long as it takes.
  long connectTimeoutMs = DefaultConnectTimeoutMs;
};

/// One request in flight. The client fills it in while it is polled, so everything read from
/// it is as of the last poll; nothing here ever waits.
class HttpTransfer {
 public:
  /// The error text of an answer refused for its size.
  static constexpr const char* MaxSizeError = "Maximum file size exceeded";
  /// The error texts of a host not found, or not connected to, in the request's connect time.
  static constexpr const char* ResolveTimeoutError = "Resolving host timed out";
  static constexpr const char* ConnectTimeoutError = "Couldn't connect to host: timed out";

  explicit HttpTransfer(HttpClient* client = nullptr) : client(client) {}
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  /// Finished: answered, failed or cancelled.
  bool IsDone() const { return done; }
  /// The transport's error text ("Could not resolve host: ..."); empty when the exchange
  /// went through, whatever the status.
  const std::string& TransportError() const { return transportError; }
  /// The HTTP status (0 until the answer's status line arrived) and that line after the
  /// version ("404 Not Found").
  int Status() const { return status; }
  const std::string& StatusLine() const { return statusLine; }
  /// The error of the exchange as a player-facing platform reports it: the transport's
  /// error, or for an answer with an error status its status line; empty on success.
  std::string Error() const;
  /// The answer's body bytes received so far.
  const std::string& Body() const { return body; }
  /// The body moved out, once finished (the transfer then holds none); empty before.
  std::string TakeBody() { return done ? std::move(body) : std::string(); }
  size_t BytesReceived() const { return body.size(); }
  /// The body's announced length, or -1 while unknown.
  int64_t BytesExpected() const { return expected; }
  /// Fraction of the body received, 0 to 1; 1 once finished without error.
  float Progress() const;

  /// Stops the request; it then reads as done with a transport error.
  void Cancel();

  // Called by the client that runs the request.
  void Append(const char* data, size_t size) { body.append(data, size); }
  void SetExpected(int64_t bytes) { expected = bytes; }
  void SetStatus(int code, std::string line) { status = code; statusLine = std::move(line); }
  void Finish(std::string error);
  /// The client is going away: the transfer forgets it.
  void Detach() { client = nullptr; }

 private:
  HttpClient* client;
  std::string body;
  std::string transportError;
  std::string statusLine;
  int64_t expected = -1;
  int status = 0;
  bool done = false;
};

/// The HTTP client: starts requests and moves them along when polled. The engine polls it
/// once per frame, so answers reach game code on the frame and nothing waits on a socket.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  /// Starts a request; it proceeds at the next polls. Never blocks. A request that cannot
  /// be started comes back finished, with the reason as its transport error.
  virtual std::shared_ptr<HttpTransfer> Start(const HttpRequest& request) = 0;
  /// Moves every request in flight along without waiting.
  virtual void Poll() = 0;
  /// Stops a request in flight (called through HttpTransfer::Cancel).
  virtual void Cancel(HttpTransfer& transfer) = 0;
  /// Requests started and not yet finished.
  virtual size_t ActiveCount() const = 0;
  /// Requests started since the client was made.
  virtual size_t StartedCount() const = 0;
};

/// Cancels a transfer still in flight when it goes out of scope (an attempt given up, or the
/// routine stopped with its owner).
class HttpTransferGuard {
 public:
  explicit HttpTransferGuard(std::shared_ptr<HttpTransfer> transfer) : transfer(std::move(transfer)) {}
  ~HttpTransferGuard() {
    if (transfer && !transfer->IsDone()) transfer->Cancel();
  }
  HttpTransferGuard(const HttpTransferGuard&) = delete;
  HttpTransferGuard& operator=(const HttpTransferGuard&) = delete;
  HttpTransfer* operator->() const { return transfer.get(); }
  HttpTransfer& operator*() const { return *transfer; }

 private:
  std::shared_ptr<HttpTransfer> transfer;
};

/// Whether `url` is an http:// or https:// address with a host: the only ones a client opens.
bool IsWebAddress(const std::string& url);

}  // namespace platform
