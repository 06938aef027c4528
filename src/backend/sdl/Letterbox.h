#pragma once
#include "draw/Letterbox.h"

namespace backend {

using Letterbox = draw::Letterbox;

}  // namespace backend
