/*
 * Stores a growable run of ints behind one pointer, which names either the array inside the object
 * or a heap block. Reads and writes go through that pointer without asking which it is. Growth
 * runs through reserve, which moves the entries to a larger block; shrinking only lowers the size,
 * so a vector on the heap stays there until it is moved from, move-assigned or destroyed. Copies
 * and moves treat the inline case separately, because that array cannot change owners.
 */
#pragma once

// The index vector of identifiers and iteration states: a vector of int with
// room for nine entries inside the object (the deepest tuple of a form has
// nine positions), so that building, copying and comparing the address of a
// value allocates nothing. Longer vectors move to the heap. The interface is
// the part of std::vector's that the engine uses.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace kalvorrules_48_0 {

// Between calls the size is at most the capacity, and the capacity is never below kInline. Growing
// may replace the storage, which invalidates iterators and references.
class IndexVektor {
public:
    using value_type = int;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = int&;
    using const_reference = const int&;
    using pointer = int*;
    using const_pointer = const int*;
    using iterator = int*;
    using const_iterator = const int*;

    static constexpr size_type kInline = 9;

    IndexVektor() noexcept = default;
    // Parentheses and braces differ: IndexVektor(3, 0) holds three zeros, IndexVektor{3, 0} holds
    // the two entries 3 and 0.
    explicit IndexVektor(size_type n, int wert = 0) { assign(n, wert); }
    IndexVektor(std::initializer_list<int> werte) { assign(werte.begin(), werte.end()); }
    // Implicit: the engine's callers hand over std::vector<int> freely.
    IndexVektor(const std::vector<int>& werte) { assign(werte.begin(), werte.end()); }
    // The unnamed parameter admits iterators only. Without it two int arguments would match this
    // template better than the count constructor.
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    IndexVektor(It von, It bis) {
        assign(von, bis);
    }
    IndexVektor(const IndexVektor& o) { kopiere(o); }
    IndexVektor(IndexVektor&& o) noexcept { uebernimm(o); }
    IndexVektor& operator=(const IndexVektor& o) {
        if (this != &o) {
            kopiere(o);
        }
        return *this;
    }
    IndexVektor& operator=(IndexVektor&& o) noexcept {
        // Without this test a self-move would release the entries before taking them over.
        if (this != &o) {
            gibFrei();
            uebernimm(o);
        }
        return *this;
    }
    ~IndexVektor() { gibFrei(); }

    template <class It>
    void assign(It von, It bis) {
        // The range is measured first and copied afterwards, so its iterators must allow a second
        // pass.
        const auto n = static_cast<size_type>(std::distance(von, bis));
        // With the size at 0, reserve has no old entries to carry over; if its allocation throws,
        // the vector is left empty.
        groesse_ = 0;
        reserve(n);
        std::copy(von, bis, daten_);
        groesse_ = n;
    }
    void assign(size_type n, int wert) {
        groesse_ = 0;
        reserve(n);
        std::fill_n(daten_, n, wert);
        groesse_ = n;
    }

    size_type size() const noexcept { return groesse_; }
    bool empty() const noexcept { return groesse_ == 0; }
    size_type capacity() const noexcept { return kapazitaet_; }

    int* data() noexcept { return daten_; }
    const int* data() const noexcept { return daten_; }
    iterator begin() noexcept { return daten_; }
    iterator end() noexcept { return daten_ + groesse_; }
    const_iterator begin() const noexcept { return daten_; }
    const_iterator end() const noexcept { return daten_ + groesse_; }
    const_iterator cbegin() const noexcept { return daten_; }
    const_iterator cend() const noexcept { return daten_ + groesse_; }

    // Unchecked, unlike at(): the index must be below size().
    int& operator[](size_type i) noexcept { return daten_[i]; }
    const int& operator[](size_type i) const noexcept { return daten_[i]; }
    int& at(size_type i) {
        pruefe(i);
        return daten_[i];
    }
    const int& at(size_type i) const {
        pruefe(i);
        return daten_[i];
    }
    int& front() noexcept { return daten_[0]; }
    const int& front() const noexcept { return daten_[0]; }
    // front and back need a non-empty vector; with size 0 the index here would wrap around.
    int& back() noexcept { return daten_[groesse_ - 1]; }
    const int& back() const noexcept { return daten_[groesse_ - 1]; }

    void reserve(size_type n) {
        if (n <= kapazitaet_) {
            return;
        }
        // At least doubles, so repeated push_back copies rarely: the tenth entry asks for 10 and
        // gets 18.
        const size_type neu = std::max(n, kapazitaet_ * 2);
        // Allocated before anything is changed, so a failing new leaves the vector as it was.
        int* p = new int[neu];
        std::copy(daten_, daten_ + groesse_, p);
        // Must follow the copy, since it deletes the old block, and precede the two assignments
        // below, since it resets pointer and capacity to the inline room.
        gibFrei();
        daten_ = p;
        kapazitaet_ = neu;
    }
    // The value is taken by copy, so an entry of this same vector can be passed even when the
    // storage is replaced.
    void push_back(int wert) {
        if (groesse_ == kapazitaet_) {
            reserve(groesse_ + 1);
        }
        daten_[groesse_++] = wert;
    }
    // The vector must not be empty, or the unsigned size wraps around.
    void pop_back() noexcept { --groesse_; }
    void clear() noexcept { groesse_ = 0; }
    // New entries get the given value, also where older ones stood before a shrink: {7, 8} cut to
    // 1 and grown to 2 gives {7, 0}.
    void resize(size_type n, int wert = 0) {
        if (n > groesse_) {
            reserve(n);
            std::fill(daten_ + groesse_, daten_ + n, wert);
        }
        groesse_ = n;
    }
    iterator insert(const_iterator pos, const_iterator von, const_iterator bis) {
        // Kept as an offset because reserve may replace the storage that pos points into.
        const auto at = static_cast<size_type>(pos - daten_);
        const auto n = static_cast<size_type>(bis - von);
        if (n == 0) {
            return daten_ + at;
        }
        IndexVektor kopie;
        // A range out of this vector is copied aside first, since reserve could free it and the
        // shift below could overwrite it.
        const bool ueberlappt = von >= daten_ && von < daten_ + groesse_;
        if (ueberlappt) {
            kopie.assign(von, bis);
            von = kopie.begin();
            bis = kopie.end();
        }
        reserve(groesse_ + n);
        // Opens the gap from the back, so no entry is overwritten before it is moved. Inserting
        // {3, 4} at offset 2 of {1, 2, 5} moves 5 to offset 4, then fills offsets 2 and 3.
        std::copy_backward(daten_ + at, daten_ + groesse_, daten_ + groesse_ + n);
        std::copy(von, bis, daten_ + at);
        groesse_ += n;
        return daten_ + at;
    }

    std::vector<int> toVector() const { return std::vector<int>(begin(), end()); }

    friend bool operator==(const IndexVektor& a, const IndexVektor& b) noexcept {
        return a.groesse_ == b.groesse_ && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator!=(const IndexVektor& a, const IndexVektor& b) noexcept { return !(a == b); }
    // Lexicographic, a prefix first, as for std::vector.
    friend bool operator<(const IndexVektor& a, const IndexVektor& b) noexcept {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator>(const IndexVektor& a, const IndexVektor& b) noexcept { return b < a; }
    friend bool operator<=(const IndexVektor& a, const IndexVektor& b) noexcept { return !(b < a); }
    friend bool operator>=(const IndexVektor& a, const IndexVektor& b) noexcept { return !(a < b); }
    // Compares in place; converting the std::vector first would allocate for more than nine
    // entries.
    friend bool operator==(const IndexVektor& a, const std::vector<int>& b) noexcept {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator==(const std::vector<int>& a, const IndexVektor& b) noexcept { return b == a; }
    friend bool operator!=(const IndexVektor& a, const std::vector<int>& b) noexcept { return !(a == b); }
    friend bool operator!=(const std::vector<int>& a, const IndexVektor& b) noexcept { return !(b == a); }

private:
    bool aufDemHeap() const noexcept { return daten_ != platz_; }
    // Leaves the size untouched, so a caller that goes on using the object must set storage and
    // size to match.
    void gibFrei() noexcept {
        if (aufDemHeap()) {
            delete[] daten_;
        }
        daten_ = platz_;
        kapazitaet_ = kInline;
    }
    // o's entries. Up to kInline of them into the inline room as one block
    // of fixed size (o's storage always holds at least kInline entries).
    void kopiere(const IndexVektor& o) {
        // A vector already on the heap takes the other path and reuses its block when it is large
        // enough.
        if (o.groesse_ <= kInline && !aufDemHeap()) {
            std::memcpy(platz_, o.daten_, sizeof(platz_));
            groesse_ = o.groesse_;
            return;
        }
        assign(o.begin(), o.end());
    }
    // Takes o's entries; o is left empty with its inline room.
    void uebernimm(IndexVektor& o) noexcept {
        if (o.aufDemHeap()) {
            daten_ = o.daten_;
            kapazitaet_ = o.kapazitaet_;
            // o must let go of the block here, or both destructors would delete it.
            o.daten_ = o.platz_;
            o.kapazitaet_ = kInline;
        } else {
            daten_ = platz_;
            kapazitaet_ = kInline;
            // Inline entries are copied, so pointers to them still refer to o, whereas pointers
            // into a heap block stay valid and now belong to this vector.
            std::memcpy(platz_, o.platz_, sizeof(platz_));
        }
        groesse_ = o.groesse_;
        o.groesse_ = 0;
    }
    void pruefe(size_type i) const {
        if (i >= groesse_) {
            throw std::out_of_range("invalid vector subscript");
        }
    }

    // While inline this points into the object itself, so a memberwise copy would refer to the
    // source's array; hence the hand-written copy and move operations.
    int* daten_ = platz_;
    size_type groesse_ = 0;
    size_type kapazitaet_ = kInline;
    int platz_[kInline] = {};
};

}  // namespace kalvorrules_48_0
