#include "platform/Services.h"

namespace platform {

Services& GetServices() {
  static Services services;
  return services;
}

}  // namespace platform
