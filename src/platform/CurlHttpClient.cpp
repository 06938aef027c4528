#include "platform/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "core/Log.h"

namespace platform {
namespace {

// libcurl's process-wide set-up, made once at the first request and undone at exit.
struct Libcurl {
  Libcurl() : ok(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {}
  ~Libcurl() {
    if (ok) curl_global_cleanup();
  }
  bool ok;
};

// The local static is built on the first call only, so a failed set-up is remembered and not tried
// again.
bool StartLibcurl() {
  static Libcurl libcurl;
  return libcurl.ok;
}

std::string Encode(CURL* easy, const std::string& text) {
  char* escaped = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
  std::string out = escaped ? escaped : "";
  curl_free(escaped);
  return out;
}

}  // namespace

struct CurlHttpClient::Active {
  CURL* easy = nullptr;
  std::shared_ptr<HttpTransfer> transfer;
  std::string postBody;
  size_t maxBodyBytes = 0;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Active*>(user);
    const size_t bytes = size * count;
    // Comparing with the room left avoids a sum that could overflow: with a limit of 100 and 90
    // received, 20 bytes exceed the remaining 10 and are refused whole.
    if (bytes > self->maxBodyBytes - self->transfer->BytesReceived()) {
      self->tooLarge = true;
      return 0;  // libcurl stops the transfer with a write error
    }
    self->transfer->Append(data, bytes);
    return bytes;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Active*>(user);
    const size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (line.rfind("HTTP/", 0) == 0) {
      // "HTTP/1.1 404 Not Found": a new status line (after a redirect) starts a new answer.
      const size_t space = line.find(' ');
      std::string rest(space == std::string_view::npos ? std::string_view() : line.substr(space + 1));
      while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.pop_back();
      // atoi stops at the space, so "404 Not Found" gives 404; a line without a space gives status
      // 0.
      self->transfer->SetStatus(std::atoi(rest.c_str()), rest);
      self->transfer->SetExpected(-1);
    } else if (line == "\r\n" || line == "\n") {
      // The blank line ends the headers, so an announced length is known by now; -1 means none was
      // given.
      curl_off_t length = -1;
      if (curl_easy_getinfo(self->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
        self->transfer->SetExpected(length);
    }
    return bytes;
  }

  // The error texts name what failed in the words the game's error table reads, and carry no
  // numbers (ports, times), which that table would take for HTTP statuses; the details go to
  // the log.
  std::string ErrorText(CURLcode code) const {
    if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) return HttpTransfer::MaxSizeError;
    core::LogWarning(std::string("CurlHttpClient.Poll():: ") + (errorBuffer[0] ? errorBuffer : curl_easy_strerror(code)));
    switch (code) {
      case CURLE_COULDNT_RESOLVE_HOST:
      case CURLE_COULDNT_RESOLVE_PROXY: return "Could not resolve host";
      case CURLE_COULDNT_CONNECT: return "Couldn't connect to host";
      // No overall time limit is set: a time-out is the connect time running out.
      case CURLE_OPERATION_TIMEDOUT: {
        curl_off_t resolved = 0;
        curl_easy_getinfo(easy, CURLINFO_NAMELOOKUP_TIME_T, &resolved);
        return resolved > 0 ? HttpTransfer::ConnectTimeoutError : HttpTransfer::ResolveTimeoutError;
      }
      default: return curl_easy_strerror(code);
    }
  }
};

CurlHttpClient::CurlHttpClient() = default;

CurlHttpClient::~CurlHttpClient() {
  while (!active.empty()) {
    // The copy keeps the transfer alive once Remove has dropped the record's own reference.
    std::shared_ptr<HttpTransfer> transfer = active.back()->transfer;
    Remove(active.size() - 1);
    transfer->Detach();
    transfer->Finish("Request was cancelled");
  }
  if (multi) curl_multi_cleanup(static_cast<CURLM*>(multi));
}

bool CurlHttpClient::EnsureStarted() {
  if (multi) return true;
  if (!StartLibcurl()) return false;
  multi = curl_multi_init();
  return multi != nullptr;
}

std::shared_ptr<HttpTransfer> CurlHttpClient::Start(const HttpRequest& request) {
  ++started;
  auto transfer = std::make_shared<HttpTransfer>(this);
  if (!IsWebAddress(request.url)) {
    transfer->Finish("URL using bad/illegal format or missing URL");
    return transfer;
  }
  if (!EnsureStarted()) {
    transfer->Finish("The HTTP library cannot start");
    return transfer;
  }
  auto a = std::make_unique<Active>();
  a->easy = curl_easy_init();
  if (!a->easy) {
    transfer->Finish("The HTTP library cannot make a request");
    return transfer;
  }
  a->transfer = transfer;
  a->maxBodyBytes = request.maxBodyBytes;
  CURL* easy = a->easy;
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, request.connectTimeoutMs));
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, a->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Active::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, a.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Active::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, a.get());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, a.get());
  if (!request.form.empty()) {
    for (const auto& [name, value] : request.form) {
      if (!a->postBody.empty()) a->postBody += '&';
      a->postBody += Encode(easy, name) + "=" + Encode(easy, value);
    }
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(a->postBody.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, a->postBody.c_str());
  }
  if (curl_multi_add_handle(static_cast<CURLM*>(multi), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    transfer->Finish("The HTTP library cannot start the request");
    return transfer;
  }
  active.push_back(std::move(a));
  return transfer;
}

void CurlHttpClient::Poll() {
  if (active.empty()) return;
  CURLM* m = static_cast<CURLM*>(multi);
  int running = 0;
  curl_multi_perform(m, &running);
  // Messages do not outlive the removal of their handle: collect them first.
  struct Finished {
    CURL* easy;
    CURLcode result;
  };
  Finished finished[16];
  size_t count = 0;
  int left = 0;
  // Works in batches of 16: with 20 requests done, the first pass handles 16, the full batch asks
  // for another, and the second pass finds 4 and ends the loop.
  do {
    count = 0;
    while (count < std::size(finished)) {
      CURLMsg* message = curl_multi_info_read(m, &left);
      if (!message) break;
      if (message->msg == CURLMSG_DONE) finished[count++] = {message->easy_handle, message->data.result};
    }
    for (size_t f = 0; f < count; ++f)
      for (size_t i = 0; i < active.size(); ++i) {
        if (active[i]->easy != finished[f].easy) continue;
        std::shared_ptr<HttpTransfer> transfer = active[i]->transfer;
        // The text is made before Remove, which destroys the errorBuffer it reads.
        std::string error = finished[f].result == CURLE_OK ? std::string() : active[i]->ErrorText(finished[f].result);
        Remove(i);
        transfer->Finish(std::move(error));
        break;
      }
  } while (count == std::size(finished));
}

void CurlHttpClient::Cancel(HttpTransfer& transfer) {
  for (size_t i = 0; i < active.size(); ++i) {
    if (active[i]->transfer.get() != &transfer) continue;
    // The list may hold the last reference to the caller's transfer, so this copy keeps it valid
    // until Finish returns.
    std::shared_ptr<HttpTransfer> keep = active[i]->transfer;
    Remove(i);
    keep->Finish("Request was cancelled");
    return;
  }
}

// The handle leaves the multi handle first, is freed next, and the record with the buffers it
// points to goes last. The transfer is not finished here; that is the caller's part.
void CurlHttpClient::Remove(size_t index) {
  CURL* easy = active[index]->easy;
  curl_multi_remove_handle(static_cast<CURLM*>(multi), easy);
  curl_easy_cleanup(easy);
  active.erase(active.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace platform
