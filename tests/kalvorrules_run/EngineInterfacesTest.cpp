// The interface header must stand on its own: included first, with nothing
// but forward declarations of the identifier, mode and controller classes.
#include "kalvorrules/runtime/EngineInterfaces.h"

#include <type_traits>

namespace kalvorrules_48_0 {
namespace {

template <class... T>
constexpr bool alleAbstraktMitVirtuellemDestruktor = ((std::is_abstract_v<T> && std::has_virtual_destructor_v<T>)&&...);

static_assert(alleAbstraktMitVirtuellemDestruktor<IDaten, IDatenIterator, IErgebnis, ILogger, IApplikationsBed,
                                                  IKRValidator, IValidatorIntern, ITeilValidierungChecker>);

}  // namespace
}  // namespace kalvorrules_48_0
