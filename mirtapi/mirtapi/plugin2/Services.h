#pragma once

#include <cstdint>
#include <string>

#include "mirtapi/Export.h"
#include "mirtapi/plugin2/Host.h"
#include "mirtapi/plugin2/Request.h"
#include "mirtapi/plugin2/Results.h"

namespace mirt {
namespace print2 {
class IPrintEngine;
}

namespace plugin2 {
namespace iface {

// Type 2: reads, processes, writes back and prints the data of a request.
class MIRTAPI_EXPORT IKalvorDataProcessingService : public IPluginService {
public:
    virtual int readDaten(IVerarbeitungsAuftrag* auftrag) = 0;
    virtual int readDaten2(IVerarbeitungsAuftrag* auftrag) = 0;
    virtual int writeDaten(IVerarbeitungsAuftrag* auftrag) = 0;
    virtual int process(IVerarbeitungsAuftrag* auftrag, IVerarbeitungsOptionen* optionen,
                        IErgebnisListe* ergebnisse) = 0;
    virtual int print(IVerarbeitungsAuftrag* auftrag, IVerarbeitungsOptionen* optionen,
                      mirt::print2::IPrintEngine* engine) = 0;
};

// Type 4: how the plug-in wants its data processed, as named text values.
class MIRTAPI_EXPORT IProcessingInfoService : public IPluginService {
public:
    virtual bool getProperty(const std::string& name, std::string& value) = 0;
    virtual void setProperty(const std::string& name, const std::string& value) = 0;
};

// Type 7: the form's XML schemas, handed out zlib-compressed.
class MIRTAPI_EXPORT ISchemaResolverService : public IPluginService {
public:
    virtual bool getRootSchemaName(std::string& name) = 0;
    virtual bool getSecondSchemaName(std::string& name) = 0;
    virtual bool resolveSchema(std::string name, const unsigned char*& bytes, std::uint64_t& decompressedSize,
                               std::uint64_t& compressedSize) = 0;
    virtual std::string getSchemaVersion() = 0;
    virtual std::string getSchemaDescription() = 0;
};

// Type 1: select lists of open enumerations.
class MIRTAPI_EXPORT ISelectListService : public IPluginService {
public:
    virtual int getSelectList(const std::string& feldkennung, std::string* answer) = 0;
};

// Namespace of the select-list answer document.
constexpr const char* kAuswahllistenNamespace = "urn:mirt:plugin2:auswahllisten";

// Signatures of the exported service getters, one per service type.
using DataProcessingServiceGetter = IKalvorDataProcessingService* (*)(IHostHandle*);
using ProcessingInfoServiceGetter = IProcessingInfoService* (*)(IHostHandle*);
using SchemaResolverServiceGetter = ISchemaResolverService* (*)(IHostHandle*);
using SelectListServiceGetter = ISelectListService* (*)(IHostHandle*);

}  // namespace iface
}  // namespace plugin2
}  // namespace mirt
