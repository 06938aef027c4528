/*
 * Keeps server requests in a queue whose front entry is the current one. Adding to an empty queue
 * raises the Request state, which Update picks up and clears on the next frame. A success removes
 * the front and raises the state again for the next entry, while an error leaves the front in
 * place until the retry or close handler decides its fate.
 */
#include "framework/NetManager.h"

#include "framework/Protocol.h"
#include "platform/Services.h"
#include "platform/SystemService.h"

namespace {

// Looks at the front entry only; a login waiting further back does not count.
bool IsLogin(const std::vector<Param>& list) { return !list.empty() && list.front().protocol == Protocol::login; }

}  // namespace

void NetManager::Init() {
  ManagerSingleton::Init();
  retryCount = 0;
  isSuccess = false;
  currentRetryCount = 0;
  maxRetryCount = 3;
  apiProtocol.clear();
  requestList.clear();
}

void NetManager::Update() {
  if (netState == NETState::Request) NetRequest();
}

void NetManager::NetRequest() {
  // Cleared first, so one raised Request is handled once and not again every frame.
  netState = NETState::None;
  if (IsLogin(requestList)) ShowLoading();
}

void NetManager::AddRequestList(const std::string& protocol, nlohmann::json param, bool hasHeader,
                                IWebResponse::SuccessCallback successCallback, Param::ResponseCallback responseCallback) {
  requestList.emplace_back(protocol, hasHeader, std::move(param), std::move(successCallback), std::move(responseCallback));
  // Only the first entry raises the state. With two added in a row, the second waits until
  // OnResponseSuccess erases the first.
  if (requestList.size() == 1) netState = NETState::Request;
}

std::string NetManager::GetURL(const std::string& protocol) const { return Config::API_URL() + Config::API_PATH + protocol; }

void NetManager::RequestRetryCount(const std::string& protocol) {
  // Counts repeats of the same protocol in a row: after Init, "spin", "spin", "login" give 0, 1,
  // 0.
  if (protocol == apiProtocol) {
    ++retryCount;
  } else {
    retryCount = 0;
    apiProtocol = protocol;
  }
}

void NetManager::OnResponseSuccess(IWebResponse& response) {
  core::Log("NetManager.OnResponseSuccess()::...");
  HideLoading();
  // The callback runs before the entry is erased, because the entry owns it.
  if (!requestList.empty() && requestList.front().successCallback) requestList.front().successCallback(response);
  if (requestList.size() > 1) {
    requestList.erase(requestList.begin());
    netState = NETState::Request;
  } else {
    requestList.clear();
    netState = NETState::None;
  }
}

void NetManager::OnResponseError(const std::string& error) {
  (void)error;  // the agent has logged it
  core::Log("NetManager.OnResponseError()::...");
  // The entry stays queued after an error, so OnClickRetryButton can raise it again and
  // OnClickCloseButton can still reach its callback.
  if (!requestList.empty() && requestList.front().responseCallback) requestList.front().responseCallback(ResponseType::Error);
}

void NetManager::OnClickRetryButton() {
  core::Log("NetManager.OnClickRetryButton():: ...");
  isShowErrorPopup = false;
  ShowLoading();
  netState = NETState::Request;
  // Only a login is told of the retry; for other requests the state change above is all that
  // happens.
  if (IsLogin(requestList) && requestList.front().responseCallback) requestList.front().responseCallback(ResponseType::Retry);
}

void NetManager::OnClickCloseButton() {
  core::Log("NetManager.OnClickCloseButton():: ...");
  isShowErrorPopup = false;
  retryCount = 0;
  if (requestList.empty()) return;
  // Closing the error on a login quits the application, and its callback is not called; other
  // requests get Close.
  if (IsLogin(requestList)) OnQuitApplication();
  else if (requestList.front().responseCallback) requestList.front().responseCallback(ResponseType::Close);
  netState = NETState::None;
  // Drops the whole queue, including requests still waiting behind the front, whose callbacks are
  // not called.
  requestList.clear();
}

void NetManager::ShowLoading() {
  isShowErrorPopup = false;
  if (platform::SystemService* system = platform::GetServices().system) system->SetBusyIndicator(true);
}

void NetManager::HideLoading() {
  if (platform::SystemService* system = platform::GetServices().system) system->SetBusyIndicator(false);
}

void NetManager::ClearRequest() {
  // Keeps the current request and drops those behind it. The size check also matters for an empty
  // queue, where begin() + 1 would be invalid.
  if (requestList.size() > 1) requestList.erase(requestList.begin() + 1, requestList.end());
}

void NetManager::OnQuitApplication() {
  core::Log("NetManager.OnQuitApplication():: Quit Application" + std::string(34, '.'));
  // Does nothing beyond the log line when the platform offers no system service.
  if (platform::SystemService* system = platform::GetServices().system) system->Quit();
}
