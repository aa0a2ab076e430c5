#pragma once

#include <string>

#include "mirtapi/Export.h"
#include "mirtapi/plugin2/Host.h"

namespace mirt {
namespace plugin2 {
namespace iface {

// Id 1: the host's settings. Never released by the plug-in.
class MIRTAPI_EXPORT IEinstellungen {
public:
    virtual ~IEinstellungen() = default;
    // 0 when the setting was found; the output is written only then.
    virtual int getStringSetting(const std::string& name, std::string& value) = 0;
    virtual int getBoolSetting(const std::string& name, bool& value) = 0;
};

// Id 3: access to one file of the host's file system. Released after use.
class MIRTAPI_EXPORT IFileSystemObject {
public:
    virtual ~IFileSystemObject() = default;
    virtual void setPath(const std::string& path) = 0;
    virtual std::string getPath() const = 0;
    // Mode 0: the file exists; mode 2: it may be written.
    virtual bool access(int mode) = 0;
    // Creates the file (a host may only make sure that it can be created,
    // and create it whole later); false when it exists already or cannot be
    // made.
    virtual bool create() = 0;
    // Closes what create opened; with 0 the new file is kept.
    virtual bool close(int flags) = 0;
    virtual bool readFile(std::string& content) = 0;
};

// Id 4: progress of a request. Optional, released after use.
class MIRTAPI_EXPORT IFortschritt {
public:
    virtual ~IFortschritt() = default;
    // Phase 10 reading, 20 writing back, 30 processing data blocks.
    virtual void setFortschritt(int phase, unsigned long long current, unsigned long long total) = 0;
};

// Id 6: test of a public key for the return transmission. Released after use.
class MIRTAPI_EXPORT ISchluesselPruefung {
public:
    virtual ~ISchluesselPruefung() = default;
    // 0 when the key (decoded bytes) is valid, else the host's result code.
    virtual int pruefeSchluessel(const std::string& schluessel) = 0;
};

// Id 7: properties of a software maker. Released after use.
class MIRTAPI_EXPORT IHersteller {
public:
    virtual ~IHersteller() = default;
    virtual void setHerstellerId(const std::string& herstellerId) = 0;
    virtual bool hasEigenschaft(int eigenschaft) = 0;
};

// Id 8: the host's logger. Looked up once, never released.
class MIRTAPI_EXPORT IHostLogger {
public:
    virtual ~IHostLogger() = default;
    // Level 0 and 1 trace, 2 information, 3 warning, 4 error.
    virtual void log(int level, const std::string& text) = 0;
};

// Id 9: whether the caller has given up the request it handed over (its
// answer would no longer be used). Optional, released after use. The plug-in
// asks between groups of its work, not per value, and ends the operation
// with 610001090.
class MIRTAPI_EXPORT IAbbruch {
public:
    virtual ~IAbbruch() = default;
    virtual bool isAbgebrochen() = 0;
};

enum FactoryId : unsigned int {
    kFactoryEinstellungen = 1,
    kFactoryFileSystem = 3,
    kFactoryFortschritt = 4,
    kFactorySchluesselPruefung = 6,
    kFactoryHersteller = 7,
    kFactoryLogger = 8,
    kFactoryAbbruch = 9,
};

// A factory as stored in the registry. Cast it to the type its id names
// (FactoryType<id>::type) before calling it.
using FactoryFunc = void (*)();

template <unsigned int Id>
struct FactoryType;
template <>
struct FactoryType<kFactoryEinstellungen> {
    using type = IEinstellungen* (*)(IHostHandle*);
};
template <>
struct FactoryType<kFactoryFileSystem> {
    using type = IFileSystemObject* (*)(IHostHandle*);
};
template <>
struct FactoryType<kFactoryFortschritt> {
    using type = IFortschritt* (*)(IHostHandle*);
};
template <>
struct FactoryType<kFactorySchluesselPruefung> {
    using type = ISchluesselPruefung* (*)(IHostHandle*);
};
template <>
struct FactoryType<kFactoryHersteller> {
    using type = IHersteller* (*)(IHostHandle*);
};
template <>
struct FactoryType<kFactoryLogger> {
    using type = IHostLogger* (*)();
};
template <>
struct FactoryType<kFactoryAbbruch> {
    using type = IAbbruch* (*)(IHostHandle*);
};

// The factory the host registered for the id, or null.
MIRTAPI_EXPORT FactoryFunc getFactoryFuncById(unsigned int id);

// Host side: registers (or with null removes) the factory of an id.
MIRTAPI_EXPORT void registerFactoryFunc(unsigned int id, FactoryFunc factory);

// The factory of a known id in its own type, or null.
template <unsigned int Id>
typename FactoryType<Id>::type getFactory() {
    return reinterpret_cast<typename FactoryType<Id>::type>(getFactoryFuncById(Id));
}

// Registers a typed factory for its id.
template <unsigned int Id>
void registerFactory(typename FactoryType<Id>::type factory) {
    registerFactoryFunc(Id, reinterpret_cast<FactoryFunc>(factory));
}

}  // namespace iface
}  // namespace plugin2
}  // namespace mirt
