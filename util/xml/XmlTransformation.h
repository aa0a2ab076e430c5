#pragma once
// Rewriting element contents while the XML reader scans a document: a copy
// of the input in which the content of every element at given paths is
// replaced by what a transformation function makes of it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace mirt::util::xml {

class ITransformationFunction {
public:
    virtual ~ITransformationFunction() = default;
    // The new content for the old raw content (the bytes between the start
    // and the end tag). The result is inserted unchanged: it must be XML text
    // already (escaped, in the document's encoding).
    virtual std::string transform(const std::string& oldContent) = 0;
};

class TransformationTable {
public:
    using Occurrence = std::pair<std::uint64_t, std::uint64_t>;  // offset, length in the output

    TransformationTable() = default;
    TransformationTable(const TransformationTable&) = delete;
    TransformationTable& operator=(const TransformationTable&) = delete;
    ~TransformationTable();

    // An entry whose function returns `text`, owned by the table; returns its index.
    std::size_t addStaticText(const std::string& xpath, const std::string& text);
    // An entry with a function the caller keeps owning; returns its index.
    std::size_t addFunction(const std::string& xpath, ITransformationFunction* function);
    // `entry` must be a valid index.
    void addOccurrence(std::size_t entry, Occurrence occurrence);

    // The places of the new contents of the first entry with that XPath text
    // (of that entry), in document order; empty when there is none.
    std::vector<Occurrence> getOccurrences(const std::string& xpath) const;
    std::vector<Occurrence> getOccurrences(std::size_t entry) const;

    std::size_t size() const { return entries_.size(); }
    const std::string& getXPath(std::size_t entry) const { return entries_[entry].first; }
    ITransformationFunction& getFunction(std::size_t entry) const { return *entries_[entry].second; }

private:
    std::vector<std::pair<std::string, ITransformationFunction*>> entries_;
    std::vector<ITransformationFunction*> owned_;
    std::vector<std::vector<Occurrence>> occurrences_;
};

// The document with the content of every element at `xpath` replaced by
// `text` (inserted unescaped). Throws std::runtime_error "Fehler beim
// Transformieren der XML-Daten (XPath: ..." when the document cannot be read.
std::string transformXml(const char* buffer, std::size_t length, const std::string& xpath, const std::string& text);
std::string transformXml(const std::string& document, const std::string& xpath, const std::string& text);

}  // namespace mirt::util::xml
