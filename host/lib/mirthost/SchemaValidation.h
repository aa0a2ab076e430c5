#pragma once

// Validation of a delivery against the schemas the plug-in serves, as the
// host does before it hands a delivery to the plug-in when the processing
// information asks for it (validateXmlFull). Xerces SAX2 over the delivery
// in memory, the grammars loaded once from the served texts; nothing else
// is opened: no file, no network, no external entity, no DOCTYPE.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace mirthost {

class Blockorte;

struct SchemaError {
    unsigned long long line = 0;
    unsigned long long column = 0;
    std::string message;
    // The delivery is no well-formed XML there (else it is, up to there, and
    // breaks the schemas or what the host accepts).
    bool notWellFormed = false;
};

class SchemaValidator {
public:
    // The schemas by file name (the names the schemas' schemaLocation give),
    // and the root schema that includes or imports the others.
    SchemaValidator(std::map<std::string, std::string> schemas, std::string root);
    ~SchemaValidator();
    SchemaValidator(const SchemaValidator&) = delete;
    SchemaValidator& operator=(const SchemaValidator&) = delete;

    // Loads the grammars; false with the reason when a schema does not load.
    bool prepare(std::string& error);
    // The errors of the delivery (empty: valid), and, when datenArt is given
    // and the schemas pass, a transfer header whose DatenArt differs. The
    // caller initialises the XML platform. With `blocks`, the parse also
    // records where the data blocks stand (offsets from the text's first
    // byte), for the written-back delivery.
    std::vector<SchemaError> validate(const std::string& xml, const std::string& datenArt = "",
                                      Blockorte* blocks = nullptr);

    // Grammars loaded beforehand from the same texts (writePrepared's
    // output): prepare() takes them in place of loading the schemas when the
    // served schemas and root are exactly those they were written from, and
    // loads the schemas otherwise. The bytes must outlive every validator.
    // mappedReadOnly: the bytes are a read-only mapping of a file (the
    // command's own), whose pages are given back once they are read.
    static void usePrepared(const unsigned char* data, std::size_t size, bool mappedReadOnly = false);
    // After prepare() loaded the schemas themselves: the loaded grammars
    // with the texts the loading used.
    bool writePrepared(std::string& out) const;
    // Whether prepare() took the prepared grammars.
    bool fromPrepared() const;

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace mirthost
