/*
 * Turns free error text into a fixed code by plain substring search, trying the status numbers
 * before the words.
 */
#include "framework/NetError.h"

#include <algorithm>
#include <cctype>
#include <utility>

std::string NetError::GetErrorCode(const std::string& error) {
  // Digits match anywhere, even inside a longer number: "took 4001 ms" contains "400" and gives
  // ERR_HTTP_400.
  static constexpr std::pair<const char*, const char*> statuses[] = {
      {"400", ERR_HTTP_400}, {"401", ERR_HTTP_401}, {"403", ERR_HTTP_403}, {"404", ERR_HTTP_404}, {"408", ERR_HTTP_408},
      {"500", ERR_HTTP_500}, {"501", ERR_HTTP_501}, {"502", ERR_HTTP_502}, {"503", ERR_HTTP_503},
  };
  // The order decides: the specific phrases must precede "connect", or "couldn't connect to host"
  // would give ERR_CONNECTION_ERROR instead of ERR_CONNECTION_TIMEDOUT. Entries must be lower
  // case, because they are compared with a lower-cased copy.
  static constexpr std::pair<const char*, const char*> words[] = {
      {"couldn't connect to host", ERR_CONNECTION_TIMEDOUT},
      {"host timed out", ERR_SERVER_TIMEDOUT},
      {"client timed out", ERR_CLIENT_TIMEDOUT},
      {"could not resolve host", ERR_NET_DISCONNECTED},
      {"json", ERR_JSON_PARSINGERROR},
      {"server", ERR_SERVER_ERROR},
      {"data", ERR_DATA_ERROR},
      {"connect", ERR_CONNECTION_ERROR},
      {"socket", ERR_SOCKET_ERROR},
      {"version", ERR_VERSION_MISMATCH},
      {"login", ERR_LOGIN_INVALID},
      {"purchase", ERR_VALID_PURCHASE},
  };
  for (const auto& [digits, code] : statuses)
    if (error.find(digits) != std::string::npos) return code;
  std::string lower = error;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& [word, code] : words)
    if (lower.find(word) != std::string::npos) return code;
  return ERR_NET_FAILED;
}
