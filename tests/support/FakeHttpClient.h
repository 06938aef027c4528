#pragma once
#include <memory>
#include <vector>

#include "platform/HttpClient.h"

/// An HTTP client whose answers the test writes: every started request is kept with its
/// transfer, which the test fills (Append, SetStatus, Finish) between frames.
class FakeHttpClient : public platform::HttpClient {
 public:
  struct Started {
    platform::HttpRequest request;
    std::shared_ptr<platform::HttpTransfer> transfer;
  };

  ~FakeHttpClient() override {
    for (auto& s : started)
      if (!s.transfer->IsDone()) s.transfer->Detach();
  }

  std::shared_ptr<platform::HttpTransfer> Start(const platform::HttpRequest& request) override {
    auto transfer = std::make_shared<platform::HttpTransfer>(this);
    started.push_back({request, transfer});
    return transfer;
  }
  void Poll() override { ++polls; }
  void Cancel(platform::HttpTransfer& transfer) override { transfer.Finish("Request was cancelled"); }
  size_t ActiveCount() const override {
    size_t n = 0;
    for (const auto& s : started) n += s.transfer->IsDone() ? 0 : 1;
    return n;
  }
  size_t StartedCount() const override { return started.size(); }

  /// Answers the last request started: status 200 with `body`.
  void Answer(const std::string& body, int status = 200, const std::string& line = "200 OK") {
    auto& t = *started.back().transfer;
    t.SetStatus(status, line);
    t.Append(body.data(), body.size());
    t.Finish("");
  }
  /// Fails the last request started with a transport error.
  void Fail(const std::string& error) { started.back().transfer->Finish(error); }

  std::vector<Started> started;
  int polls = 0;
};
