#pragma once
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Text;
struct PointerEventData;
}  // namespace engine

/// A small floating panel for testing: the frame rate, the heap in use and the device's memory,
/// refreshed every `frequency` seconds and coloured by the frame rate (white from 30 frames a
/// second, red above 10, yellow at 10 or less). A tap hides or shows its text; a drag moves it.
class Fps : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(Fps)

  static constexpr const char* TextFormat = "{0} FPS\n{1:N0}k/{2:N0}m";
  /// The text where the system cannot tell the device's memory (a browser that does not say).
  static constexpr const char* UnknownMemoryFormat = "{0} FPS\n{1:N0}k/?m";

  // Scene settings.
  float frequency = 0.5f;
  /// Decimals of the frame rate, 0 ... 10.
  int32_t nbDecimal = 1;
  bool updateColor = true;

  /// Stores what the build is; not shown.
  void SetVersion(const std::string& serviceType, const std::string& version, const std::string& buildCode,
                  int32_t assetVersion);
  /// The tap: hides the text and makes the panel nearly transparent, or brings both back.
  /// A tap that ends a drag does nothing.
  void OnClickButton();
  void OnBeginDrag();
  /// Puts the panel under the pointer.
  void OnDrag(const engine::PointerEventData& data);
  void OnEndDrag();
  /// The desktop's overlay key: a hidden panel comes back with its text, a panel folded by a
  /// tap unfolds, and a panel showing its text is hidden.
  void OnOverlayKey();

  bool IsTextVisible() const { return visible; }
  bool IsDragging() const { return isDrag; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine Refresh();
  void SetTextVisible(bool shown);

  bool visible = true;
  bool isDrag = false;
  engine::Image* image = nullptr;
  engine::Text* text = nullptr;
  float accum = 0;
  int32_t frames = 0;
  engine::Color color = engine::Color::White();
  std::string strFPS;
  std::string fpsFormat;
  engine::Vector3 screenPoint;
  std::string serviceType, version, buildCode;
  int32_t assetVersion = 0;
};
