#pragma once

#include <iosfwd>
#include <utility>

#include "mirtapi/Export.h"

namespace mirt {
namespace print2 {

// Base of every object the print engine shares: a plain (not atomic) count of
// the BaseIntrusivePtr references that hold it. The object is deleted when
// the last reference goes; an object that no pointer ever held is left to
// its creator.
class MIRTAPI_EXPORT BaseObject {
public:
    BaseObject() = default;
    // A copy is a new object: it starts without references.
    BaseObject(const BaseObject&) : count_(0) {}
    BaseObject& operator=(const BaseObject&) { return *this; }
    virtual ~BaseObject();

    // Writes a short description of the object (its type) for diagnostics.
    virtual void dump(std::ostream& out) const;

    void addReference() const { ++count_; }
    // Drops one reference; deletes the object when it was the last one.
    void releaseReference() const {
        if (--count_ == 0) delete this;
    }
    int getReferenceCount() const { return count_; }

private:
    mutable int count_ = 0;
};

// Intrusive reference-counted pointer over a BaseObject (or a class derived
// from it).
template <class T>
class BaseIntrusivePtr {
public:
    BaseIntrusivePtr() = default;
    BaseIntrusivePtr(T* p) : p_(p) {  // NOLINT: implicit like a raw pointer
        if (p_ != nullptr) p_->addReference();
    }
    BaseIntrusivePtr(const BaseIntrusivePtr& o) : BaseIntrusivePtr(o.p_) {}
    BaseIntrusivePtr(BaseIntrusivePtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    BaseIntrusivePtr(const BaseIntrusivePtr<U>& o) : BaseIntrusivePtr(o.get()) {}  // NOLINT
    ~BaseIntrusivePtr() {
        if (p_ != nullptr) p_->releaseReference();
    }
    BaseIntrusivePtr& operator=(BaseIntrusivePtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    void reset(T* p = nullptr) { BaseIntrusivePtr(p).swap(*this); }
    void swap(BaseIntrusivePtr& o) noexcept { std::swap(p_, o.p_); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

template <class T, class U>
bool operator==(const BaseIntrusivePtr<T>& a, const BaseIntrusivePtr<U>& b) {
    return a.get() == b.get();
}
template <class T, class U>
bool operator!=(const BaseIntrusivePtr<T>& a, const BaseIntrusivePtr<U>& b) {
    return a.get() != b.get();
}

// Casts between intrusive pointers, like the standard pointer casts.
template <class T, class U>
BaseIntrusivePtr<T> dynamic_pointer_cast(const BaseIntrusivePtr<U>& p) {
    return BaseIntrusivePtr<T>(dynamic_cast<T*>(p.get()));
}
template <class T, class U>
BaseIntrusivePtr<T> static_pointer_cast(const BaseIntrusivePtr<U>& p) {
    return BaseIntrusivePtr<T>(static_cast<T*>(p.get()));
}

}  // namespace print2
}  // namespace mirt
