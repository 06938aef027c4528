#include "front/UIOptions.h"

#include <string>

#include "core/Format.h"
#include "core/Log.h"
#include "data/DataManager.h"
#include "data/Strings.h"
#include "engine/Text.h"
#include "framework/ApplicationManager.h"
#include "framework/PopupManager.h"
#include "framework/Widgets.h"
#include "front/UINotice.h"
#include "platform/PrefsStore.h"
#include "platform/Services.h"
#include "platform/SystemService.h"

namespace {

// Null when there is no DataManager or it holds no player record, so callers test the result
// before using it.
MyInfo* Player() {
  DataManager* data = DataManager::Instance();
  return data ? data->myInfo.get() : nullptr;
}

const std::string& RefusalText(SaveTransfer::Refusal refusal) {
  const Strings& s = Strings::Get();
  switch (refusal) {
    case SaveTransfer::Refusal::NotSaveText: return s.ImportNotSave;
    case SaveTransfer::Refusal::CutShort: return s.ImportCutShort;
    case SaveTransfer::Refusal::Changed: return s.ImportChanged;
    case SaveTransfer::Refusal::TooLong: return s.ImportTooLong;
    case SaveTransfer::Refusal::None:
    case SaveTransfer::Refusal::BadRecord: break;
  }
  return s.ImportBadRecord;
}

}  // namespace

void UIOptions::Awake() {
  engine::SceneObject* self = GetObject();
  titleText = FindComponent<engine::Text>(self, "Text_Main");
  bgmOffImage = self->Find("Buttons/Bt_BGM/Off");
  effectOffImage = self->Find("Buttons/Bt_Effect/Off");
  rateAndReview = FindComponent<engine::Text>(self, "Buttons/Bt_RateReview/Text");
  gameQuit = FindComponent<engine::Text>(self, "Buttons/Bt_Exit/Text");
  exportLabel = FindComponent<engine::Text>(self, "Buttons/Bt_Export/Text");
  importLabel = FindComponent<engine::Text>(self, "Buttons/Bt_Import/Text");
}

void UIOptions::Set() {
  if (SoundManager* sound = SoundManager::Instance()) {
    // The image marks the "off" state, so it is shown when the sound is not on. Without a
    // SoundManager both marks keep their last state.
    SetShown(bgmOffImage, !sound->IsBgmSoundOn());
    SetShown(effectOffImage, !sound->IsEffectSoundOn());
  }
  const Strings& s = Strings::Get();
  SetText(titleText, s.Options);
  SetText(rateAndReview, s.RateAndReview);
  SetText(gameQuit, s.GameQuit);
  SetText(exportLabel, s.ExportSave);
  SetText(importLabel, s.ImportSave);
}

void UIOptions::OnClickBgm() {
  PlayButtonSound();
  if (MyInfo* info = Player()) info->SaveBgmSound();
  // The mark is read back from SoundManager after the save, so it shows the state that resulted
  // from the click.
  if (SoundManager* sound = SoundManager::Instance()) SetShown(bgmOffImage, !sound->IsBgmSoundOn());
}

void UIOptions::OnClickEffect() {
  // The click comes before the switch: turning effects on is silent, turning them off is not.
  PlayButtonSound();
  if (MyInfo* info = Player()) info->SaveEffectSound();
  if (SoundManager* sound = SoundManager::Instance()) SetShown(effectOffImage, !sound->IsEffectSoundOn());
}

void UIOptions::OnClickRateButton() {
  PlayButtonSound();
  ApplicationManager::OpenStorePage();
}

void UIOptions::OnClickExitButton() {
  core::Log("UIOptions.OnClickExitButton():: Quit...");
  PlayButtonSound();
  if (PopupManager* popups = PopupManager::Instance()) popups->Hide();
  if (platform::SystemService* system = platform::GetServices().system) system->Quit();
}

void UIOptions::ShowNotice(std::string_view desc, Popup::Actions actions, bool isCancel) {
  PopupManager* popups = PopupManager::Instance();
  if (!popups) return;
  // The actions are moved into the popup here, and the notice is fetched and given its texts only
  // after Show. A single label selects the one-button layout.
  popups->Show(PopupType::Notice, true, isCancel, std::move(actions));
  const Strings& s = Strings::Get();
  if (UINotice* notice = popups->GetPopup<UINotice>(PopupType::Notice)) notice->Set(s.NoticeTitle, desc, s.Ok);
}

void UIOptions::OnClickExportButton() {
  PlayButtonSound();
  platform::PrefsStore* prefs = platform::GetServices().prefs;
  if (!prefs) return;
  // The text carries the game as it stands, gold not yet saved by the battle included.
  if (MyInfo* info = Player()) {
    info->Save();
    info->SaveEx();
  }
  // The records are read back from the store after the saves above. One that the store does not
  // have goes to Export as an empty string.
  const SaveTransfer::Values stored{prefs->GetString(SaveTransfer::MyInfoKey).value_or(""),
                                    prefs->GetString(SaveTransfer::MyInfoExKey).value_or("")};
  const SaveTransfer::Result exported = SaveTransfer::Export(stored);
  const Strings& s = Strings::Get();
  // The detailed error goes to the log; the player sees only the general message.
  if (!exported.Ok()) {
    core::LogError("UIOptions.OnClickExportButton():: " + exported.error);
    ShowNotice(s.ExportFailed);
    return;
  }
  platform::SystemService* system = platform::GetServices().system;
  // The clipboard and the file are tried independently, so the failure of one does not stop the
  // other. Without a system service `copied` is simply false.
  const bool copied = system && system->SetClipboardText(exported.text);
  std::string where;
  const bool written = prefs->WriteBesideStore(ExportFileName, exported.text + "\n", where);
  core::Log("UIOptions.OnClickExportButton():: " + std::string(copied ? "copied to the clipboard" : "no clipboard") +
            (written ? ", written to " : ", not written: ") + where);
  // One line for each attempt: a copy that worked and a file that failed give ExportCopied, a line
  // break, then ExportNotWritten with `where` filled in.
  const std::string desc = (copied ? s.ExportCopied : s.ExportNoClipboard) + "\n" +
                           core::Format(written ? s.ExportWritten : s.ExportNotWritten, where);
  ShowNotice(desc);
}

void UIOptions::OnClickImportButton() {
  PlayButtonSound();
  platform::PrefsStore* prefs = platform::GetServices().prefs;
  PopupManager* popups = PopupManager::Instance();
  if (!prefs || !popups) return;
  const Strings& s = Strings::Get();
  // A game that cannot save would lose the import at once, and might not be the only copy.
  if (prefs->Problem() != platform::SaveProblem::None) {
    ShowNotice(s.ImportNotSaving);
    return;
  }
  platform::SystemService* system = platform::GetServices().system;
  const std::optional<std::string> text = system ? system->GetClipboardText() : std::nullopt;
  // A clipboard holding only spaces, tabs or line breaks counts as empty, just like one that gives
  // no text.
  if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos) {
    ShowNotice(s.ImportEmpty);
    return;
  }
  // Two checks in a row: Import must accept the whole text, and ReadMyInfo must then read a record
  // from its first part. That record also supplies the stage and gold for the question below.
  const SaveTransfer::Result imported = SaveTransfer::Import(*text);
  const std::optional<LocalData> record =
      imported.Ok() ? SaveTransfer::ReadMyInfo(imported.values.myInfo) : std::nullopt;
  if (!record) {
    core::Log("UIOptions.OnClickImportButton():: refused: " + imported.error);
    ShowNotice(RefusalText(imported.refusal));
    return;
  }
  // Kept in a member because the player answers after this method has returned and its locals are
  // gone.
  pendingImport = imported.values;
  // The first action confirms, the second cancels. The cancel action is needed although it only
  // hides the popup: without an answer, button 2 of the notice would open the store page.
  popups->Show(PopupType::Notice, true, true, {[this] { ApplyImport(); }, [] {
                                                 if (PopupManager* p = PopupManager::Instance()) p->Hide();
                                               }});
  if (UINotice* notice = popups->GetPopup<UINotice>(PopupType::Notice))
    notice->Set(s.NoticeTitle, core::Format(s.ImportConfirm, record->Monster, record->Gold), s.ImportSave, s.Cancel);
}

void UIOptions::ApplyImport() {
  PopupManager* popups = PopupManager::Instance();
  platform::PrefsStore* prefs = platform::GetServices().prefs;
  MyInfo* info = Player();
  if (!popups || !prefs || !info) return;
  popups->Hide();
  const Strings& s = Strings::Get();
  // The game replaced stays a generation of its own: the saves after the import (the one of
  // closing too) rotate the previous generation, which then holds the imported game as well.
  std::string kept;
  if (!prefs->KeepCopy(platform::PrefsStore::BeforeImport, kept)) {
    core::LogError("UIOptions.ApplyImport():: not imported: the game it would replace cannot be kept: " + kept);
    ShowNotice(s.ImportNotSaving);
    return;
  }
  core::Log("UIOptions.ApplyImport():: the game replaced is kept in " + kept);
  prefs->SetString(SaveTransfer::MyInfoKey, pendingImport.myInfo);
  prefs->SetString(SaveTransfer::MyInfoExKey, pendingImport.myInfoEx);
  prefs->Flush();
  if (prefs->Problem() != platform::SaveProblem::None) {
    // Not on the disk: the store goes back to the game being played, saved as before.
    core::LogError("UIOptions.ApplyImport():: not imported: " + prefs->ProblemDetail());
    info->Save();
    info->SaveEx();
    ShowNotice(s.ImportNotSaving);
    return;
  }
  // The player's state becomes the imported one, so nothing saves the old game over it. The
  // screens were built from the old one; the game closes and starts again with the new.
  info->Load();
  info->LoadEx();
  core::Log(core::Format("UIOptions.ApplyImport():: imported stage {0}, gold {1:N0}", info->Monster(), info->Gold()));
  ShowNotice(
      s.ImportDone,
      {[] {
        if (PopupManager* p = PopupManager::Instance()) p->Hide();
        if (platform::SystemService* system = platform::GetServices().system) system->Quit();
      }},
      false);
}
