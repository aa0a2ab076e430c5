#include "mirthost/SchemaValidation.h"
#include "mirthost/OutOfMemory.h"
#include "mirthost/Rueckschrieb.h"
#include "mirthost/XercesText.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xercesc/framework/BinOutputStream.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLGrammarPoolImpl.hpp>
#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/LexicalHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace mirthost {

namespace xc = XERCES_CPP_NAMESPACE;

namespace {

// The name a schemaLocation or system id ends in.
std::string dateiname(const std::string& id) {
    const std::size_t slash = id.find_last_of("/\\");
    return slash == std::string::npos ? id : id.substr(slash + 1);
}

// Serves the schemas from memory; anything else resolves to an empty text,
// so the parser never opens a file or a URL.
class Aufloeser : public xc::EntityResolver {
public:
    explicit Aufloeser(const std::map<std::string, std::string>& schemas) : schemas_(schemas) {}

    xc::InputSource* resolveEntity(const XMLCh* const, const XMLCh* const systemId) override {
        const std::string name = dateiname(utf8(systemId));
        auto it = schemas_.find(name);
        static const XMLByte leer[] = "";
        if (it == schemas_.end()) {
            unbekannt.push_back(name);
            return new xc::MemBufInputSource(leer, 0, systemId, false);
        }
        geliefert.push_back(name);
        return new xc::MemBufInputSource(reinterpret_cast<const XMLByte*>(it->second.data()), it->second.size(),
                                         systemId, false);
    }

    std::vector<std::string> unbekannt;
    std::vector<std::string> geliefert;

private:
    const std::map<std::string, std::string>& schemas_;
};

// The bytes of a line end of XML 1.1 beyond those of XML 1.0 at xml[i]
// (0: none): NEL (U+0085) and U+2028; CR NEL counts as one.
std::size_t zeilenendeXml11(const std::string& xml, std::size_t i) {
    if (xml.compare(i, 2, "\xC2\x85") == 0) return 2;
    return xml.compare(i, 3, "\xE2\x80\xA8") == 0 ? 3 : 0;
}

// Where a byte of the delivery stands: its line and its column in
// characters, both from 1, with the line ends the parser counts (LF, CR LF
// and a lone CR; in XML 1.1 also NEL, CR NEL and U+2028).
SchemaError stelle(const std::string& xml, std::size_t von, std::size_t bis, bool xml11, std::string message,
                   bool nichtWohlgeformt = false) {
    unsigned long long zeile = 1, spalte = 1;
    for (std::size_t i = von; i < bis; ++i) {
        const unsigned char c = static_cast<unsigned char>(xml[i]);
        const std::size_t weit = xml11 ? zeilenendeXml11(xml, i) : 0;
        if (c == '\r' && xml11 && zeilenendeXml11(xml, i + 1) == 2) continue;
        if (c == '\n' || weit != 0 || (c == '\r' && (i + 1 >= xml.size() || xml[i + 1] != '\n'))) {
            ++zeile;
            spalte = 1;
            if (weit != 0) i += weit - 1;
        } else if (c != '\r' && (c & 0xC0) != 0x80) {
            ++spalte;
        }
    }
    return SchemaError{zeile, spalte, std::move(message), nichtWohlgeformt};
}

// The encoding of a delivery that is no UTF-8, as its first bytes show it:
// a byte-order mark of UTF-16 or UTF-32, or "<" encoded in one of them.
const char* fremdeKodierung(const std::string& xml) {
    static const struct {
        const char* anfang;
        std::size_t laenge;
        const char* name;
    } kAnfaenge[] = {{"\x00\x00\xFE\xFF", 4, "UTF-32BE"},
                     {"\xFF\xFE\x00\x00", 4, "UTF-32LE"},
                     {"\x00\x00\x00<", 4, "UTF-32BE"},
                     {"<\x00\x00\x00", 4, "UTF-32LE"},
                     {"\xFE\xFF", 2, "UTF-16BE"},
                     {"\xFF\xFE", 2, "UTF-16LE"},
                     {"\x00<", 2, "UTF-16BE"},
                     {"<\x00", 2, "UTF-16LE"}};
    for (const auto& a : kAnfaenge)
        if (xml.compare(0, a.laenge, a.anfang, a.laenge) == 0) return a.name;
    return nullptr;
}

// What precedes the root element: the XML declaration's encoding (empty
// when it names none), whether that is UTF-8 (or none) and XML 1.1 is
// declared in it, and where a DOCTYPE begins (npos: none). The scan passes
// over blanks (with the line ends of the declared version), comments and
// processing instructions and stops at the first other markup; what it
// cannot read is left to the parser.
struct Prolog {
    std::string encoding;
    bool utf8 = true;
    bool xml11 = false;
    std::size_t doctype = std::string::npos;
};

Prolog prolog(const std::string& xml, std::size_t i) {
    Prolog p;
    const auto blank = [&](std::size_t k) {
        return k < xml.size() && (xml[k] == ' ' || xml[k] == '\t' || xml[k] == '\r' || xml[k] == '\n');
    };
    if (xml.compare(i, 5, "<?xml") == 0 && blank(i + 5)) {
        const std::size_t ende = xml.find("?>", i);
        if (ende == std::string::npos) return p;
        const std::string decl = xml.substr(i, ende - i);
        const auto wert = [&decl](const char* name) {
            const std::size_t e = decl.find(name);
            const std::size_t k = e == std::string::npos ? e : decl.find_first_of("\"'", e);
            const std::size_t schluss = k == std::string::npos ? k : decl.find(decl[k], k + 1);
            return schluss == std::string::npos ? std::string() : decl.substr(k + 1, schluss - k - 1);
        };
        p.encoding = wert("encoding");
        std::string kodierung = p.encoding;
        std::transform(kodierung.begin(), kodierung.end(), kodierung.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        p.utf8 = kodierung.empty() || kodierung == "UTF-8";
        p.xml11 = p.utf8 && wert("version") == "1.1";
        i = ende + 2;
    }
    while (i < xml.size()) {
        if (blank(i)) {
            ++i;
        } else if (const std::size_t weit = p.xml11 ? zeilenendeXml11(xml, i) : 0) {
            i += weit;
        } else if (xml.compare(i, 4, "<!--") == 0) {
            const std::size_t ende = xml.find("-->", i + 4);
            if (ende == std::string::npos) break;
            i = ende + 3;
        } else if (xml.compare(i, 2, "<?") == 0) {
            const std::size_t ende = xml.find("?>", i + 2);
            if (ende == std::string::npos) break;
            i = ende + 2;
        } else {
            if (xml.compare(i, 9, "<!DOCTYPE") == 0) p.doctype = i;
            break;
        }
    }
    return p;
}

// The first byte from `i` on that does not belong to a UTF-8 character
// (npos: none): no overlong form, no surrogate, nothing past U+10FFFF.
std::size_t keinUtf8(const std::string& xml, std::size_t i) {
    const auto* b = reinterpret_cast<const unsigned char*>(xml.data());
    const std::size_t n = xml.size();
    while (i < n) {
        const unsigned c = b[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t laenge = 0;
        unsigned min2 = 0x80, max2 = 0xBF;
        if (c >= 0xC2 && c <= 0xDF)
            laenge = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            laenge = 3;
            if (c == 0xE0) min2 = 0xA0;
            if (c == 0xED) max2 = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            laenge = 4;
            if (c == 0xF0) min2 = 0x90;
            if (c == 0xF4) max2 = 0x8F;
        } else {
            return i;
        }
        if (i + laenge > n || b[i + 1] < min2 || b[i + 1] > max2) return i;
        for (std::size_t k = 2; k < laenge; ++k)
            if ((b[i + k] & 0xC0) != 0x80) return i;
        i += laenge;
    }
    return std::string::npos;
}

// Declarations nest a few dozen levels; a far deeper delivery is refused at
// the first element below the limit, before the validation's cost per level
// adds up (the plug-in's reader has the same limit).
constexpr int kTiefsteEbene = 512;

// A DOCTYPE is refused before its declarations are read (the scan of the
// prolog finds it before the parse), and so is an element below the
// deepest level. The handler also reads the transfer header's DatenArt
// (Kalvor/TransferHeader/DatenArt).
struct Abbruch {
    SchemaError fehler;
};
class OhneDoctype : public xc::DefaultHandler {
public:
    void startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        throw Abbruch{hier("a DOCTYPE is not accepted")};
    }

    void startDocument() override {
        tiefe_ = 0;
        imKopf_ = inDatenArt_ = false;
        datenArt.clear();
        datenArtZeile = datenArtSpalte = 0;
        hatDatenArt = false;
    }
    // Names compare as the parser hands them over: only the data kind's text
    // is ever transcoded.
    void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) override {
        // Only the levels where the blocks' places are found.
        if (orte != nullptr && tiefe_ < 3) orte->prefixMapping(prefix, uri);
    }
    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const,
                      const xc::Attributes&) override {
        static constexpr XMLCh kTransferHeader[] = u"TransferHeader";
        static constexpr XMLCh kDatenArt[] = u"DatenArt";
        if (++tiefe_ > kTiefsteEbene) {
            throw Abbruch{hier("the elements nest deeper than " + std::to_string(kTiefsteEbene) + " levels")};
        }
        if (tiefe_ == 2) imKopf_ = xc::XMLString::equals(localname, kTransferHeader);
        inDatenArt_ = imKopf_ && tiefe_ == 3 && xc::XMLString::equals(localname, kDatenArt);
        if (inDatenArt_ && locator_ != nullptr) {
            hatDatenArt = true;
            datenArtZeile = static_cast<unsigned long long>(locator_->getLineNumber());
            datenArtSpalte = static_cast<unsigned long long>(locator_->getColumnNumber());
        }
        // The parser stands just after the start tag.
        if (orte != nullptr && tiefe_ <= 3)
            orte->startElement(uri, localname,
                               Blockorte::startTagBefore(*text, 0, static_cast<std::size_t>(reader->getSrcOffset())));
    }
    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        inDatenArt_ = false;
        if (orte != nullptr && tiefe_ <= 3) orte->endElement(static_cast<std::size_t>(reader->getSrcOffset()));
        --tiefe_;
    }
    void characters(const XMLCh* const chars, const XMLSize_t length) override {
        if (!inDatenArt_ || length == 0) return;
        xc::TranscodeToStr t(chars, length, "UTF-8");
        datenArt.append(reinterpret_cast<const char*>(t.str()), t.length());
    }
    void setDocumentLocator(const xc::Locator* const locator) override { locator_ = locator; }

    std::string datenArt;
    bool hatDatenArt = false;
    unsigned long long datenArtZeile = 0, datenArtSpalte = 0;
    // Where the data blocks stand, when asked for: the parse's reader and
    // the text it reads.
    Blockorte* orte = nullptr;
    const xc::SAX2XMLReader* reader = nullptr;
    const std::string* text = nullptr;

private:
    // An error at the parser's place.
    SchemaError hier(std::string message) const {
        if (locator_ == nullptr) return SchemaError{0, 0, std::move(message)};
        return SchemaError{static_cast<unsigned long long>(locator_->getLineNumber()),
                           static_cast<unsigned long long>(locator_->getColumnNumber()), std::move(message)};
    }

    const xc::Locator* locator_ = nullptr;
    int tiefe_ = 0;
    bool imKopf_ = false, inDatenArt_ = false;
};

class Fehlersammler : public xc::ErrorHandler {
public:
    void warning(const xc::SAXParseException&) override {}
    void error(const xc::SAXParseException& e) override { add(e); }
    // The parser's fatal errors are those of well-formedness.
    void fatalError(const xc::SAXParseException& e) override { add(e, true); }
    void resetErrors() override { fehler.clear(); }

    std::vector<SchemaError> fehler;

private:
    void add(const xc::SAXParseException& e, bool nichtWohlgeformt = false) {
        fehler.push_back(SchemaError{static_cast<unsigned long long>(e.getLineNumber()),
                                     static_cast<unsigned long long>(e.getColumnNumber()), utf8(e.getMessage()),
                                     nichtWohlgeformt});
    }
};

// Prepared grammars: the schema texts they were loaded from (root first),
// then the grammar pool as Xerces serialises it. Only an exact match of the
// served texts takes the pool; any other schema is loaded as before.
constexpr char kVorbereitetKennung[8] = {'M', 'H', 'G', 'R', 'A', 'M', '0', '1'};

const unsigned char* gVorbereitet = nullptr;
std::size_t gVorbereitetGroesse = 0;
bool gVorbereitetAbgebbar = false;

// Gives the whole pages of read-only mapped bytes back once they are read:
// they are read again from their file if ever touched, and they no longer
// count towards the resident memory of the run that follows.
struct SeitenAbgabe {
    ~SeitenAbgabe() {
        if (!gVorbereitetAbgebbar) return;
        const auto seite = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        const auto anfang = reinterpret_cast<std::uintptr_t>(gVorbereitet);
        const std::uintptr_t von = (anfang + seite - 1) & ~(seite - 1);
        const std::uintptr_t bis = (anfang + gVorbereitetGroesse) & ~(seite - 1);
        if (bis > von) madvise(reinterpret_cast<void*>(von), bis - von, MADV_DONTNEED);
    }
};

void schreibeZahl(std::string& out, std::uint64_t n) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xff));
}

void schreibeText(std::string& out, const std::string& t) {
    schreibeZahl(out, t.size());
    out += t;
}

class Leser {
public:
    Leser(const unsigned char* data, std::size_t size) : p_(data), ende_(data + size) {}
    bool zahl(std::uint64_t& n) {
        if (ende_ - p_ < 8) return false;
        n = 0;
        for (int i = 0; i < 8; ++i) n |= static_cast<std::uint64_t>(p_[i]) << (8 * i);
        p_ += 8;
        return true;
    }
    // The next text, compared with an expected one without copying it.
    bool gleich(const std::string& erwartet) {
        std::uint64_t n = 0;
        if (!zahl(n) || n != erwartet.size() || static_cast<std::uint64_t>(ende_ - p_) < n) return false;
        if (std::memcmp(p_, erwartet.data(), erwartet.size()) != 0) return false;
        p_ += n;
        return true;
    }
    bool text(std::string& t) {
        std::uint64_t n = 0;
        if (!zahl(n) || static_cast<std::uint64_t>(ende_ - p_) < n) return false;
        t.assign(reinterpret_cast<const char*>(p_), n);
        p_ += n;
        return true;
    }
    bool kennung() {
        if (ende_ - p_ < 8 || std::memcmp(p_, kVorbereitetKennung, 8) != 0) return false;
        p_ += 8;
        return true;
    }
    const unsigned char* rest() const { return p_; }
    std::size_t restGroesse() const { return static_cast<std::size_t>(ende_ - p_); }

private:
    const unsigned char* p_;
    const unsigned char* ende_;
};

class InString : public xc::BinOutputStream {
public:
    explicit InString(std::string& out) : out_(out) {}
    void writeBytes(const XMLByte* const data, const XMLSize_t n) override {
        out_.append(reinterpret_cast<const char*>(data), n);
    }
    XMLFilePos curPos() const override { return out_.size(); }

private:
    std::string& out_;
};

class AusSpeicher : public xc::BinInputStream {
public:
    AusSpeicher(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    XMLFilePos curPos() const override { return pos_; }
    XMLSize_t readBytes(XMLByte* const to, const XMLSize_t max) override {
        const std::size_t n = std::min<std::size_t>(max, size_ - pos_);
        std::memcpy(to, data_ + pos_, n);
        pos_ += n;
        return n;
    }
    const XMLCh* getContentType() const override { return nullptr; }

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// The memory of the prepared grammars while they are loaded: blocks mapped
// for them alone and handed out in turn, never freed one by one. The
// loading allocates and frees a great many small objects (each content
// model is built anew); the blocks go back to the system whole, with the
// validator. Once the grammars are loaded (`schliesse`), allocations go to
// the process's memory manager again, so a long validation does not grow
// the blocks.
class Grammatikspeicher : public xc::MemoryManager {
public:
    Grammatikspeicher() : reserve_(static_cast<char*>(neuerBlock(kBlockgroesse))) {}
    Grammatikspeicher(const Grammatikspeicher&) = delete;
    Grammatikspeicher& operator=(const Grammatikspeicher&) = delete;
    ~Grammatikspeicher() override {
        for (const Block& b : bloecke_) munmap(b.anfang, b.groesse);
    }

    xc::MemoryManager* getExceptionMemoryManager() override { return xc::XMLPlatformUtils::fgMemoryManager; }

    void* allocate(XMLSize_t groesse) override {
        if (groesse > kGroessteAnforderung) throw xc::OutOfMemoryException();
        const std::size_t n = std::max<std::size_t>(kAusrichtung, (groesse + kAusrichtung - 1) & ~(kAusrichtung - 1));
        if (abbau_ && n <= kBlockgroesse - reserveBelegt_) {
            void* p = reserve_ + reserveBelegt_;
            reserveBelegt_ += n;
            return p;
        }
        try {
            return belege(groesse, n);
        } catch (...) {
            // What unwinds from here frees what it built, and allocates
            // while it does.
            abbau_ = true;
            throw;
        }
    }

    void deallocate(void* p) override {
        if (p == nullptr || inBloecken(p)) return;
        xc::XMLPlatformUtils::fgMemoryManager->deallocate(p);
    }

    void schliesse() { geschlossen_ = true; }
    // From here on the pool is torn down: what that allocates (Xerces
    // allocates while it frees a content model) comes from a block mapped
    // for it beforehand, since a teardown that ran out of memory would end
    // the process from a destructor. The same holds once an allocation
    // failed: the unwinding frees what was built.
    void oeffneFuerAbbau() { abbau_ = true; }

private:
    static constexpr std::size_t kAusrichtung = 16;
    static constexpr std::size_t kBlockgroesse = std::size_t{1} << 20;
    static constexpr std::size_t kGroessteAnforderung = std::size_t{1} << 40;

    struct Block {
        char* anfang;
        std::size_t groesse;
    };

    // `groesse` bytes (`n` aligned) while the grammars are loaded, from the
    // process's memory manager once they are.
    void* belege(XMLSize_t groesse, std::size_t n) {
        if (geschlossen_) return xc::XMLPlatformUtils::fgMemoryManager->allocate(groesse);
        if (n > kBlockgroesse / 4) return neuerBlock(n);
        if (n > frei_) {
            naechster_ = static_cast<char*>(neuerBlock(kBlockgroesse));
            frei_ = kBlockgroesse;
        }
        void* p = naechster_;
        naechster_ += n;
        frei_ -= n;
        return p;
    }

    // A block of at least n bytes, its address kept in order.
    void* neuerBlock(std::size_t n) {
        const auto seite = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        const std::size_t groesse = (n + seite - 1) / seite * seite;
        void* p = mmap(nullptr, groesse, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw xc::OutOfMemoryException();
        const Block b{static_cast<char*>(p), groesse};
        try {
            bloecke_.insert(std::upper_bound(bloecke_.begin(), bloecke_.end(), b,
                                             [](const Block& x, const Block& y) { return x.anfang < y.anfang; }),
                            b);
        } catch (const std::bad_alloc&) {
            munmap(p, groesse);
            throw xc::OutOfMemoryException();
        }
        return p;
    }

    // Whether p lies in a block. What is freed together was mostly
    // allocated together: the block found last is asked first.
    bool inBloecken(const void* p) {
        const auto* c = static_cast<const char*>(p);
        if (c >= zuletzt_.anfang && c < zuletzt_.anfang + zuletzt_.groesse) return true;
        auto it = std::upper_bound(bloecke_.begin(), bloecke_.end(), c,
                                   [](const char* x, const Block& b) { return x < b.anfang; });
        if (it == bloecke_.begin()) return false;
        --it;
        if (c >= it->anfang + it->groesse) return false;
        zuletzt_ = *it;
        return true;
    }

    std::vector<Block> bloecke_;
    Block zuletzt_{nullptr, 0};
    char* naechster_ = nullptr;
    std::size_t frei_ = 0;
    bool geschlossen_ = false;
    bool abbau_ = false;
    char* reserve_;
    std::size_t reserveBelegt_ = 0;
};

}  // namespace

struct SchemaValidator::Impl {
    std::map<std::string, std::string> schemas;
    std::string root;
    // The memory of a prepared pool; it outlives the pool.
    std::unique_ptr<Grammatikspeicher> speicher;
    std::unique_ptr<xc::XMLGrammarPool> pool;
    std::unique_ptr<xc::SAX2XMLReader> reader;
    std::unique_ptr<Aufloeser> aufloeser;
    Fehlersammler fehler;
    OhneDoctype inhalt;
    // The served schemas in the order the loader asked for them.
    std::vector<std::string> geliefert;
    bool vorbereitet = false;

    // The prepared pool, when it was written from exactly these schemas,
    // in the memory `speicher` is given.
    std::unique_ptr<xc::XMLGrammarPool> vorbereitetePool(std::unique_ptr<Grammatikspeicher>& speicher) const;
};

std::unique_ptr<xc::XMLGrammarPool> SchemaValidator::Impl::vorbereitetePool(
    std::unique_ptr<Grammatikspeicher>& speicher) const {
    if (gVorbereitet == nullptr) return nullptr;
    const SeitenAbgabe abgabe;
    Leser l(gVorbereitet, gVorbereitetGroesse);
    std::uint64_t anzahl = 0;
    if (!l.kennung() || !l.gleich(root) || !l.zahl(anzahl) || anzahl != schemas.size()) return nullptr;
    for (std::uint64_t i = 0; i < anzahl; ++i) {
        std::string name;
        if (!l.text(name)) return nullptr;
        auto it = schemas.find(name);
        if (it == schemas.end() || !l.gleich(it->second)) return nullptr;
    }
    auto eigener = std::make_unique<Grammatikspeicher>();
    std::unique_ptr<xc::XMLGrammarPool> pool;
    bool ohneSpeicher = false;
    try {
        pool.reset(new (eigener.get()) xc::XMLGrammarPoolImpl(eigener.get()));
        AusSpeicher quelle(l.rest(), l.restGroesse());
        pool->deserializeGrammars(&quelle);
        eigener->schliesse();
        speicher = std::move(eigener);
        return pool;
    } catch (const xc::OutOfMemoryException&) {
        ohneSpeicher = true;
    } catch (const std::bad_alloc&) {
        ohneSpeicher = true;
    } catch (...) {
        // Written by another Xerces, or damaged: the schemas are loaded.
    }
    eigener->oeffneFuerAbbau();
    pool.reset();
    if (ohneSpeicher) throwOutOfMemory();
    return nullptr;
}

void SchemaValidator::usePrepared(const unsigned char* data, std::size_t size, bool mappedReadOnly) {
    gVorbereitet = data;
    gVorbereitetGroesse = size;
    gVorbereitetAbgebbar = mappedReadOnly;
}

bool SchemaValidator::writePrepared(std::string& out) const {
    const Impl& d = *impl_;
    if (!d.reader) return false;
    // Only the texts the loading used: the host serves a schema's closure.
    std::map<std::string, const std::string*> benutzt;
    for (const std::string& name : d.geliefert) benutzt.emplace(name, &d.schemas.at(name));
    benutzt.emplace(d.root, &d.schemas.at(d.root));
    out.assign(kVorbereitetKennung, sizeof kVorbereitetKennung);
    schreibeText(out, d.root);
    schreibeZahl(out, benutzt.size());
    for (const auto& [name, text] : benutzt) {
        schreibeText(out, name);
        schreibeText(out, *text);
    }
    try {
        InString ziel(out);
        d.pool->serializeGrammars(&ziel);
    } catch (...) {
        out.clear();
        return false;
    }
    return true;
}

bool SchemaValidator::fromPrepared() const { return impl_->vorbereitet; }

SchemaValidator::SchemaValidator(std::map<std::string, std::string> schemas, std::string root)
    : impl_(new Impl{std::move(schemas), std::move(root), nullptr, nullptr, nullptr, nullptr, {}, {}, {}, false}) {}

SchemaValidator::~SchemaValidator() {
    impl_->reader.reset();
    // What the pool allocated while validating is freed with it; what it
    // loaded goes back with the blocks, as does what its teardown takes.
    if (impl_->speicher) impl_->speicher->oeffneFuerAbbau();
    impl_->pool.reset();
    delete impl_;
}

bool SchemaValidator::prepare(std::string& error) {
    Impl& d = *impl_;
    auto it = d.schemas.find(d.root);
    if (it == d.schemas.end()) {
        error = "the root schema " + d.root + " is not served";
        return false;
    }
    try {
        // A second call starts afresh: the reader, then the pool and last
        // the blocks it may lie in.
        d.reader.reset();
        if (d.speicher) d.speicher->oeffneFuerAbbau();
        d.pool.reset();
        d.speicher.reset();
        std::unique_ptr<xc::XMLGrammarPool> vorbereitet = d.vorbereitetePool(d.speicher);
        const bool geladen = vorbereitet != nullptr;
        if (geladen)
            d.pool = std::move(vorbereitet);
        else
            d.pool = std::make_unique<xc::XMLGrammarPoolImpl>(xc::XMLPlatformUtils::fgMemoryManager);
        d.reader.reset(xc::XMLReaderFactory::createXMLReader(xc::XMLPlatformUtils::fgMemoryManager, d.pool.get()));
        xc::SAX2XMLReader& r = *d.reader;
        r.setFeature(xc::XMLUni::fgSAX2CoreNameSpaces, true);
        r.setFeature(xc::XMLUni::fgSAX2CoreValidation, true);
        r.setFeature(xc::XMLUni::fgXercesDynamic, false);
        r.setFeature(xc::XMLUni::fgXercesSchema, true);
        r.setFeature(xc::XMLUni::fgXercesSchemaFullChecking, true);
        r.setFeature(xc::XMLUni::fgXercesHandleMultipleImports, true);
        // Only the loaded grammars: a schemaLocation in the delivery loads nothing.
        r.setFeature(xc::XMLUni::fgXercesUseCachedGrammarInParse, true);
        r.setFeature(xc::XMLUni::fgXercesLoadSchema, false);
        r.setFeature(xc::XMLUni::fgXercesLoadExternalDTD, false);
        r.setFeature(xc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
        r.setFeature(xc::XMLUni::fgXercesIdentityConstraintChecking, true);
        d.aufloeser = std::make_unique<Aufloeser>(d.schemas);
        r.setEntityResolver(d.aufloeser.get());
        r.setErrorHandler(&d.fehler);
        r.setContentHandler(&d.inhalt);
        r.setLexicalHandler(&d.inhalt);
        if (geladen) {
            d.vorbereitet = true;
            r.setFeature(xc::XMLUni::fgXercesCacheGrammarFromParse, false);
            return true;
        }
        xc::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(it->second.data()), it->second.size(),
                                     d.root.c_str(), false);
        d.fehler.fehler.clear();
        xc::Grammar* g = r.loadGrammar(quelle, xc::Grammar::SchemaGrammarType, true);
        if (g == nullptr || !d.fehler.fehler.empty() || !d.aufloeser->unbekannt.empty()) {
            error = "the schema " + d.root + " does not load";
            if (!d.aufloeser->unbekannt.empty())
                error += ": " + d.aufloeser->unbekannt.front() + " is not served";
            else if (!d.fehler.fehler.empty())
                error += ": " + d.fehler.fehler.front().message;
            d.reader.reset();
            return false;
        }
        d.geliefert = d.aufloeser->geliefert;
        r.setFeature(xc::XMLUni::fgXercesCacheGrammarFromParse, false);
        return true;
    } catch (const xc::OutOfMemoryException&) {
        throwOutOfMemory();
    } catch (const xc::XMLException& e) {
        error = "the schemas do not load: " + utf8(e.getMessage());
    } catch (const xc::SAXException& e) {
        error = "the schemas do not load: " + utf8(e.getMessage());
    }
    d.reader.reset();
    return false;
}

std::vector<SchemaError> SchemaValidator::validate(const std::string& xml, const std::string& datenArt,
                                                   Blockorte* blocks) {
    Impl& d = *impl_;
    if (!d.reader) return {SchemaError{0, 0, "the schemas are not loaded"}};
    d.fehler.fehler.clear();
    // The plug-in reads UTF-8 only: a delivery in UTF-16 or UTF-32 is named
    // as such (its NUL bytes are no fault of their own).
    if (const char* kodierung = fremdeKodierung(xml))
        return {SchemaError{1, 1, std::string("the delivery is encoded in ") + kodierung + "; only UTF-8 is accepted"}};
    const std::size_t anfang = xml.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    const Prolog p = prolog(xml, anfang);
    if (p.doctype != std::string::npos) return {stelle(xml, anfang, p.doctype, p.xml11, "a DOCTYPE is not accepted")};
    // A byte that is no UTF-8 where UTF-8 is read: at its own place (the
    // parser decodes ahead and names the place it decoded from).
    if (p.utf8) {
        const std::size_t falsch = keinUtf8(xml, anfang);
        if (falsch != std::string::npos) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(xml[falsch]));
            return {stelle(xml, anfang, falsch, p.xml11,
                           std::string("the byte ") + byte + " is not UTF-8, the encoding the delivery is read in",
                           true)};
        }
    }
    // A NUL byte is no XML character, and the parser would take it for the
    // end of its input, passing over what follows.
    if (const void* nul = std::memchr(xml.data(), 0, xml.size())) {
        return {stelle(xml, anfang, static_cast<std::size_t>(static_cast<const char*>(nul) - xml.data()), p.xml11,
                       "a NUL byte is not an XML character", true)};
    }
    // The block places the parse meets, for the written-back delivery.
    struct Ohne {
        OhneDoctype& inhalt;
        ~Ohne() { inhalt.orte = nullptr; }
    } ohne{d.inhalt};
    try {
        // The input source allocates (its name), so it is made where a want
        // of memory is caught.
        xc::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "delivery", false);
        // The parse reads the text where it lies: a copy would hold the
        // delivery twice while the plug-in works beside it.
        quelle.setCopyBufToStream(false);
        d.reader->setFeature(xc::XMLUni::fgXercesCalculateSrcOfs, blocks != nullptr);
        d.inhalt.orte = blocks;
        d.inhalt.reader = d.reader.get();
        d.inhalt.text = &xml;
        d.reader->parse(quelle);
    } catch (const xc::SAXParseException&) {
        // Already recorded by the error handler.
    } catch (const Abbruch& a) {
        d.fehler.fehler.push_back(a.fehler);
    } catch (const xc::OutOfMemoryException&) {
        throwOutOfMemory();
    } catch (const xc::XMLException& e) {
        d.fehler.fehler.push_back(SchemaError{0, 0, utf8(e.getMessage())});
    } catch (const xc::SAXException& e) {
        d.fehler.fehler.push_back(SchemaError{0, 0, utf8(e.getMessage())});
    }
    // The envelope leaves the transfer header open; the data kind must be
    // the plug-in's.
    if (d.fehler.fehler.empty() && !datenArt.empty() && d.inhalt.hatDatenArt && d.inhalt.datenArt != datenArt) {
        d.fehler.fehler.push_back(SchemaError{
            d.inhalt.datenArtZeile, d.inhalt.datenArtSpalte,
            "the delivery's DatenArt '" + d.inhalt.datenArt + "' is not the plug-in's data kind '" + datenArt + "'"});
    }
    return d.fehler.fehler;
}

}  // namespace mirthost
