#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

/// The system languages the game tells apart; every other language is Other.
enum class SystemLanguage { English, Korean, Other };

/// What the game asks of the operating system. Tests replace it with a fake whose clock and
/// language they set. Every call is pure: a service that wraps another (one that changes a
/// single answer) cannot compile until it says what it does with a call added later.
class SystemService {
 public:
  virtual ~SystemService() = default;
  /// Current UTC time as seconds since 1970-01-01 00:00:00, with fractions.
  virtual double UtcNowSeconds() const = 0;
  virtual SystemLanguage Language() const = 0;
  /// The device's memory in megabytes; 0 when the platform cannot tell.
  virtual int SystemMemorySize() const = 0;
  /// Screen sleep time-out in seconds; -1 never sleeps.
  virtual void SetSleepTimeout(int seconds) = 0;
  virtual void SetResolution(int width, int height, bool fullScreen) = 0;
  virtual void Quit() = 0;
  /// Opens a link in the browser or the store. Only the game's own fixed links reach it.
  virtual void OpenUrl(const std::string& url) = 0;
  /// Puts a text on the system's clipboard; false where there is none to use.
  virtual bool SetClipboardText(const std::string& text) = 0;
  /// The clipboard's text; nothing when it holds none or there is no clipboard.
  virtual std::optional<std::string> GetClipboardText() const = 0;
  /// Shows or hides the platform's busy indicator (while a server request is answered).
  virtual void SetBusyIndicator(bool shown) = 0;
  /// The two-letter country of the device's region ("KR", "US"); "" when the platform cannot tell.
  virtual std::string GetCountryCode() const = 0;
};

}  // namespace platform
