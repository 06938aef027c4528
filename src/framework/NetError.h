#pragma once
#include <string>

/// The error codes of server requests and package downloads, and the table that turns an
/// error text (a transport error or an HTTP status line) into one.
class NetError {
 public:
  static constexpr const char* ERR_HTTP_400 = "ERR_HTTP_BADFILEREQUEST";
  static constexpr const char* ERR_HTTP_401 = "ERR_HTTP_UNAUTHORIZED";
  static constexpr const char* ERR_HTTP_403 = "ERR_HTTP_FORBIDDEN_ACCESSDENIED";
  static constexpr const char* ERR_HTTP_404 = "ERR_HTTP_FILENOTFOUND";
  static constexpr const char* ERR_HTTP_408 = "ERR_HTTP_REQUESTTIMEOUT";
  static constexpr const char* ERR_HTTP_500 = "ERR_HTTP_INTERNALERROR";
  static constexpr const char* ERR_HTTP_501 = "ERR_HTTP_NOTIMPLEMENTED";
  static constexpr const char* ERR_HTTP_502 = "ERR_HTTP_SERVERCONGESTION";
  static constexpr const char* ERR_HTTP_503 = "ERR_HTTP_SERVERBUSY";
  static constexpr const char* ERR_CONNECTION_TIMEDOUT = "ERR_CONNECTION_TIMEDOUT";
  static constexpr const char* ERR_SERVER_TIMEDOUT = "ERR_SERVER_TIMEDOUT";
  static constexpr const char* ERR_CLIENT_TIMEDOUT = "ERR_CLIENT_TIMEDOUT";
  static constexpr const char* ERR_NET_DISCONNECTED = "ERR_NET_DISCONNECTED";
  static constexpr const char* ERR_JSON_PARSINGERROR = "ERR_JSON_PARSINGERROR";
  static constexpr const char* ERR_SERVER_ERROR = "ERR_SERVER_ERROR";
  static constexpr const char* ERR_DATA_ERROR = "ERR_DATA_ERROR";
  static constexpr const char* ERR_CONNECTION_ERROR = "ERR_CONNECTION_ERROR";
  static constexpr const char* ERR_SOCKET_ERROR = "ERR_SOCKET_ERROR";
  static constexpr const char* ERR_VERSION_MISMATCH = "ERR_VERSION_MISMATCH";
  static constexpr const char* ERR_LOGIN_INVALID = "ERR_LOGIN_INVALID";
  static constexpr const char* ERR_VALID_PURCHASE = "ERR_VALID_PURCHASE";
  static constexpr const char* ERR_NET_FAILED = "ERR_NET_FAILED";
  /// Never returned by GetErrorCode.
  static constexpr const char* ERR_PARSING_ERROR = "ERR_PARSING_ERROR";

  /// The code of the first rule the text meets: status numbers anywhere in the text as it
  /// is, then words in the text turned to lower case; ERR_NET_FAILED when none does.
  static std::string GetErrorCode(const std::string& error);
};
