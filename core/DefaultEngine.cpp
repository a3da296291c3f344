#include "EscapeEngine.h"

namespace vortane {

std::unique_ptr<EscapeEngine> MakeDefaultEngine()
{
    return std::make_unique<ReferenceEngine>();
}

}  // namespace vortane
