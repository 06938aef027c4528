#include "framework/SaveMonitor.h"

#include "core/Format.h"
#include "core/Log.h"
#include "data/Strings.h"
#include "framework/PopupManager.h"
#include "front/UINotice.h"
#include "platform/Services.h"

std::string SaveMonitor::Describe(platform::SaveProblem problem, const std::string& detail) {
  const Strings& s = Strings::Get();
  switch (problem) {
    case platform::SaveProblem::None: return {};
    case platform::SaveProblem::ReadOnly: return s.SaveFailedReadOnly;
    case platform::SaveProblem::DiskFull: return s.SaveFailedDiskFull;
    case platform::SaveProblem::IoError: return core::Format(s.SaveFailedError, detail);
    case platform::SaveProblem::Unreadable: return core::Format(s.SaveFailedUnreadable, detail);
    case platform::SaveProblem::SecondCopy: return s.SecondCopy;
    case platform::SaveProblem::NoFolder: return core::Format(s.SaveFailedNoFolder, detail);
  }
  return {};
}

void SaveMonitor::Update() {
  platform::PrefsStore* prefs = platform::GetServices().prefs;
  if (!prefs) return;
  const platform::SaveProblem problem = prefs->Problem();
  const size_t index = static_cast<size_t>(problem);
  const bool tellRestored = !isRestoredTold && prefs->Restored();
  const bool tellLost = !isLostTold && !prefs->LostKeptIn().empty();
  const bool tellProblem = problem != platform::SaveProblem::None && index < ProblemCount && !isTold[index];
  if (!tellRestored && !tellLost && !tellProblem) return;
  PopupManager* popups = PopupManager::Instance();
  if (!popups || popups->IsOpen(PopupType::Notice)) return;
  UINotice* notice = popups->GetPopup<UINotice>(PopupType::Notice);
  if (!notice) return;
  const Strings& s = Strings::Get();
  std::string desc;
  if (tellRestored) {
    isRestoredTold = true;
    desc = s.SaveRestored;
  } else if (tellLost) {
    isLostTold = true;
    desc = core::Format(s.SaveLost, prefs->LostKeptIn());
  } else {
    isTold[index] = true;
    desc = Describe(problem, prefs->ProblemDetail());
  }
  core::Log("SaveMonitor.Update():: " + desc);
  popups->Show(PopupType::Notice, true, true, {});
  notice->Set(s.NoticeTitle, desc, s.Ok);
}
