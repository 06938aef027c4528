#pragma once
#include "framework/Popup.h"

/// The help popup: a popup with nothing of its own. It has no place in the popup table and no
/// code opens it; a scene may still lay one out.
class UIHelp : public Popup {
 public:
  ENGINE_COMPONENT(UIHelp)
};
