// Build tool: writes the form's three schemas and embeds them compressed.
//
//   mirt_schema_build OUTDIR OUTCPP ENVELOPE.xsd PAYLOAD.xsd
//
// The envelope and payload schemas are the files given, with the namespace
// placeholders @TRANSFER_NAMESPACE@ and @DATEN_NAMESPACE@ filled in. The
// form's data schema is generated from the form's tables: the section tree
// as nested groups, each group's fields before its sub-groups in table
// order (the order the engine's writer uses), groups repeated up to their
// maximum index, field texts limited to the maximum length of their format.
// Every schema is written to OUTDIR under its name and compressed with
// compress2 at level 9 into OUTCPP as read-only arrays with both sizes.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kalvorrules/meta/DatumFormatRecords.h"
#include "kalvorrules/meta/FormatRecords.h"
#include "kalvorrules/meta/MetaRecords.h"
#include "mirtapi/plugin2/Request.h"
#include "ubar_q35/tools/Einbetten.h"
#include "validator/meta/Namespaces.h"
#include "validator/meta/Q35Tabellen.h"

namespace {

using namespace kalvorrules_48_0;

constexpr const char* kEnvelopeName = "kalvor11_Q35_2022_extern.xsd";
constexpr const char* kFormName = "Q35-2022.xsd";
constexpr const char* kPayloadName = "Q35-2022-Nutzdaten.xsd";

[[noreturn]] void fail(const std::string& text) {
    std::cerr << "mirt_schema_build: " << text << '\n';
    std::exit(1);
}

using mirt::ubar_q35::tools::readFile;
using mirt::ubar_q35::tools::writeFile;

std::string fillIn(std::string text) {
    const std::pair<const char*, const char*> placeholders[] = {
        {"@TRANSFER_NAMESPACE@", mirt::plugin2::iface::kTransferNamespace},
        {"@DATEN_NAMESPACE@", mirt_q35_2022::kDatenNamespace},
    };
    for (const auto& [from, to] : placeholders) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
            text.replace(at, std::strlen(from), to);
    }
    if (text.find('@') != std::string::npos) fail("unknown placeholder left in a schema template");
    return text;
}

// Characters of a UTF-8 text.
int characters(const char* text) {
    int n = 0;
    for (const char* p = text; *p != '\0'; ++p)
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++n;
    return n;
}

// The largest number of characters a value of the field's format may have;
// 0 when its format sets none.
int maxLength(const MetaFeldRecord& f) {
    auto either = [](std::int32_t enforced, std::int32_t published) {
        return enforced > 0 ? enforced : (published > 0 ? published : 0);
    };
    switch (f.typCode) {
        case 0: {
            auto* r = static_cast<const ZahlFormatRecord*>(f.format);
            return either(r->maxLaenge, r->maxLaengeEigenschaft);
        }
        case 1: {
            auto* r = static_cast<const StringFormatRecord*>(f.format);
            return either(r->maxLaenge, r->maxLaengeEigenschaft);
        }
        case 2:
            return characters(static_cast<const DatumFormatRecord*>(f.format)->format);
        case 3: {
            auto* r = static_cast<const DatumBereichFormatRecord*>(f.format);
            return 2 * characters(r->format) + characters(r->trenner);
        }
        case 4:
            return characters(static_cast<const JaFormatRecord*>(f.format)->wertWahr);
        case 5: {
            auto* r = static_cast<const JaNeinFormatRecord*>(f.format);
            return std::max(characters(r->wertWahr), characters(r->wertFalsch));
        }
        case 6: {
            auto* r = static_cast<const VordefiniertFormatRecord*>(f.format);
            return r->maxLaenge > 0 ? r->maxLaenge : 0;
        }
        case 7: {
            int n = 0;
            for (const char* const* w = static_cast<const EnumerationFormatRecord*>(f.format)->werte; *w; ++w)
                n = std::max(n, characters(*w));
            return n;
        }
        case 8: {
            auto* r = static_cast<const OffeneEnumerationFormatRecord*>(f.format);
            return r->maxLaenge > 0 ? r->maxLaenge : 0;
        }
        default:
            return 0;
    }
}

std::string lastComponent(const std::string& path) { return path.substr(path.rfind('/') + 1); }
std::string parentPath(const std::string& path) { return path.substr(0, path.rfind('/')); }

struct Group {
    std::string name;
    std::uint32_t maxIndex = 1;
    std::vector<const MetaFeldRecord*> fields;
    std::vector<const Group*> children;
};

std::string typeName(int length) { return length > 0 ? "Feld" + std::to_string(length) : "Feld"; }

void writeGroup(std::ostream& out, const Group& g, int depth) {
    std::string in(2 * depth, ' ');
    out << in << "<xs:element name=\"" << g.name << "\" minOccurs=\"0\"";
    if (g.maxIndex != 1) out << " maxOccurs=\"" << g.maxIndex << "\"";
    out << ">\n" << in << "  <xs:complexType>\n" << in << "    <xs:sequence>\n";
    for (const MetaFeldRecord* f : g.fields)
        out << in << "      <xs:element name=\"" << lastComponent(f->pfadName) << "\" type=\""
            << typeName(maxLength(*f)) << "\" minOccurs=\"0\"/>\n";
    for (const Group* child : g.children) writeGroup(out, *child, depth + 3);
    out << in << "    </xs:sequence>\n"
        << in << "    <xs:attributeGroup ref=\"ElementAttribute\"/>\n"
        << in << "  </xs:complexType>\n"
        << in << "</xs:element>\n";
}

std::string formSchema() {
    const MetaDatenartRecord& d = mirt_q35_2022::kQ35Beschreibung;
    std::map<std::string, Group> groups;
    std::vector<const Group*> roots;
    for (const MetaContainerRecord* c = mirt_q35_2022::kQ35Container; c->path != nullptr; ++c) {
        Group& g = groups[c->path];
        g.name = lastComponent(c->path);
        g.maxIndex = c->maxIndex == 0 ? 1 : c->maxIndex;
        std::string parent = parentPath(c->path);
        if (parent.empty()) {
            roots.push_back(&g);
        } else {
            auto it = groups.find(parent);
            if (it == groups.end()) fail(std::string("container before its parent: ") + c->path);
            it->second.children.push_back(&g);
        }
    }
    std::set<int> lengths;
    std::size_t fieldCount = 0;
    for (const MetaFeldRecord* const* table = mirt_q35_2022::kQ35FeldTabellen; *table != nullptr; ++table) {
        for (const MetaFeldRecord* f = *table; f->pfadName != nullptr; ++f, ++fieldCount) {
            auto it = groups.find(parentPath(f->pfadName));
            if (it == groups.end()) fail(std::string("field outside every container: ") + f->pfadName);
            it->second.fields.push_back(f);
            lengths.insert(maxLength(*f));
        }
    }
    if (fieldCount != mirt_q35_2022::kAnzahlFelder || groups.size() != mirt_q35_2022::kAnzahlContainer)
        fail("the form's tables do not hold the expected numbers of fields and containers");

    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!-- The declaration data of the form " << d.datenart << " " << d.vz << ", version " << d.version
        << ": generated from the form's tables. -->\n"
        << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns=\"" << d.dvlNamespace
        << "\"\n           targetNamespace=\"" << d.dvlNamespace
        << "\" elementFormDefault=\"qualified\"\n           attributeFormDefault=\"unqualified\" version=\""
        << d.version << "\">\n"
        << "  <xs:element name=\"" << d.xmlRootElementName << "\">\n"
        << "    <xs:complexType>\n"
        << "      <xs:sequence>\n";
    for (const Group* g : roots) writeGroup(out, *g, 4);
    out << "        <xs:element name=\"Anhaenge\" type=\"AnhaengeCType\" minOccurs=\"0\"/>\n"
        << "      </xs:sequence>\n"
        << "      <xs:attribute name=\"version\" type=\"xs:string\" use=\"required\"/>\n"
        << "      <xs:attribute name=\"art\" type=\"xs:string\"/>\n"
        << "      <xs:attribute name=\"wobiId\" type=\"xs:string\"/>\n"
        << "      <xs:attribute name=\"verifikationsId\" type=\"xs:string\"/>\n"
        << "    </xs:complexType>\n"
        << "  </xs:element>\n"
        << "  <xs:attributeGroup name=\"ElementAttribute\">\n"
        << "    <xs:attribute name=\"alias\" type=\"xs:string\"/>\n"
        << "    <xs:attribute name=\"referenzId\" type=\"xs:string\"/>\n"
        << "  </xs:attributeGroup>\n"
        << "  <xs:complexType name=\"AnhaengeCType\">\n"
        << "    <xs:sequence>\n"
        << "      <xs:any namespace=\"##any\" processContents=\"lax\" minOccurs=\"0\" maxOccurs=\"unbounded\"/>\n"
        << "    </xs:sequence>\n"
        << "    <xs:attribute name=\"version\" type=\"xs:string\" use=\"required\"/>\n"
        << "  </xs:complexType>\n";
    for (int length : lengths) {
        std::string base = "xs:string";
        if (length > 0) {
            base = "Text" + std::to_string(length);
            out << "  <xs:simpleType name=\"" << base << "\">\n"
                << "    <xs:restriction base=\"xs:string\">\n"
                << "      <xs:maxLength value=\"" << length << "\"/>\n"
                << "    </xs:restriction>\n"
                << "  </xs:simpleType>\n";
        }
        out << "  <xs:complexType name=\"" << typeName(length) << "\">\n"
            << "    <xs:simpleContent>\n"
            << "      <xs:extension base=\"" << base << "\">\n"
            << "        <xs:attributeGroup ref=\"ElementAttribute\"/>\n"
            << "      </xs:extension>\n"
            << "    </xs:simpleContent>\n"
            << "  </xs:complexType>\n";
    }
    out << "</xs:schema>\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc != 5) fail("usage: mirt_schema_build OUTDIR OUTCPP ENVELOPE.xsd PAYLOAD.xsd");
    const std::string dir = argv[1];
    // Registered in this order: envelope, form, payload.
    const std::pair<const char*, std::string> schemas[] = {
        {kEnvelopeName, fillIn(readFile(argv[3]))},
        {kFormName, formSchema()},
        {kPayloadName, fillIn(readFile(argv[4]))},
    };

    std::ostringstream cpp;
    cpp << "// The form's schemas, zlib-compressed. Generated by mirt_schema_build; do not edit.\n"
        << "#include \"ubar_q35/Schemas.h\"\n\n"
        << "namespace mirt::ubar_q35 {\n\nnamespace {\n\n";
    std::vector<std::size_t> sizes;
    for (std::size_t i = 0; i < std::size(schemas); ++i) {
        const auto& [name, text] = schemas[i];
        writeFile(dir + "/" + name, text);
        cpp << "// " << name << "\nconst unsigned char kSchema" << i << "[] = ";
        mirt::ubar_q35::tools::writeByteArray(cpp, mirt::ubar_q35::tools::compress(text));
        cpp << ";\n\n";
        sizes.push_back(text.size());
    }
    cpp << "}  // namespace\n\nconst unsigned char* const kSchemaStreams[] = {";
    for (std::size_t i = 0; i < std::size(schemas); ++i) cpp << "kSchema" << i << ", ";
    cpp << "nullptr};\nconst char* const kSchemaNames[] = {";
    for (const auto& s : schemas) cpp << '"' << s.first << "\", ";
    cpp << "nullptr};\nconst std::uint32_t kSchemaCompressedSizes[] = {";
    for (std::size_t i = 0; i < std::size(schemas); ++i) cpp << "sizeof kSchema" << i << ", ";
    cpp << "0};\nconst std::uint32_t kSchemaDecompressedSizes[] = {";
    for (std::size_t size : sizes) cpp << size << "u, ";
    cpp << "0};\n\n}  // namespace mirt::ubar_q35\n";
    writeFile(argv[2], cpp.str());
    return 0;
} catch (const std::exception& e) {
    fail(e.what());
}
