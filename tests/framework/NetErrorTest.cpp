#include <gtest/gtest.h>

#include "framework/NetError.h"
#include "framework/NetUtil.h"
#include "platform/HttpClient.h"

namespace {

TEST(NetError, TheFirstRuleTheTextMeetsDecides) {
  const struct {
    const char* error;
    const char* code;
  } cases[] = {
      {"400 Bad Request", NetError::ERR_HTTP_400},
      {"HTTP/1.1 401 Unauthorized", NetError::ERR_HTTP_401},
      {"403 Forbidden", NetError::ERR_HTTP_403},
      {"404 Not Found", NetError::ERR_HTTP_404},
      {"408 Request Timeout", NetError::ERR_HTTP_408},
      {"500 Internal Server Error", NetError::ERR_HTTP_500},  // the number before the word "server"
      {"501 Not Implemented", NetError::ERR_HTTP_501},
      {"502 Bad Gateway", NetError::ERR_HTTP_502},
      {"503 Service Unavailable", NetError::ERR_HTTP_503},
      {"Couldn't connect to host", NetError::ERR_CONNECTION_TIMEDOUT},  // lower-cased first
      {platform::HttpTransfer::ConnectTimeoutError, NetError::ERR_CONNECTION_TIMEDOUT},
      {platform::HttpTransfer::ResolveTimeoutError, NetError::ERR_SERVER_TIMEDOUT},
      {"Resolving host timed out", NetError::ERR_SERVER_TIMEDOUT},
      {"Requesting client timed out", NetError::ERR_CLIENT_TIMEDOUT},
      {"Could not resolve host", NetError::ERR_NET_DISCONNECTED},
      {"[json.exception.parse_error.101] parse error", NetError::ERR_JSON_PARSINGERROR},
      {"Server returned nothing", NetError::ERR_SERVER_ERROR},
      {"Package data damaged: Not a zip archive", NetError::ERR_DATA_ERROR},
      {"Connection timed out", NetError::ERR_CONNECTION_ERROR},
      {"Socket closed", NetError::ERR_SOCKET_ERROR},
      {"Version too old", NetError::ERR_VERSION_MISMATCH},
      {"Login expired", NetError::ERR_LOGIN_INVALID},
      {"Purchase refused", NetError::ERR_VALID_PURCHASE},
      {"Maximum file size exceeded", NetError::ERR_NET_FAILED},
      {"", NetError::ERR_NET_FAILED},
  };
  for (const auto& c : cases) EXPECT_EQ(NetError::GetErrorCode(c.error), c.code) << c.error;
}

TEST(NetUtil, BytesAndBits) {
  // The highest bit comes first: 0xA is 1010 and 0x5 is 0101.
  EXPECT_EQ(NetUtil::ConvertToBinaryString(uint8_t{0xA5}), "10100101");
  // Bytes keep their order and each fills eight digits, so 0x01 gives 00000001 and 0x80 gives
  // 10000000.
  EXPECT_EQ(NetUtil::ConvertToBinaryString(std::vector<uint8_t>{0x01, 0x80}), "0000000110000000");
  std::vector<uint8_t> bytes{1, 2, 3};
  EXPECT_EQ(NetUtil::ConvertToBigEndian(bytes), (std::vector<uint8_t>{3, 2, 1}));  // this machine is little-endian
  std::vector<bool> bits{true, false, false, true, true};
  // Works in place: 10011 becomes 11001.
  NetUtil::Reverse(bits);
  EXPECT_EQ(bits, (std::vector<bool>{true, true, false, false, true}));
  // "한" as UTF-8 bytes carried one per 16-bit unit; a stray byte becomes U+FFFD.
  EXPECT_EQ(NetUtil::DecodingFromUtf8(u"\u00ED\u0095\u009C!"), "\xED\x95\x9C!");
  // The byte FF cannot occur in UTF-8, so it is replaced by EF BF BD. The expected literal is
  // split before b because b is a hex digit and would otherwise be read as part of the escape.
  EXPECT_EQ(NetUtil::DecodingFromUtf8(u"a\u00FFb"), "a\xEF\xBF\xBD" "b");
}

}  // namespace
