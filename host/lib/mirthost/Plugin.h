#pragma once

#include <list>
#include <stdexcept>
#include <string>

#include "mirthost/Request.h"

namespace mirthost {

// A failure to load a plug-in or find one of its entry points; the text is
// one line for the user.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A plug-in library opened with dlopen and closed with dlclose.
class PluginLibrary {
public:
    explicit PluginLibrary(const std::string& path);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    const std::string& path() const { return path_; }
    // The exported symbol, or null.
    void* symbol(const std::string& name) const;
    // The exported function of that name; LoadError when it is missing.
    template <class F>
    F function(const std::string& name) const {
        void* s = symbol(name);
        if (s == nullptr) throw LoadError("entry point '" + name + "' missing in " + path_);
        return reinterpret_cast<F>(s);
    }

private:
    std::string path_;
    void* handle_ = nullptr;
};

// A loaded and initialised plug-in: its registrations and types.
class LoadedPlugin {
public:
    explicit LoadedPlugin(const std::string& path);

    PluginLibrary& library() { return library_; }
    const PluginHost& host() const { return host_; }
    bool initialized() const { return initialized_; }
    const std::list<int>& types() const { return types_; }

    // The getter of the first registration of a service type, typed; LoadError
    // when the type was not registered or its getter is not exported.
    template <class Getter>
    Getter getter(int serviceType) const {
        const Registration* r = host_.find(serviceType);
        if (r == nullptr)
            throw LoadError("plug-in " + library_.path() + " registered no service of type " +
                            std::to_string(serviceType));
        return library_.function<Getter>(r->getterName);
    }

private:
    PluginLibrary library_;
    PluginHost host_;
    std::list<int> types_;
    bool initialized_ = false;
};

// Initialises the XML platform for the plug-in's lifetime.
class XmlPlatform {
public:
    XmlPlatform();
    ~XmlPlatform();
    XmlPlatform(const XmlPlatform&) = delete;
    XmlPlatform& operator=(const XmlPlatform&) = delete;
};

}  // namespace mirthost
