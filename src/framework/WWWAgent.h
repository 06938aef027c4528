#pragma once
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "framework/IWebResponse.h"
#include "platform/HttpClient.h"
#include "platform/Services.h"

/// One server request with its retries: posts the body as JSON in the form field "params" (or
/// gets the address when there is no body), gives up an attempt that makes no progress for
/// TIMEOUT seconds of frame time, retries time-outs and connection failures while attempts
/// remain, and decodes the JSON answer into a TResponse, which then reports itself.
/// Held by a shared pointer; its routine keeps it alive while it runs.
template <class TResponse>
class WWWAgent : public std::enable_shared_from_this<WWWAgent<TResponse>> {
  static_assert(std::is_base_of_v<IWebResponse, TResponse>, "a response type is an IWebResponse");

 public:
  static constexpr float TIMEOUT = 15.0f;
  /// The kinds of failure; every final failure is reported as Failed.
  enum class ErrorType { Failed = 1, Exception = 2, Timeout = 3, JsonFailed = 4, JsonException = 5 };
  using Form = platform::HttpRequest::Form;

  WWWAgent(int retryCount, IWebResponse::SuccessCallback successCallback, IWebResponse::ErrorCallback errorCallback)
      : retryCount(retryCount), successCallback(std::move(successCallback)), errorCallback(std::move(errorCallback)) {}
  virtual ~WWWAgent() = default;

  /// Sends a request object with the header fragment merged in (BuildBody).
  engine::Routine Request(std::string url, const std::string& header, const nlohmann::json& request) {
    headerText = header;
    const std::string body = BuildBody(header, request);
    std::map<std::string, std::string> fields;
    if (body != "{}") fields["params"] = body;
    return Request(std::move(url), fields);
  }

  /// Sends text fields: a form-encoded POST of them, or a GET of the address without any.
  virtual engine::Routine Request(std::string url, const std::map<std::string, std::string>& param) {
    core::Log("WWWAgent.Request():: Request.(url=" + url + ", retry count=" + std::to_string(retryCount) + ")");
    Form form;
    for (const auto& [name, value] : param) {
      core::Log("WWWAgent.Request():: param:" + name + "=" + Masked(value));
      form.emplace_back(name, value);
    }
    return Run(std::move(url), std::move(form));
  }

  /// Calls `errorCallback` with the message; the code is not passed on.
  virtual void ResponseError(ErrorType errorCode, const std::string& errorMessage,
                             const IWebResponse::ErrorCallback& callback) {
    (void)errorCode;
    if (callback) callback(errorMessage);
  }

  /// The JSON text of `request` with the header fragment inserted after its opening brace:
  /// fragment k:v and body {a:1} give {k:v,a:1}; with the body {} they give {k:v}.
  static std::string BuildBody(std::string header, const nlohmann::json& request) {
    std::string json = request.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!header.empty()) {
      if (json != "{}") header += ",";
      json.insert(1, header);
    }
    return json;
  }

  int RetryCount() const { return retryCount; }

 protected:
  /// The request routine, over frames, until it succeeds or fails for the last time.
  engine::Routine Run(std::string url, Form form) {
    const auto keepAlive = this->weak_from_this().lock();
    std::string errorMessage;
    bool succeeded = false;
    double delay = 0;
    const platform::HttpRequest request{url, std::move(form), platform::HttpRequest::DefaultMaxBodyBytes};
    while (retryCount > 0) {
      --retryCount;
      delay = 0;
      size_t progress = 0;
      platform::HttpClient* http = platform::GetServices().http;
      if (!http) {
        errorMessage = "There is no network on this platform";
        core::LogError("WWWAgent.Request():: Exception.(" + errorMessage + ")");
        break;
      }
      platform::HttpTransferGuard www(http->Start(request));
      while (!www->IsDone() && delay < TIMEOUT) {
        co_await engine::WaitForFrames{1};
        if (www->BytesReceived() > progress) {
          progress = www->BytesReceived();
          delay = 0;
        }
        delay += engine::Time::unscaledDeltaTime();
      }
      const std::string error = www->Error();
      if (!www->IsDone()) {
        core::LogError("WWWAgent.Request():: client side timed out.(remaining retry count=" + std::to_string(retryCount) +
                       ", timeout=" + Number(TIMEOUT) + ", delay=" + Number(delay) + ")");
        errorMessage = "Requesting client timed out";
        continue;
      }
      if (!error.empty()) {
        errorMessage = error;
        if (error.find("Resolving host timed out") != std::string::npos || error.find("connect") != std::string::npos) {
          core::LogError("WWWAgent.Request():: Resolving host timed out. Failed.(remaining retry count=" +
                         std::to_string(retryCount) + ", error=" + error + ", url=" + url + ")");
          continue;
        }
        core::LogError("WWWAgent.Request():: Etc Failed.(error=" + error + ", url=" + url + ")");
        retryCount = 0;
        break;
      }
      core::Log("WWWAgent.Request():: Response Succeed.(url=" + url + ", text=" + www->Body() + ")");
      succeeded = Decode(www->Body(), errorMessage);
      break;
    }
    if (succeeded) co_return;
    core::LogError("WWWAgent.Request():: Request finally failed to retry or timed out.(remaining retry count=" +
                   std::to_string(retryCount) + ",timeout=" + Number(TIMEOUT) + ",delay=" + Number(delay) + ")");
    ResponseError(ErrorType::Failed, errorMessage, errorCallback);
  }

  int retryCount;
  IWebResponse::SuccessCallback successCallback;
  IWebResponse::ErrorCallback errorCallback;

 private:
  // Decodes the answer and lets the response report itself; false with the message.
  bool Decode(const std::string& body, std::string& errorMessage) {
    const size_t first = body.find_first_not_of(" \t\r\n");
    const std::string text = first == std::string::npos ? std::string() : body.substr(first, body.find_last_not_of(" \t\r\n") - first + 1);
    TResponse response;
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_null()) {
      core::LogError("WWWAgent.OnResponse():: JsonReader Failed");
      errorMessage = "JsonReader Failed";
      return false;
    }
    std::string failure;
    if (json.is_discarded()) failure = text.empty() ? "the answer is empty" : "the answer is not JSON";
    else if (!FromJson(json, response, failure) && failure.empty()) failure = "the answer is not a response";
    if (!failure.empty()) {
      core::LogError("WWWAgent.OnResponse():: JsonReader Exception.(" + failure + ")");
      errorMessage = failure;
      return false;
    }
    response.OnResponse(successCallback, errorCallback);
    return true;
  }

  // The header fragment may carry a session's credentials: it stays out of the log.
  std::string Masked(std::string value) const {
    if (headerText.empty()) return value;
    for (size_t at = value.find(headerText); at != std::string::npos; at = value.find(headerText, at + 8))
      value.replace(at, headerText.size(), "(header)");
    return value;
  }

  static std::string Number(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
  }

  std::string headerText;
};
