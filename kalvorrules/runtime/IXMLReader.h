#pragma once

namespace kalvorrules_48_0 {

// The reader of the declaration payload of one data block. The form's meta
// model owns the reader it is given and publishes it as "XMLReader".
class IXMLReader {
public:
    virtual ~IXMLReader() = default;
};

}  // namespace kalvorrules_48_0
