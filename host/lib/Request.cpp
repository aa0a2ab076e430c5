#include "mirthost/Request.h"

#include <malloc.h>

#include <cctype>
#include <functional>

#include "mirthost/Environment.h"

namespace mirthost {

std::atomic<int> HostHandle::live_{0};
std::atomic<int> ErgebnisEintrag::live_{0};

namespace {

std::atomic<int> liveDefinitions{0};

class FormatierungsInfo : public iface::IFormatierungsInfo {
public:
    explicit FormatierungsInfo(SteuernummerFormat f) : f_(std::move(f)) { ++liveDefinitions; }
    ~FormatierungsInfo() override { --liveDefinitions; }
    int getLaengeBezirksnummer() const override { return f_.laengeBezirk; }
    int getLaengeFinanzamtsnummer() const override { return f_.laengeFinanzamt; }
    int getLaengeGesamt() const override { return f_.laengeGesamt; }
    int getLaengeUnterscheidungsnummer() const override { return f_.laengeUnterscheidung; }
    std::string getPraefix() const override { return f_.praefix; }
    std::string getTrenner1() const override { return f_.trenner1; }
    std::string getTrenner2() const override { return f_.trenner2; }
    std::string getTrenner3() const override { return f_.trenner3; }

private:
    SteuernummerFormat f_;
};

class PruefziffernverfahrenInfo : public iface::IPruefziffernverfahrenInfo {
public:
    explicit PruefziffernverfahrenInfo(PruefziffernVerfahren v) : v_(std::move(v)) { ++liveDefinitions; }
    ~PruefziffernverfahrenInfo() override { --liveDefinitions; }
    std::string getName() const override { return v_.name; }
    std::vector<int> getFaktoren() const override { return v_.faktoren; }
    std::vector<int> getSummanden() const override { return v_.summanden; }

private:
    PruefziffernVerfahren v_;
};

bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (!std::isdigit(c)) return false;
    return true;
}

}  // namespace

bool PluginHost::setPluginVersion(const std::string& p, const std::string& f, const std::string& i) {
    productVersion = p;
    fileVersion = f;
    interfaceVersion = i;
    return true;
}

bool PluginHost::registerService(int type, const std::string& getter, const std::string& plugin,
                                 const std::map<std::string, std::string>& information) {
    registrations.push_back({type, getter, plugin, information});
    return true;
}

const Registration* PluginHost::find(int type) const {
    for (const Registration& r : registrations)
        if (r.type == type) return &r;
    return nullptr;
}

bool sameFileState(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

void VerarbeitungsAuftrag::setSource(const std::string& path, const struct stat& st) {
    sourcePath_ = path;
    source_ = st;
    hasSource_ = S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) == xml_->size();
}

bool VerarbeitungsAuftrag::releaseXml() {
    if (!hasSource_ || released_) return released_;
    datenTeil = {};
    hasDatenTeil = false;
    std::string().swap(datenTeilKopie_);
    xml_ = std::make_shared<std::string>();
    released_ = true;
    return true;
}

const std::string& VerarbeitungsAuftrag::getXml() const {
    if (released_) {
        released_ = false;
        // The same file in the same state gives the same text.
        struct stat vorher, nachher;
        std::string text;
        if (::stat(sourcePath_.c_str(), &vorher) == 0 && sameFileState(vorher, source_) &&
            readWholeFile(sourcePath_, text) && ::stat(sourcePath_.c_str(), &nachher) == 0 &&
            sameFileState(nachher, source_) && text.size() == static_cast<std::size_t>(source_.st_size)) {
            *xml_ = std::move(text);
        } else {
            xmlLost_ = true;
        }
    }
    return *xml_;
}

void VerarbeitungsAuftrag::setXml(const std::string& xml) {
    if (keepOutputXml) {
        // What the plug-in freed to write the text goes back to the system
        // before the copy takes room of its own.
        malloc_trim(0);
        outputXml = xml;
    }
    hasOutputXml = true;
}

void VerarbeitungsAuftrag::setDatenTeil(const char* begin, std::size_t length) {
    const char* anfang = xml_->data();
    if (begin != nullptr && std::less_equal<const char*>()(anfang, begin) &&
        std::less_equal<const char*>()(begin + length, anfang + xml_->size())) {
        datenTeil = std::string_view(begin, length);
    } else {
        datenTeilKopie_.assign(begin != nullptr ? begin : "", begin != nullptr ? length : 0);
        datenTeil = datenTeilKopie_;
    }
    hasDatenTeil = true;
}

VerarbeitungsOptionen::VerarbeitungsOptionen() {
    // State keys are the first two digits of a federal tax-office number.
    landeskuerzel = {{10, "SL"}, {11, "BE"}, {21, "SH"}, {22, "HH"}, {23, "NI"}, {24, "HB"}, {26, "HE"}, {27, "RP"},
                     {28, "BW"}, {30, "BB"}, {31, "ST"}, {32, "SN"}, {40, "MV"}, {41, "TH"}, {51, "NW"}, {52, "NW"},
                     {53, "NW"}, {54, "NW"}, {55, "NW"}, {56, "NW"}, {91, "BY"}, {92, "BY"}};
    bufaNummern = {1010, 1090, 1113, 1116, 2101, 2115, 2201, 2227, 2315, 2324, 2457, 2475,
                   2601, 2613, 2701, 2750, 2801, 2893, 3046, 3101, 3201, 3202, 4071, 4151,
                   5101, 5117, 5133, 5201, 5301, 9101, 9143, 9181, 9198, 9201, 9241};
    // A few country codes (ISO 3166-1): the host accepts them wherever it
    // accepts a state code.
    laenderkuerzel = {"AT", "BE", "CH", "CZ", "DE", "DK", "ES", "FR", "GB", "IT", "LU", "NL", "PL", "US"};
    teleNummern = {"A1B", "K9Z", "123"};

    const SteuernummerFormat slash3{3, 2, 13, 4, "", "/", "/", ""};  // FF/BBB/UUUUP
    const SteuernummerFormat blank3{3, 2, 13, 4, "", " ", " ", ""};  // FF BBB UUUUP
    formate = {
        {28, {3, 2, 13, 4, "", "", "/", ""}},   // FFBBB/UUUUP
        {91, {3, 3, 13, 4, "", "/", "/", ""}},  // FFF/BBB/UUUUP
        {92, {3, 3, 13, 4, "", "/", "/", ""}},
        {11, slash3},
        {22, slash3},
        {23, slash3},
        {27, slash3},
        {24, blank3},
        {21, blank3},
        {26, {3, 2, 13, 4, "0", " ", " ", ""}},  // 0FF BBB UUUUP
        {30, {3, 2, 13, 4, "0", "/", "/", ""}},  // 0FF/BBB/UUUUP
        {40, {3, 2, 13, 4, "0", "/", "/", ""}},
        {10, {3, 2, 13, 4, "0", "/", "/", ""}},
        {32, {3, 2, 13, 4, "2", "/", "/", ""}},  // 2FF/BBB/UUUUP
        {31, {3, 2, 13, 4, "1", "/", "/", ""}},  // 1FF/BBB/UUUUP
        {41, {3, 2, 13, 4, "1", "/", "/", ""}},
    };
    for (int nrw = 51; nrw <= 56; ++nrw) formate[nrw] = {4, 3, 13, 3, "", "/", "/", ""};  // FFF/BBBB/UUUP

    // The states' public check-digit methods over the 13-digit federal form
    // FFFF0BBBUUUUP (NRW: FFFF0BBBBUUUP); position 4 and the digits that only
    // name the state weigh 0.
    const PruefziffernVerfahren elfer{"11er-Verfahren", {0, 5, 4, 3, 0, 2, 7, 6, 5, 4, 3, 2}, {}};
    const PruefziffernVerfahren elferHbHh{"11er-Verfahren", {0, 0, 4, 3, 0, 2, 7, 6, 5, 4, 3, 2}, {}};
    // Berlin accepts a number that holds under either of two factor sets; one
    // method per number can give only one of them (here the second).
    const PruefziffernVerfahren elferNiBe{"11er-Verfahren", {0, 0, 2, 9, 0, 8, 7, 6, 5, 4, 3, 2}, {}};
    const PruefziffernVerfahren zweier{
        "2er-Verfahren", {0, 0, 512, 256, 0, 128, 64, 32, 16, 8, 4, 2}, {0, 0, 9, 8, 0, 7, 6, 5, 4, 3, 2, 1}};
    const PruefziffernVerfahren modElfer{"modifiziertes 11er-Verfahren", {0, 0, 1, 2, 0, 1, 2, 1, 2, 1, 2, 1}, {}};
    const PruefziffernVerfahren nrw{"11er-Verfahren-NRW", {0, 3, 2, 1, 0, 7, 6, 5, 4, 3, 2, 1}, {}};
    for (const auto& [key, code] : landeskuerzel) {
        if (code == "NW")
            verfahren[key] = nrw;
        else if (code == "BW" || code == "HE" || code == "SH")
            verfahren[key] = zweier;
        else if (code == "HB" || code == "HH")
            verfahren[key] = elferHbHh;
        else if (code == "NI" || code == "BE")
            verfahren[key] = elferNiBe;
        else if (code == "RP")
            verfahren[key] = modElfer;
        else
            verfahren[key] = elfer;
        // A distinguishing number of zeros is never issued.
        negativmuster[key] = {{"[0-9]{8}0000[0-9]", "Unterscheidungsnummer 0000"}};
    }
    ewazFinanzaemter = {2801, 5133, 9198, 3046};
    finanzaemter = {{"9198", {"Finanzamt München", "Abteilung III", "Deroystr. 18", "80335 München", "089 1252-0"}},
                    {"5133", {"Finanzamt Düsseldorf-Mitte", "", "Kruppstr. 110", "40227 Düsseldorf", "0211 7798-0"}},
                    {"2801", {"Finanzamt Stuttgart I", "Körperschaften", "Rotebühlplatz 30", "70173 Stuttgart", ""}},
                    {"1113", {"Finanzamt Charlottenburg", "", "Bismarckstr. 48", "10627 Berlin", ""}},
                    {"2601", {"Finanzamt Frankfurt am Main I", "", "Gutleutstr. 5", "60329 Frankfurt am Main", ""}}};
    // Unit-value file numbers: the office's last digits and the file number
    // proper, grouped by hyphens.
    ewazLayouts = {{"9", {3, 19, {3, 3, 4, 3, 3, 1}}},    // BY
                   {"5", {3, 15, {3, 3, 1, 5, 1}}},       // NW
                   {"28", {2, 19, {2, 3, 4, 3, 3, 1}}}};  // BW
}

void VerarbeitungsOptionen::getLandeskuerzel(int landNr, std::string& kuerzel) const {
    auto it = landeskuerzel.find(landNr);
    kuerzel = it == landeskuerzel.end() ? std::string() : it->second;
}

bool VerarbeitungsOptionen::isValidLandeskuerzel(const std::string& kuerzel) const {
    if (laenderkuerzel.count(kuerzel) > 0) return true;
    for (const auto& entry : landeskuerzel)
        if (entry.second == kuerzel) return true;
    return false;
}

iface::IFormatierungsInfo* VerarbeitungsOptionen::getFormatierung(int landNr) const {
    auto it = formate.find(landNr);
    return new FormatierungsInfo(it == formate.end() ? SteuernummerFormat{0, 0, 0, 0, "", "", "", ""} : it->second);
}

iface::IPruefziffernverfahrenInfo* VerarbeitungsOptionen::getPruefziffernverfahren(int landNr, int, int) const {
    auto it = verfahren.find(landNr);
    return new PruefziffernverfahrenInfo(it == verfahren.end() ? PruefziffernVerfahren{} : it->second);
}

std::vector<std::pair<std::string, std::string>> VerarbeitungsOptionen::getTextpaare(int landNr) const {
    auto it = negativmuster.find(landNr);
    return it == negativmuster.end() ? std::vector<std::pair<std::string, std::string>>() : it->second;
}

int VerarbeitungsOptionen::liveDefinitionObjects() { return liveDefinitions; }

int VerarbeitungsOptionen::konvertiereSteuernummer(const std::string& stnr, std::string& druckform) const {
    // Federal form FFFF0BBB...P to the state's display form.
    if (stnr.size() != 13 || !allDigits(stnr)) return 1;
    auto it = formate.find(std::stoi(stnr.substr(0, 2)));
    if (it == formate.end()) return 1;
    const SteuernummerFormat& f = it->second;
    const std::size_t b = static_cast<std::size_t>(f.laengeBezirk);
    const std::size_t u = static_cast<std::size_t>(f.laengeUnterscheidung);
    if (b + u != 7 || f.laengeFinanzamt > 4) return 1;
    druckform = f.praefix + stnr.substr(4 - f.laengeFinanzamt, f.laengeFinanzamt) + f.trenner1 + stnr.substr(5, b) +
                f.trenner2 + stnr.substr(5 + b, u) + f.trenner3 + stnr.substr(12, 1);
    return 0;
}

int VerarbeitungsOptionen::ermittleFinanzamtname(const std::string& finanzamtNr, std::string& name1, std::string& name2,
                                                 std::string& strasse, std::string& plzOrt,
                                                 std::string& telefon) const {
    auto it = finanzaemter.find(finanzamtNr);
    if (it == finanzaemter.end()) return 1;
    name1 = it->second.name1;
    name2 = it->second.name2;
    strasse = it->second.strasse;
    plzOrt = it->second.plzOrt;
    telefon = it->second.telefon;
    return 0;
}

int VerarbeitungsOptionen::convertToBescheidEWAz(const std::string& aktenzeichen, std::string& form) const {
    // Stored form: 4-digit tax office, the state's fixed digit, the file number proper.
    if (!allDigits(aktenzeichen)) return 1;
    auto it = ewazLayouts.find(aktenzeichen.substr(0, 1));
    if (it == ewazLayouts.end()) it = ewazLayouts.find(aktenzeichen.substr(0, 2));
    if (it == ewazLayouts.end() || aktenzeichen.size() != it->second.laenge) return 1;
    const EWAzLayout& l = it->second;
    const std::string digits =
        aktenzeichen.substr(4 - l.finanzamtsziffern, l.finanzamtsziffern) + aktenzeichen.substr(5);
    std::string out;
    std::size_t pos = 0;
    for (std::size_t g : l.gruppen) {
        if (!out.empty()) out += '-';
        out += digits.substr(pos, g);
        pos += g;
    }
    form = out;
    return 0;
}

void ErgebnisListe::createEintrag(std::unique_ptr<iface::IErgebnisEintrag>& eintrag) {
    eintrag.reset(new ErgebnisEintrag);
}

void ErgebnisListe::add(const iface::IErgebnisEintrag& eintrag, const char* kind) {
    const auto* own = dynamic_cast<const ErgebnisEintrag*>(&eintrag);
    // The finding is copied once, into its place in the list; a copy that
    // fails leaves no half of it there.
    ResultEvent& e = events_.emplace_back();
    e.kind = ResultEvent::kFinding;
    try {
        if (own != nullptr) e.finding = own->f;
        e.finding.kind = kind;
    } catch (...) {
        events_.pop_back();
        throw;
    }
    if (own == nullptr) ++foreign_;
}

void ErgebnisListe::addFehler(const iface::IErgebnisEintrag& eintrag) {
    add(eintrag, "error");
    ++fehler_;
}

void ErgebnisListe::addHinweis(const iface::IErgebnisEintrag& eintrag) {
    add(eintrag, "hint");
    ++hinweise_;
}

void ErgebnisListe::addFehlerFelder(const std::string& ticket, const std::string& feldkennung, const std::string& index,
                                    const std::string& ersterIndex, const std::string& zeilennummer,
                                    const iface::Indexfelder& indexfelder, const std::string& usb,
                                    const std::string& privateKennnummer, const std::string& regel,
                                    const std::string& fehlerId, const std::string& text) {
    ResultEvent e{ResultEvent::kFinding, {}, {}, 0, {}};
    e.finding = Finding{"error",     ticket, feldkennung,       index, ersterIndex, zeilennummer,
                        indexfelder, usb,    privateKennnummer, regel, fehlerId,    text};
    events_.push_back(std::move(e));
    ++fehler_;
}

void ErgebnisListe::addFehlercode(const std::string& ticket, int code) {
    events_.push_back({ResultEvent::kCode, {}, ticket, code, {}});
}

void ErgebnisListe::addTeleNummer(const std::string& teleNummer, const std::string& ticket) {
    events_.push_back({ResultEvent::kTeleNummer, {}, ticket, 0, teleNummer});
}

void ErgebnisListe::addOrdnungsmerkmal(const std::string& merkmal, const std::string& ticket) {
    events_.push_back({ResultEvent::kOrdnungsmerkmal, {}, ticket, 0, merkmal});
}

}  // namespace mirthost
