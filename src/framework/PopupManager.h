#pragma once
#include <array>
#include <vector>

#include "framework/ManagerSingleton.h"
#include "framework/Popup.h"
#include "framework/PopupType.h"

namespace engine {
class Image;
}

/// Owns the fifteen popups, addressed by PopupType, and keeps the open ones on a stack whose
/// top alone is visible. The popup container "Canvas2d/4_Popup" carries the backdrop image
/// behind the popups and a Shake; its child "Popups" holds one child per type.
class PopupManager : public ManagerSingleton<PopupManager> {
 public:
  ENGINE_NAMED_COMPONENT(PopupManager)

  void Init() override;

  void Show(PopupType type, const Popup::Actions& callbacks = {}) { Show(type, false, true, callbacks); }
  void Show(PopupType type, bool isAlpha, const Popup::Actions& callbacks) { Show(type, isAlpha, true, callbacks); }
  /// Opens popup `type` on top; the one under it is hidden until this one closes. The popup
  /// keeps copies of `callbacks`.
  void Show(PopupType type, bool isAlpha, bool isCancel, const Popup::Actions& callbacks);
  /// Closes the top popup and brings back the one under it, refreshed.
  void Hide();
  /// The back key: Hide() when the top popup was opened as cancellable.
  void Cancel();
  /// True while at least one popup is open.
  bool IsShowPopup() const { return !popupStack.empty(); }
  /// Whether popup `type` is visible now.
  bool IsShowPopup(PopupType type);
  /// Whether popup `type` is on the stack, on top or waiting under another.
  bool IsOpen(PopupType type);
  /// The popup of `type`, for the opener to fill; nullptr when the scene lacks it.
  Popup* GetPopup(PopupType type);
  template <class T>
  T* GetPopup(PopupType type) { return engine::ComponentTypes::Cast<T>(GetPopup(type)); }

  /// Wobbles the popup container.
  void Shake();
  /// Shows or hides the popup container.
  void SetActive(bool visible);
  /// Tints the backdrop translucent black.
  void SetAlpha();
  /// Gives the backdrop its own colours back.
  void Reset();

  bool IsCancel() const { return isCancel; }
  size_t StackSize() const { return popupStack.size(); }
  Popup* Top() const { return popupStack.empty() ? nullptr : popupStack.back(); }
  engine::SceneObject* Container() const { return goPopup; }

 private:
  // The popups come from scene files loaded after the managers, so the table is filled on
  // first use once they are there.
  bool EnsureTable();

  std::array<Popup*, PopupTypeCount> popupList{};
  std::vector<Popup*> popupStack;
  engine::SceneObject* goPopup = nullptr;
  engine::Image* backdrop = nullptr;
  bool isCancel = false;
  bool isTableBuilt = false;
  bool isMissingReported = false;
};
