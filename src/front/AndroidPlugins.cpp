#include "front/AndroidPlugins.h"

#include "platform/Services.h"
#include "platform/SystemService.h"

std::string AndroidPlugins::GetCountryCode() {
  const platform::SystemService* system = platform::GetServices().system;
  return system ? system->GetCountryCode() : std::string();
}
