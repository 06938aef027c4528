#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/Config.h"
#include "framework/ManagerSingleton.h"
#include "framework/Param.h"
#include "framework/WWWAgent.h"

/// Whether the head request waits to be started.
enum class NETState { None = 0, Request = 1 };

/// The queue of requests to the game server: the head request is the one in progress; an
/// error holds the queue until the owner answers retry or close. Requests go to
/// API_URL + "/" + the protocol.
class NetManager : public ManagerSingleton<NetManager> {
 public:
  ENGINE_NAMED_COMPONENT(NetManager)

  void Init() override;
  void Update() override;

  /// Queues a request; the first one queued sets the state to Request.
  void AddRequestList(const std::string& protocol, nlohmann::json param, bool hasHeader,
                      IWebResponse::SuccessCallback successCallback, Param::ResponseCallback responseCallback);
  /// Sends one request with up to `retryCount` attempts; its answer comes back through
  /// OnResponseSuccess or OnResponseError.
  template <class T>
  void Request(const Param& p, int retryCount);

  std::string GetURL(const std::string& protocol) const;
  /// Counts consecutive requests of the same protocol in RetryCount.
  void RequestRetryCount(const std::string& protocol);
  void OnResponseSuccess(IWebResponse& response);
  void OnResponseError(const std::string& error);
  /// The answers of an error popup.
  void OnClickRetryButton();
  void OnClickCloseButton();
  void ShowLoading();
  void HideLoading();
  /// Keeps only the head request.
  void ClearRequest();
  void OnQuitApplication();
  /// The game has no login request.
  void LoginREQ(const IWebResponse::SuccessCallback& successCallback) { (void)successCallback; }

  int RetryCount() const { return retryCount; }
  void SetRetryCount(int value) { retryCount = value; }
  const std::string& ApiProtocol() const { return apiProtocol; }
  int CurrentRetryCount() const { return currentRetryCount; }
  int MaxRetryCount() const { return maxRetryCount; }
  bool IsSuccess() const { return isSuccess; }
  const std::string& ErrorCode() const { return errorCode; }
  bool IsShowErrorPopup() const { return isShowErrorPopup; }
  void SetIsShowErrorPopup(bool value) { isShowErrorPopup = value; }
  NETState State() const { return netState; }
  const std::vector<Param>& RequestList() const { return requestList; }

  /// A JSON fragment merged into every request body; the game sets none.
  std::string header;

 private:
  void NetRequest();

  int retryCount = 0;
  std::string apiProtocol;
  int currentRetryCount = 0;
  int maxRetryCount = 3;
  bool isSuccess = false;
  std::string errorCode;
  bool isShowErrorPopup = false;
  std::vector<Param> requestList;
  NETState netState = NETState::None;
};

template <class T>
void NetManager::Request(const Param& p, int retryCount) {
  RequestRetryCount(p.protocol);
  auto agent = std::make_shared<WWWAgent<T>>(
      retryCount, [this](IWebResponse& response) { OnResponseSuccess(response); },
      [this](const std::string& error) { OnResponseError(error); });
  StartRoutine(agent->Request(GetURL(p.protocol), header, p.param), "Request");
}
