/*
 * Gives popups their shared behaviour: visibility, the flags they were opened with and the answers
 * of their opener. Closing goes through PopupManager rather than Hide, so that its stack stays in
 * step with what is visible.
 */
#include "framework/Popup.h"

#include "framework/PopupManager.h"
#include "framework/SoundManager.h"

void Popup::SetActive(bool visible) { GetObject()->SetActive(visible); }

void Popup::SetActions(const Actions& actions) {
  callbacks.clear();
  callbacks = actions;
}

bool Popup::IsShow() const { return GetObject()->ActiveSelf(); }

void Popup::Show() { SetActive(true); }

void Popup::Show(bool alpha, bool cancel, const Actions& actions) {
  isAlpha = alpha;
  isCancel = cancel;
  SetActive(true);
  SetActions(actions);
}

void Popup::Hide() { SetActive(false); }

void Popup::OnClickCloseButton() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayLocal("Button", false);
  if (PopupManager* popups = PopupManager::Instance()) popups->Hide();
}

bool Popup::Answer(size_t index) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayLocal("Button", false);
  // An answer that runs replaces the default closing, so the callback itself must close the popup
  // if it should go away.
  if (RunCallback(index)) return true;
  if (PopupManager* popups = PopupManager::Instance()) popups->Hide();
  return false;
}

bool Popup::RunCallback(size_t index) {
  // An empty entry counts as no answer; calling an empty std::function would throw.
  if (index >= callbacks.size() || !callbacks[index]) return false;
  // A copy: the answer may reopen this popup, which replaces the list it came from.
  Action action = callbacks[index];
  action();
  return true;
}
