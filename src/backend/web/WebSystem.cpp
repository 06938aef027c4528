#include "backend/web/WebSystem.h"

#include "backend/web/WebImports.h"

namespace backend {

double WebSystem::UtcNowSeconds() const { return orvalith_now_ms() / 1000.0; }

void WebSystem::OpenUrl(const std::string& url) { orvalith_open_url(url.data(), url.size()); }

bool WebSystem::SetClipboardText(const std::string& text) {
  return orvalith_clipboard_write(text.data(), text.size()) != 0;
}

std::optional<std::string> WebSystem::GetClipboardText() const {
  if (answered) {
    answered = false;
    return std::move(answer);
  }
  if (!waiting) {
    waiting = true;
    orvalith_clipboard_read();
  }
  return std::nullopt;
}

void WebSystem::Answer(std::optional<std::string> text) {
  answer = std::move(text);
  answered = true;
  waiting = false;
}

void WebSystem::SetBusyIndicator(bool shown) { orvalith_set_busy(shown ? 1 : 0); }

}  // namespace backend
