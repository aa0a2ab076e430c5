#pragma once

namespace kalvorrules_48_0 {

// The writer of the declaration payload of one data block. The form's meta
// model owns the writer it is given and publishes it as "XMLWriter".
class IXMLWriter {
public:
    virtual ~IXMLWriter() = default;
};

}  // namespace kalvorrules_48_0
