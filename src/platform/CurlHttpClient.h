#pragma once
#include <memory>
#include <vector>

#include "platform/HttpClient.h"

namespace platform {

/// The HTTP client on libcurl's multi interface: every request is a non-blocking transfer
/// that Poll moves along with one call into libcurl, never waiting. Only http:// and https://
/// addresses are opened, redirects included, and TLS certificates and host names are always
/// checked. Nothing starts (no library set-up, no socket, no thread) before the first request.
class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient();
  /// Stops every request in flight; their transfers read as cancelled.
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  std::shared_ptr<HttpTransfer> Start(const HttpRequest& request) override;
  void Poll() override;
  void Cancel(HttpTransfer& transfer) override;
  size_t ActiveCount() const override { return active.size(); }
  size_t StartedCount() const override { return started; }

 private:
  struct Active;
  bool EnsureStarted();
  void Remove(size_t index);

  void* multi = nullptr;  // CURLM
  std::vector<std::unique_ptr<Active>> active;
  size_t started = 0;
};

}  // namespace platform
