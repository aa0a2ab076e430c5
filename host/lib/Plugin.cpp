#include "mirthost/Plugin.h"
#include "mirthost/Environment.h"
#include "mirthost/OutOfMemory.h"

#include <dlfcn.h>

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PanicHandler.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <cstring>
#include <new>

namespace mirthost {

namespace {

// A name without a slash is a file in the working directory, as any other
// path names its file: never one the loader finds along its search path.
std::string alsPfad(const std::string& path) { return path.find('/') == std::string::npos ? "./" + path : path; }

}  // namespace

PluginLibrary::PluginLibrary(const std::string& path) : path_(alsPfad(path)) {
    // The loader would block on a FIFO and read a device.
    std::string why;
    if (!isReadableFile(path_, why)) throw LoadError("cannot load plug-in " + path + ": " + why);
    dlerror();
    {
        // The library's static initialisers run inside dlopen: a failed
        // allocation there cannot be passed on.
        const FatalOutOfMemory nurBeenden;
        handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    if (handle_ == nullptr) {
        const char* why = dlerror();
        // The loader maps the library's segments: where that fails for want
        // of memory, the library is not at fault.
        if (why != nullptr && (std::strstr(why, "failed to map segment") != nullptr ||
                               std::strstr(why, "Cannot allocate memory") != nullptr))
            throwOutOfMemory();
        throw LoadError("cannot load plug-in " + path + ": " + (why ? why : "unknown error"));
    }
}

PluginLibrary::~PluginLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
}

void* PluginLibrary::symbol(const std::string& name) const {
    dlerror();
    return dlsym(handle_, name.c_str());
}

LoadedPlugin::LoadedPlugin(const std::string& path) : library_(path) {
    auto init = library_.function<iface::PluginInitializeFunc>("mirt_plugin2_initialize");
    auto types = library_.function<iface::PluginGetTypesFunc>("mirt_plugin_get_types");
    initialized_ = init(&host_);
    types(types_);
}

namespace {

// Xerces ends the process when its platform cannot start ("panics"); the
// host reports it instead: not enough memory when an allocation failed on
// the way, else as a loading failure.
class PanikMelder : public xercesc::PanicHandler {
public:
    void panic(const PanicReasons reason) override {
        if (memoryExhausted()) throwOutOfMemory();
        throw LoadError(std::string("the XML platform cannot start: ") + getPanicReasonString(reason));
    }
};

}  // namespace

XmlPlatform::XmlPlatform() {
    static PanikMelder melder;
    try {
        xercesc::XMLPlatformUtils::Initialize(xercesc::XMLUni::fgXercescDefaultLocale, nullptr, &melder);
    } catch (const xercesc::OutOfMemoryException&) {
        throwOutOfMemory();
    }
}
XmlPlatform::~XmlPlatform() { xercesc::XMLPlatformUtils::Terminate(); }

}  // namespace mirthost
