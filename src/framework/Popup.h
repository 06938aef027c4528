#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"

/// Base of every popup: the answers its opener passed, and the two flags it was opened with
/// (dark backdrop, closable by the back key). PopupManager opens and closes popups; Set()
/// refreshes one each time it comes to the top.
class Popup : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(Popup)

  using Action = std::function<void()>;
  using Actions = std::vector<Action>;

  /// Refreshes the popup's contents from the current state; runs each time it comes up.
  virtual void Set() {}
  /// Shows or hides the popup's own object.
  virtual void SetActive(bool visible);
  /// Drops the answers held so far and keeps copies of the new ones, in the storage it has, so
  /// an opener that keeps its list of answers opens the popup without allocating.
  virtual void SetActions(const Actions& actions);
  virtual bool IsShow() const;
  virtual void Show();
  virtual void Show(bool isAlpha, bool isCancel, const Actions& actions);
  virtual void Hide();
  /// The close button: plays the button sound and closes the top popup.
  virtual void OnClickCloseButton();

  bool IsAlpha() const { return isAlpha; }
  bool IsCancel() const { return isCancel; }
  const Actions& Callbacks() const { return callbacks; }

 protected:
  /// Runs answer `index` when the opener passed one; false when there is none.
  bool RunCallback(size_t index);
  /// What an answer button does: plays the button sound, then runs answer `index`, or closes
  /// the popup when the opener passed none (false then).
  bool Answer(size_t index);

  Actions callbacks;

 private:
  bool isAlpha = false;
  bool isCancel = false;
};
