#pragma once

#include "core/widgets/picture_cache.h"

namespace orvella::parties {

// The party pictures a list has fetched (see PictureCache).
class PartyPictureCache final : public PictureCache
{
public:
    using PictureCache::PictureCache;
};

} // namespace orvella::parties
