#include "EscapeEngine.h"
#include "FastEngine.h"

namespace vortane {

std::unique_ptr<EscapeEngine> MakeDefaultEngine()
{
    return std::make_unique<FastEngine>();
}

}  // namespace vortane
