// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "RenderRequest.h"

#include "ExplorerState.h"

namespace vortane {

int PictureHeight(const RenderRequest& request)
{
    if (request.height) {
        return *request.height;
    }
    // Without --size, the height is the second of the plane's PixelSpans plus one.
    return PixelSpans(request.plane).second + 1;
}

RenderRequest::RowRange ShardRows(int height, int shard, int shards)
{
    // Widened to 64 bits so that rows * shard cannot overflow int. For example, height 10 and
    // shard 1 of 3 give rows 10*1/3 = 3 to 10*2/3 - 1 = 5.
    const auto rows = static_cast<long long>(height);
    return RenderRequest::RowRange{static_cast<int>(rows * shard / shards),
                                   static_cast<int>(rows * (shard + 1) / shards - 1)};
}

}  // namespace vortane
