/*
 * Holds one set of service pointers, created empty on first use, and polls those that are set in a
 * fixed order, HTTP first.
 */
#include "platform/Services.h"

#include "platform/AdsService.h"
#include "platform/GameService.h"
#include "platform/HttpClient.h"
#include "platform/StoreService.h"

namespace platform {

Services& GetServices() {
  static Services services;
  return services;
}

void PollServices() {
  Services& s = GetServices();
  if (s.http) s.http->Poll();
  if (s.store) s.store->Poll();
  if (s.ads) s.ads->Poll();
  if (s.gameService) s.gameService->Poll();
}

}  // namespace platform
