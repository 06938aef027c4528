#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/IWebResponse.h"

/// What the owner of a request is told about it.
enum class ResponseType { Error = 0, Retry = 1, Close = 2 };

/// One queued server request.
struct Param {
  using ResponseCallback = std::function<void(ResponseType type)>;

  Param(std::string protocol, IWebResponse::SuccessCallback successCallback, ResponseCallback responseCallback)
      : protocol(std::move(protocol)), successCallback(std::move(successCallback)), responseCallback(std::move(responseCallback)) {}
  Param(std::string protocol, bool hasHeader, nlohmann::json param, IWebResponse::SuccessCallback successCallback,
        ResponseCallback responseCallback)
      : protocol(std::move(protocol)), hasHeader(hasHeader), param(std::move(param)),
        successCallback(std::move(successCallback)), responseCallback(std::move(responseCallback)) {}

  /// The server script, one of Protocol.
  std::string protocol;
  /// Whether the request wants the manager's header (not consulted when sending).
  bool hasHeader = false;
  /// The request body, written out as JSON.
  nlohmann::json param = nlohmann::json::object();
  IWebResponse::SuccessCallback successCallback;
  ResponseCallback responseCallback;
};
