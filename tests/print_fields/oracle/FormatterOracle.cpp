// Reads "zahl<TAB>decimals<TAB>value" and "email<TAB>address" lines and
// writes the printed text of each, one line per input line.
#include <iostream>
#include <string>

#include "comp/mirtzok2/print/formatters/FormatterRegistry.h"

namespace p2 = mirt::print2;
namespace fmt = mirt::print2::businesslogic::formatter;

// Handles each input line on its own with a new item, so no property carries over to the next one.
// An unknown kind ends the run with exit code 2; the results of the lines before it have already
// been written.
int main() {
    using Item = p2::DataItemSetMIRTData2;
    const fmt::FormatterRegistry& registry = fmt::FormatterRegistry::getInstance();
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::size_t tab = line.find('\t');
        const std::string kind = line.substr(0, tab);
        // A line without a tab is all kind, and its value is empty.
        std::string rest = tab == std::string::npos ? std::string() : line.substr(tab + 1);
        p2::BaseIntrusivePtr<Item> item(new Item);
        item->setStringProperty(Item::getPropertyFeldkennung(), "/UBAR/Test/E1");
        std::string name;
        if (kind == "zahl") {
            // For "zahl<TAB>2<TAB>1234", rest is "2<TAB>1234": the part before the tab becomes the
            // decimals, the part after it the value.
            const std::size_t t = rest.find('\t');
            item->setIntProperty(Item::getPropertyAnzahlnachkommastellen(), std::stoi(rest.substr(0, t)));
            rest = rest.substr(t + 1);
            name = "Zahl";
        } else if (kind == "email") {
            name = "EMail";
        } else {
            std::cerr << "unknown kind " << kind << "\n";
            return 2;
        }
        item->setStringProperty(Item::getPropertyWert(), rest);
        item->setStringProperty(Item::getPropertyFeldformat(), name);
        p2::BaseIntrusivePtr<p2::DataItemDataField> field(new p2::DataItemDataField(item));
        // The context gets the bare pointer, so field has to live until format has returned.
        const fmt::FieldContext context(field.get(), "2022", nullptr, nullptr);
        std::cout << registry.getFormatter(name)->format(context, nullptr) << "\n";
    }
    return 0;
}
