// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "RenderRequest.h"

#include "ExplorerState.h"

namespace vortane {

std::pair<std::int32_t, std::int32_t> PixelSpans(PlaneKind plane, std::optional<int> width, std::optional<int> height)
{
    ExplorerState state;
    InitExplorerState(state);
    const PlaneView& view = plane == PlaneKind::P ? state.PView : state.ZView;
    const std::int32_t ownX = std::int32_t{view.Right} - std::int32_t{view.Left};
    const std::int32_t ownY = std::int32_t{view.Bottom} - std::int32_t{view.Top};
    return {width ? *width - 1 : ownX, height ? *height - 1 : ownY};
}

int PictureHeight(const RenderRequest& request)
{
    if (request.height) {
        return *request.height;
    }
    return PixelSpans(request.plane).second + 1;
}

RenderRequest::RowRange ShardRows(int height, int shard, int shards)
{
    const auto rows = static_cast<long long>(height);
    return RenderRequest::RowRange{static_cast<int>(rows * shard / shards),
                                   static_cast<int>(rows * (shard + 1) / shards - 1)};
}

}  // namespace vortane
