/*
 * Keeps open popups on a stack and shows only the top one, with the backdrop tint and `isCancel`
 * following it. Lookups go through EnsureTable, which binds the scene's popups once they exist.
 * Show hides the old top and pushes the new one; Hide reverses this from the flags each popup
 * kept.
 */
#include "framework/PopupManager.h"

#include <algorithm>
#include <string>

#include "battle/Shake.h"
#include "engine/Image.h"

void PopupManager::Init() {
  core::Log("PopupManager.Init():: Initialize PopupManager...");
  ManagerSingleton::Init();
  popupList.fill(nullptr);
  popupStack.clear();
  popupStack.reserve(8);
  isTableBuilt = false;
  EnsureTable();
}

bool PopupManager::EnsureTable() {
  if (isTableBuilt) return true;
  engine::Scene* scene = GetObject() ? GetObject()->GetScene() : nullptr;
  if (!scene) return false;
  engine::SceneObject* canvas = scene->Find("Canvas2d");
  goPopup = canvas ? canvas->Find("4_Popup") : nullptr;
  engine::SceneObject* popups = goPopup ? goPopup->Find("Popups") : nullptr;
  // Returns with `isTableBuilt` still false, so the next lookup tries again once the scene has the
  // popups.
  if (!popups) return false;
  backdrop = goPopup->GetComponent<engine::Image>();
  for (int i = 0; i < PopupTypeCount; ++i) {
    const char* name = PopupTypeName(static_cast<PopupType>(i));
    engine::SceneObject* child = popups->Find(name);
    popupList[i] = child ? child->GetComponent<Popup>() : nullptr;
    if (!popupList[i] && !isMissingReported) core::LogError(std::string("PopupManager.Init():: No popup ") + name);
  }
  // Init does not reset this flag, so rebuilding the table does not log the same missing popups
  // again.
  isMissingReported = true;
  for (Popup* popup : popupList)
    if (popup) popup->SetActive(false);
  isTableBuilt = true;
  return true;
}

void PopupManager::Show(PopupType type, bool isAlpha, bool cancel, const Popup::Actions& callbacks) {
  Popup* popup = GetPopup(type);
  if (!popup) return;
  if (popupStack.empty()) {
    SetActive(true);
  } else {
    Popup* top = popupStack.back();
    top->Hide();
    // Clears the tint of the popup being covered, so a new popup opened without alpha does not
    // inherit it.
    if (top->IsAlpha()) Reset();
  }
  if (isAlpha) SetAlpha();
  isCancel = cancel;
  popup->Show(isAlpha, cancel, callbacks);
  // Runs after Show so the refresh already sees the new flags and answers. The popup is pushed
  // only afterwards, so Top() still returns the previous one during this call.
  popup->Set();
  popupStack.push_back(popup);
}

void PopupManager::Hide() {
  if (popupStack.empty()) return;
  Popup* closed = popupStack.back();
  popupStack.pop_back();
  closed->Hide();
  if (closed->IsAlpha()) Reset();
  if (popupStack.empty()) {
    SetActive(false);
    return;
  }
  Popup* top = popupStack.back();
  // The covered popup's tint was removed when another opened over it. If A opened dark and B
  // without alpha, closing B makes the backdrop dark again here.
  if (top->IsAlpha()) SetAlpha();
  isCancel = top->IsCancel();
  top->Show();
  top->Set();
}

void PopupManager::Cancel() {
  // `isCancel` keeps its last value after the stack empties, so the stack is checked too.
  if (!popupStack.empty() && isCancel) Hide();
}

bool PopupManager::IsShowPopup(PopupType type) {
  Popup* popup = GetPopup(type);
  return popup && popup->IsShow();
}

bool PopupManager::IsOpen(PopupType type) {
  Popup* popup = GetPopup(type);
  return popup && std::find(popupStack.begin(), popupStack.end(), popup) != popupStack.end();
}

Popup* PopupManager::GetPopup(PopupType type) {
  const int i = static_cast<int>(type);
  if (i < 0 || i >= PopupTypeCount || !EnsureTable()) return nullptr;
  return popupList[i];
}

void PopupManager::Shake() {
  if (goPopup)
    if (auto* shake = goPopup->GetComponent<::Shake>()) shake->Shaking();
}

void PopupManager::SetActive(bool visible) {
  if (EnsureTable() && goPopup) goPopup->SetActive(visible);
}

void PopupManager::SetAlpha() {
  // An alpha of 150/255 is about 0.59, so the scene still shows through.
  if (backdrop) backdrop->color = {0, 0, 0, 150.0f / 255.0f};
}

void PopupManager::Reset() {
  if (backdrop) backdrop->color = {1, 1, 1, 1};
}
