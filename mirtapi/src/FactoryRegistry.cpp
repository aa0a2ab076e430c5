#include <map>
#include <mutex>

#include "mirtapi/plugin2/Factories.h"

namespace mirt {
namespace plugin2 {
namespace iface {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<unsigned int, FactoryFunc> factories;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

FactoryFunc getFactoryFuncById(unsigned int id) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.factories.find(id);
    return it == r.factories.end() ? nullptr : it->second;
}

void registerFactoryFunc(unsigned int id, FactoryFunc factory) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (factory == nullptr) {
        r.factories.erase(id);
    } else {
        r.factories[id] = factory;
    }
}

}  // namespace iface
}  // namespace plugin2
}  // namespace mirt
