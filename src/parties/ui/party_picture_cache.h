#pragma once

#include "core/widgets/picture_cache.h"

namespace orvella::parties {

// The party pictures a list has fetched (the shared picture cache).
using PartyPictureCache = orvella::PictureCache;

} // namespace orvella::parties
