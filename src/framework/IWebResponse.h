#pragma once
#include <functional>
#include <string>

/// What every answer of the game server offers once decoded from its JSON text. A response
/// type also gives a reader for itself, found by argument-dependent lookup:
///   bool FromJson(const nlohmann::json& json, T& response, std::string& error);
/// false, with the failure's description, when the JSON is not an answer of its kind.
class IWebResponse {
 public:
  using SuccessCallback = std::function<void(IWebResponse& response)>;
  using ErrorCallback = std::function<void(const std::string& error)>;

  virtual ~IWebResponse() = default;
  /// The server's error code.
  virtual int EC() const = 0;
  virtual void SetEC(int value) = 0;
  /// Reports the response: itself to `successCallback`, or an error message to `errorCallback`.
  virtual void OnResponse(const SuccessCallback& successCallback, const ErrorCallback& errorCallback) = 0;
};
