#pragma once

#include <string>
#include <vector>

#include "mirtapi/Export.h"

namespace mirt {
namespace plugin2 {
namespace iface {

// The data list of one request as the host sees it. The plug-in creates it
// while reading a request; the request owns it from setNutzdaten on.
class MIRTAPI_EXPORT INutzdaten {
public:
    virtual ~INutzdaten() = default;
    virtual void dump() = 0;
};

// One data block of the data list.
class MIRTAPI_EXPORT INutzdatenblock {
public:
    virtual ~INutzdatenblock() = default;
    virtual const std::string& getNutzdatenTicket() const = 0;
};

// The address of one field instance as the print engine reads it. Objects are
// never deleted through this interface.
class MIRTAPI_EXPORT IPrintIdentifier {
public:
    virtual const std::string& getFeldkennung() const = 0;
    virtual const std::vector<int>& getIndizes() const = 0;
    virtual int getUsb() const = 0;
    virtual const std::string& getQualifier() const = 0;

protected:
    ~IPrintIdentifier() = default;
};

// Walk over the field values of a data block, in identifier order.
// getIdentifier and getWert are valid only while hasNext() is true.
class MIRTAPI_EXPORT IPrintDatenIterator {
public:
    virtual ~IPrintDatenIterator() = default;
    virtual bool hasNext() const = 0;
    virtual void next() = 0;
    virtual const IPrintIdentifier& getIdentifier() const = 0;
    virtual std::string getWert() const = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace mirt
