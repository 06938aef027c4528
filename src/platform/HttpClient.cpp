/*
 * Keeps the outcome of one HTTP request and checks addresses; the first Finish settles a transfer
 * and later ones change nothing.
 */
#include "platform/HttpClient.h"

#include <algorithm>
#include <cctype>

namespace platform {

std::string HttpTransfer::Error() const {
  if (!transportError.empty()) return transportError;
  if (status >= 400) return statusLine.empty() ? std::to_string(status) : statusLine;
  return {};
}

float HttpTransfer::Progress() const {
  if (done) return Error().empty() ? 1.0f : 0.0f;
  // An unknown or zero length reads as 0 until the transfer is done; 50 of 200 bytes reads as
  // 0.25.
  if (expected <= 0) return 0.0f;
  return std::min(1.0f, static_cast<float>(static_cast<double>(body.size()) / static_cast<double>(expected)));
}

void HttpTransfer::Cancel() {
  if (done) return;
  if (client) client->Cancel(*this);
  // Covers a transfer without a client, or one its client left unfinished.
  if (!done) Finish("Request was cancelled");
}

void HttpTransfer::Finish(std::string error) {
  if (done) return;
  transportError = std::move(error);
  done = true;
}

bool IsWebAddress(const std::string& url) {
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  size_t hostStart = 0;
  if (lower.rfind("http://", 0) == 0) hostStart = 7;
  else if (lower.rfind("https://", 0) == 0) hostStart = 8;
  else return false;
  return url.size() > hostStart && url[hostStart] != '/' && url[hostStart] != '?' && url[hostStart] != '#';
}

}  // namespace platform
