/*
 * Moves text between the preference store and the Save and Load templates, which deal with the
 * record types. Save goes through Writer and SaveText; Load starts with StoredText and turns to
 * Discard when the text cannot be read. The store is looked up anew on each call, not kept.
 */
#include "data/PrefsSerializer.h"

#include "core/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Services.h"

LocalDataWriter& PrefsSerializer::Writer() {
  static LocalDataWriter writer;
  return writer;
}

bool PrefsSerializer::SaveText(const std::string& key, const std::string& text) {
  platform::PrefsStore* prefs = platform::GetServices().prefs;
  if (!prefs) {
    core::LogError("PrefsSerializer::Save():: No preference store for key: " + key);
    return false;
  }
  if (text.empty()) {
    core::LogError("PrefsSerializer::Save():: Unable to serialize data for key: " + key);
    return false;
  }
  prefs->SetString(key, text);
  return true;
}

std::optional<std::string> PrefsSerializer::StoredText(const std::string& key) {
  platform::PrefsStore* prefs = platform::GetServices().prefs;
  if (!prefs || !prefs->HasKey(key)) return std::nullopt;
  return prefs->GetString(key);
}

void PrefsSerializer::Discard(const std::string& key, const std::string& text) {
  // Load comes here only after StoredText found a value, so a store was wired at that point.
  platform::PrefsStore* prefs = platform::GetServices().prefs;
  // Kept before it is deleted, so the player's progress is never destroyed beyond recovery.
  prefs->KeepAside(key, text);
  core::LogWarning("PrefsSerializer::Load():: Unable to deserialize data for key, deleting: " + key);
  prefs->DeleteKey(key);
}
