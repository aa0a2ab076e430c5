/*
 * Keeps a table of paths with the functions that supply new content, and runs the XML reader over
 * a document with it. Entries and their occurrences share one index, which the add functions
 * return. transformXml is the short way for a single path and a fixed text: it fills a table, lets
 * the reader write the changed copy and turns a reader error into an exception.
 */
#include "util/xml/XmlTransformation.h"

#include "util/xml/XPathQuery.h"
#include "util/xml/XmlReader.h"

#include <memory>
#include <stdexcept>

namespace mirt::util::xml {

namespace {

// Ignores the old content, so every match gets the same text.
class StaticTransformationFunction : public ITransformationFunction {
public:
    explicit StaticTransformationFunction(const std::string& text) : text_(text) {}
    std::string transform(const std::string&) override { return text_; }

private:
    std::string text_;
};

}  // namespace

// Deletes only functions made by addStaticText; those passed to addFunction stay with their caller
// and must outlive the use of the table.
TransformationTable::~TransformationTable() {
    for (ITransformationFunction* f : owned_) {
        delete f;
    }
}

std::size_t TransformationTable::addStaticText(const std::string& xpath, const std::string& text) {
    auto function = std::make_unique<StaticTransformationFunction>(text);
    // Reserving first means the push_back below cannot throw once the entry refers to the
    // function. If addFunction throws, the unique_ptr still frees it.
    owned_.reserve(owned_.size() + 1);
    const std::size_t index = addFunction(xpath, function.get());
    owned_.push_back(function.release());
    return index;
}

std::size_t TransformationTable::addFunction(const std::string& xpath, ITransformationFunction* function) {
    // Keeps entries_ and occurrences_ the same length: with the room reserved, adding the empty
    // list cannot fail after the entry was added.
    occurrences_.reserve(occurrences_.size() + 1);
    entries_.emplace_back(xpath, function);
    occurrences_.emplace_back();
    return entries_.size() - 1;
}

void TransformationTable::addOccurrence(std::size_t entry, Occurrence occurrence) {
    // An invalid index throws std::out_of_range, while getOccurrences returns an empty list for
    // it.
    occurrences_.at(entry).push_back(occurrence);
}

std::vector<TransformationTable::Occurrence> TransformationTable::getOccurrences(const std::string& xpath) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].first == xpath) {
            return occurrences_[i];
        }
    }
    return {};
}

std::vector<TransformationTable::Occurrence> TransformationTable::getOccurrences(std::size_t entry) const {
    return entry < occurrences_.size() ? occurrences_[entry] : std::vector<Occurrence>();
}

std::string transformXml(const char* buffer, std::size_t length, const std::string& xpath, const std::string& text) {
    // Exists only for this call, so the recorded occurrences are not available to the caller.
    TransformationTable table;
    table.addStaticText(xpath, text);
    std::string output;
    const XmlResultSet result =
        readXmlBuffer(buffer, length, XPathQuery(), table, &output, std::string(), nullptr, std::string());
    if (result.hasError()) {
        throw std::runtime_error("Fehler beim Transformieren der XML-Daten (XPath: " + xpath +
                                 "): " + result.getMessage());
    }
    return output;
}

std::string transformXml(const std::string& document, const std::string& xpath, const std::string& text) {
    return transformXml(document.data(), document.size(), xpath, text);
}

}  // namespace mirt::util::xml
