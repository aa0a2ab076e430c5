#pragma once

// A host handle that counts its deletions: a service takes its handle over
// and must delete it exactly once.

#include "mirtapi/plugin2/Host.h"

namespace mirt_test {

class ZaehlenderHandle : public mirt::plugin2::iface::IHostHandle {
public:
    explicit ZaehlenderHandle(int& geloescht) : geloescht_(geloescht) {}
    ~ZaehlenderHandle() override { ++geloescht_; }

private:
    int& geloescht_;
};

}  // namespace mirt_test
