/*
 * Draws the layout elements of a print template as text and rectangles on PDF pages. A reference
 * or element leads through conditions and nested layouts down to rows, which are measured here and
 * then take one of two ways: into the page flow, which hands its text lines back through a
 * callback, or straight onto the current page at a fixed spot. The page frame takes the same path
 * once the running data is placed, with absolute_ set for that time. Texts that hold a page number
 * wait in late_ until the frame is drawn, as the total is known only then. A measuring mode walks
 * the page frame without drawing, to find where the page's foot begins.
 */
#include "mirthost/print/Drawing.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <utility>

#include "mirtapi/plugin2/Factories.h"
#include "mirthost/PrintEngine.h"

namespace mirthost {
namespace print {

namespace p2 = mirt::print2;
namespace iface = mirt::plugin2::iface;

namespace {

// Works byte by byte; the cast to unsigned char is needed because toupper is undefined for
// negative values, which the bytes of UTF-8 letters may be.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// Without a logger factory, or when it yields no logger, the text is dropped silently.
void hostLog(int level, const std::string& text) {
    if (auto factory = iface::getFactory<iface::kFactoryLogger>())
        if (iface::IHostLogger* logger = factory()) logger->log(level, text);
}

// Reads the leading number and ignores what follows it: " 12mm" gives 12 and "1,5" gives 1, as
// from_chars knows only the point in any locale. Empty, non-numeric or out-of-range text gives the
// fallback.
double number(const std::string& text, double fallback) {
    double v = fallback;
    const char* b = text.data();
    while (b < text.data() + text.size() && *b == ' ') ++b;
    auto r = std::from_chars(b, text.data() + text.size(), v);
    return r.ec == std::errc() ? v : fallback;
}

// Stricter than number(): the whole text must be the integer, so "12 " and "+3" fail. Empty or
// non-numeric text leaves out untouched, which lets callers preset a default and ignore the
// result; for "12x" the result is false although out already holds 12.
bool integer(const std::string& text, long long& out) {
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Pages count from 1 here. An empty range covers every page; otherwise one matching part is
// enough. With "1,3-5", pages 1, 3, 4 and 5 match and page 2 does not. Parts that are not numbers
// are skipped, so a range made up of such parts matches no page.
bool inRange(const std::string& range, int page, bool pageEmpty) {
    if (range.empty()) return true;
    std::vector<std::string> parts;
    p2::PrintUtil_splitStringX(range, ",", parts);
    for (const std::string& part : parts) {
        // This part asks about the page's content instead of its number, so the caller has to say
        // whether the page is empty.
        if (part == "leere") {
            if (pageEmpty) return true;
            continue;
        }
        const auto dash = part.find('-');
        // The defaults stand for an open side: "-2" covers 1 to 2, and "4-" covers page 4 and all
        // after it.
        long long from = 1, to = LLONG_MAX;
        if (dash == std::string::npos) {
            if (!integer(part, from)) continue;
            to = from;
        } else {
            if (dash > 0 && !integer(part.substr(0, dash), from)) continue;
            if (dash + 1 < part.size() && !integer(part.substr(dash + 1), to)) continue;
        }
        if (page >= from && page <= to) return true;
    }
    return false;
}

Zeichner::Zeichner(PdfDocument& pdf, Seitenfluss& fluss, p2::FormatState& state, p2::ObjectFactory& factory)
    : pdf_(pdf), fluss_(fluss), state_(state), factory_(factory) {
    // The callback holds this, so the object has to stay at its address for as long as the flow
    // may still place rows.
    fluss_.setTextzeile([this](const Zeilenteil& t, const std::string& z, double x, double y) {
        text(x, y, t.breite, t.ausrichtung, t.stil, z, 0);
    });
}

// A reference without a layout is logged and skipped; it does not fail the print.
void Zeichner::zeichne(const std::string& ref) {
    if (ref.empty() || layouts_ == nullptr) return;
    auto it = layouts_->find(ref);
    if (it == layouts_->end()) {
        hostLog(3, "Druck-Engine: Formatvorlage " + ref + " nicht gefunden");
        return;
    }
    zeichneElement(*it->second);
}

// The first alternative whose condition holds is drawn and ends the search, so their order
// matters. One without a condition always applies and serves as the default; nothing after it is
// looked at.
void Zeichner::zeichneElement(const Element& e) {
    if (e.name != "bedingtevorlage") {
        zeichneVorlage(e);
        return;
    }
    const Element* liste = e.child("alternativen");
    // The alternatives may be wrapped in a list element or lie directly below the conditional
    // layout.
    for (const auto& alternative : (liste ? liste : &e)->children) {
        if (alternative->name != "alternative") continue;
        const Element* b = alternative->child("bedingung");
        if (b != nullptr && !condition(*b)) continue;
        if (const Element* v = alternative->child("vorlage")) zeichneVorlage(*v);
        return;
    }
}

// Four conditions are answered here; any other name is taken as a class that the factory has to
// create.
bool Zeichner::condition(const Element& b) {
    const std::string name = b.attributeOr("auswerten");
    auto negated = [&](bool r) { return upper(b.attributeOr("negiert")) == "JA" ? !r : r; };
    if (name == "Bedingung_istWahr") return negated(true);
    // A variable with an empty value counts as not set.
    if (name == "Bedingung_istGesetzt") return negated(!variable(b.attributeOr("varname")).empty());
    if (name == "Bedingung_variablenWert")
        return negated(variable(b.attributeOr("varname")) == b.attributeOr("varstringwert"));
    // Only "groesser" between two integers can hold: 3 and 2 give true. Another operation or an
    // operand that is no integer counts as false before the negation, so with "negiert" it yields
    // true.
    if (name == "Bedingung_arithmetisch") {
        long long a = 0, c = 0;
        const bool ok = integer(expand(b.attributeOr("wert1")), a) && integer(expand(b.attributeOr("wert2")), c);
        return negated(ok && b.attributeOr("operation") == "groesser" && a > c);
    }
    auto predicate = p2::dynamic_pointer_cast<p2::formatting::finder::FormatConditionalAssignmentPredicate>(
        factory_.createInstance(name));
    if (!predicate) throw EngineFailure{PrintEngine::kCodeKlasse, "Bedingung " + name + " kann nicht erzeugt werden"};
    // The predicate gets every attribute but its own class name. That includes "negiert", which is
    // therefore not applied to its result here.
    std::map<std::string, std::string> parameter;
    for (const auto& attr : b.attributes)
        if (attr.first != "auswerten") parameter.insert(attr);
    predicate->setParameters(std::move(parameter));
    return predicate->evaluate(&state_);
}

void Zeichner::zeichneVorlage(const Element& v) {
    auto bekannt = [&](const std::string& n) { return registered_ != nullptr && registered_->count(n) != 0; };
    for (const auto& c : v.children) {
        const std::string& n = c->name;
        if (n == "HaruDruckZeile") {
            // A free text inside a row is drawn at once at its own position and adds nothing to
            // the row's height; only the collected parts are laid out together.
            std::vector<const Element*> teile;
            for (const auto& t : c->children) {
                if (t->name == "HaruDruckText" || t->name == "HaruDruckRechteck")
                    teile.push_back(t.get());
                else if (t->name == "HaruDruckTextFrei")
                    freierText(*t);
                else if (!bekannt(t->name))
                    hostLog(3, "Druck-Engine: unbekanntes Element <" + t->name + ">");
            }
            zeile(*c, teile);
        } else if (n == "HaruDruckText" || n == "HaruDruckRechteck") {
            // Passing the element as both row and part is how zeile() recognises a text or
            // rectangle that stands alone.
            zeile(*c, {c.get()});
        } else if (n == "HaruDruckTextFrei") {
            freierText(*c);
        } else if (n == "bedingtevorlage" || n == "vorlage") {
            // Nested layouts go back through zeichneElement(), so conditions may be nested to any
            // depth.
            zeichneElement(*c);
        } else if (n != "HaruLaufdatenbereich" && !bekannt(n)) {
            hostLog(3, "Druck-Engine: unbekanntes Element <" + n + ">");
        }
    }
}

std::string Zeichner::variable(const std::string& name) const {
    std::string v;
    state_.getCurrentVariables()->getStringVariable(name, v);
    return v;
}

// With x set to "A", "Nr. ${x}" becomes "Nr. A". A backslash before "${" keeps it as literal text,
// and a "${" without a closing brace is copied with all that follows it.
std::string Zeichner::expand(const std::string& text) const {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 3, "\\${") == 0) {
            out += "${";
            i += 3;
            continue;
        }
        if (text.compare(i, 2, "${") == 0) {
            const std::size_t end = text.find('}', i + 2);
            if (end == std::string::npos) {
                out.append(text, i, std::string::npos);
                break;
            }
            const std::string name = text.substr(i + 2, end - i - 2);
            // The page placeholders pass through unchanged, since the number of pages is not known
            // yet; text() recognises them and holds the text back.
            if (name == "haru.seitennummer" || name == "haru.seitengesamt")
                out.append(text, i, end - i + 1);
            else
                out += variable(name);
            i = end + 1;
            continue;
        }
        out += text[i++];
    }
    return out;
}

// An "inhalt" with "${" is a text to expand; otherwise it names the variable
// whose value is printed. Inserted values are not expanded.
std::string Zeichner::resolve(const std::string& inhalt) const {
    if (inhalt.find("${") != std::string::npos) return expand(inhalt);
    return inhalt.empty() ? std::string() : variable(inhalt);
}

TextStil Zeichner::stil(const Element& e) const {
    TextStil s;
    s.fontgroesse = number(e.attributeOr("fontgroesse"), 9);
    // Sizes outside the range above 0 up to 200 fall back to 9, so later measuring never works
    // with a zero or negative size.
    if (s.fontgroesse <= 0 || s.fontgroesse > 200) s.fontgroesse = 9;
    s.fett = e.isTrue("fett");
    s.unterstrichen = e.isTrue("unterstrichen");
    const std::string farbe = e.attributeOr("farbe");
    s.farbe = farbe == "ROT" ? Farbe::kRot : farbe.rfind("GRAU", 0) == 0 ? Farbe::kGrau : Farbe::kSchwarz;
    return s;
}

// Aligns a single line within its width and draws it on the current page. With a width of 60 and a
// text of 20, right alignment shifts it by 40 and centring by 20. A width of 0 leaves it at x
// whatever the alignment.
void Zeichner::text(double x, double y, double breite, const std::string& ausrichtung, const TextStil& s,
                    const std::string& inhalt, double winkel) {
    // The text is stored with its page and unaligned position, because its width depends on the
    // digits put in later.
    if (inhalt.find("${haru.seiten") != std::string::npos) {
        late_.push_back({pdf_.currentPage(), x, y, breite, ausrichtung, s, inhalt, winkel});
        return;
    }
    const std::string a = upper(ausrichtung);
    double dx = 0;
    if (breite > 0 && a.rfind("RECHTS", 0) == 0)
        dx = breite - pdf_.textBreite(inhalt, s);
    else if (breite > 0 && a.rfind("ZENTRIERT", 0) == 0)
        dx = (breite - pdf_.textBreite(inhalt, s)) / 2;
    pdf_.text(x + dx, y, inhalt, s, winkel);
}

// Keeps as many leading characters as fit together with the ellipsis. The ellipsis is appended
// even if the whole text would fit, so callers decide beforehand that shortening is due. If not
// even one character fits, the ellipsis alone is returned.
std::string Zeichner::gekuerzt(const std::string& inhalt, double breite, const TextStil& s) const {
    static const std::string kAuslassung = "\u2026";
    const std::uint32_t auslassung = pdf_.einheiten(kAuslassung, s.fett);
    std::uint32_t bisher = 0;
    std::size_t ende = 0;
    while (ende < inhalt.size()) {
        // Steps over the continuation bytes of a UTF-8 character, so that the cut never falls
        // inside one.
        std::size_t len = 1;
        while (ende + len < inhalt.size() && (static_cast<unsigned char>(inhalt[ende + len]) & 0xC0) == 0x80) ++len;
        const std::uint32_t mit = bisher + pdf_.einheiten(std::string_view(inhalt).substr(ende, len), s.fett);
        if (pdf_.breiteAusEinheiten(mit + auslassung, s) > breite) break;
        bisher = mit;
        ende += len;
    }
    return inhalt.substr(0, ende) + kAuslassung;
}

// Works in two steps: it first measures all parts to get the row's height, then passes the row to
// the flow or draws it. The height has to come first because percentage spacing and anchoring at
// the foot depend on it.
void Zeichner::zeile(const Element& zeile, const std::vector<const Element*>& teile) {
    const int seite = pdf_.currentPage() + 1;
    const bool seiteLeer = fluss_.leer(pdf_.currentPage());
    // Laying out the page frame for every page, no page range applies.
    const bool bereiche = absolute_ && !fussMessen_;
    if (bereiche && !inRange(zeile.attributeOr("druckbereich"), seite, seiteLeer)) return;
    const bool allein = teile.size() == 1 && teile.front() == &zeile;  // a text or rectangle without a line
    const bool verankert = !allein && zeile.attributeOr("verankerung") == "unten";
    // Only rows that grow upwards from the foot matter for measuring it.
    if (fussMessen_ && !verankert) return;
    std::vector<Zeilenteil> gezeichnet;
    double hoehe = 0;
    for (const Element* t : teile) {
        if (bereiche && !allein && !inRange(t->attributeOr("druckbereich"), seite, seiteLeer)) continue;
        Zeilenteil teil;
        teil.x = number(t->attributeOr("xpos"), 0);
        teil.y = number(t->attributeOr("ypos"), 0);
        // Without a width the part reaches to the end of the column: in a column of 170, an xpos
        // of 20 leaves 150.
        teil.breite = number(t->attributeOr("breite"), fluss_.spalte() - teil.x);
        teil.stil = stil(*t);
        if (t->name == "HaruDruckRechteck") {
            teil.rechteck = true;
            teil.hoehe = number(t->attributeOr("hoehe"), 0);
        } else {
            std::string inhalt = resolve(t->attributeOr("inhalt"));
            // An empty text adds neither height nor frame, and it does not use up the pending
            // suffix.
            if (inhalt.empty()) continue;
            // The suffix goes to the first text with content only; the exchange clears it so that
            // the texts after it stay as they are.
            if (!absolute_ && !anhang_.empty()) inhalt += std::exchange(anhang_, std::string());
            // A text wider than its place does not run over its neighbours
            // or off the page: in the flow it is broken into lines as a
            // wrapped text is; placed at a fixed spot (a page's head or foot,
            // where lines below would cover others) it is shortened with an
            // ellipsis.
            const bool zuBreit = teil.breite > 0 && inhalt.find("${haru.seiten") == std::string::npos &&
                                 pdf_.textBreite(inhalt, teil.stil) > teil.breite;
            // A text with a page placeholder is never taken as too wide, since its final width is
            // still open; it is broken only if "textumbruch" asks for it.
            const bool fest = absolute_ || zeile.isTrue("druckAbsolut");
            if (t->isTrue("textumbruch") || (zuBreit && !fest))
                teil.zeilen = pdf_.umbrechen(inhalt, teil.breite, teil.stil);
            else
                teil.zeilen = {zuBreit ? gekuerzt(inhalt, teil.breite, teil.stil) : std::move(inhalt)};
            // "maxZeilen" N: a text of more lines keeps its first N, the
            // last shortened with an ellipsis (a wrapped text in a page's
            // head stays above the head's rule).
            long long hoechstens = 0;
            // A missing, non-numeric or non-positive "maxZeilen" sets no limit.
            if (integer(t->attributeOr("maxZeilen"), hoechstens) && hoechstens > 0 &&
                teil.zeilen.size() > static_cast<unsigned long long>(hoechstens)) {
                const auto n = static_cast<std::size_t>(hoechstens);
                // The last kept line is joined with the one after it, so that the ellipsis follows
                // text that fills the width. With a limit of 2 and five lines, the second and
                // third are joined and shortened. This has to happen before the resize, which
                // discards the third.
                const std::string letzte = teil.zeilen[n - 1] + ' ' + teil.zeilen[n];
                teil.zeilen.resize(n);
                teil.zeilen.back() = gekuerzt(letzte, teil.breite, teil.stil);
            }
            // The given height is a minimum: three lines of 4 in a height of 10 make the part 12
            // high.
            teil.hoehe = std::max(number(t->attributeOr("hoehe"), 0),
                                  teil.zeilenhoehe() * static_cast<double>(teil.zeilen.size()));
            const std::string rahmen = t->attributeOr("rahmen");
            teil.rahmen = !rahmen.empty() && rahmen != "0";
            teil.ausrichtung = t->attributeOr("ausrichtung");
        }
        // The row reaches down to its lowest part, offset included: a part at 2 with height 5 and
        // one at 0 with height 6 give 7.
        hoehe = std::max(hoehe, teil.y + teil.hoehe);
        gezeichnet.push_back(std::move(teil));
    }
    // A row without content takes no space. It returns before extraSpace_ is consumed, which thus
    // stays for the next row that has content.
    if (gezeichnet.empty()) return;
    auto space = [&](const std::string& v) {
        // A percentage refers to the row's own height: "50%" of a row 8 high is 4.
        if (!v.empty() && v.back() == '%') return number(v.substr(0, v.size() - 1), 0) * hoehe / 100.0;
        return number(v, 0);
    };
    const bool absolut = absolute_ || zeile.isTrue("druckAbsolut");
    const double zeileX = allein ? 0 : number(zeile.attributeOr("xpos"), 0);
    if (!absolut) {
        const double davor = space(zeile.attributeOr("platzDavor")) + extraSpace_;
        // Reset at once, so that only one row gets the extra space.
        extraSpace_ = 0;
        for (Zeilenteil& t : gezeichnet) t.x += zeileX;
        // The -1 stays when no usable "blockZusammen" is given, and it differs from a given 0.
        // Negative numbers are raised to 0 and can't be mistaken for it.
        long long zusammenMit = 0, block = 0, blockZusammen = -1;
        integer(zeile.attributeOr("zusammenMit"), zusammenMit);
        // "blockZusammen": a number of rows, or "alle".
        const std::string blockWert = zeile.attributeOr("blockZusammen");
        if (blockWert == "alle")
            blockZusammen = Seitenfluss::kGanzerBlock;
        else if (integer(blockWert, block))
            blockZusammen = std::clamp(block, 0LL, 1000LL);
        fluss_.zeile(std::move(gezeichnet), hoehe, davor, space(zeile.attributeOr("platzDanach")),
                     zeile.isTrue("neueSeite"), static_cast<int>(std::clamp(zusammenMit, 0LL, 1000LL)),
                     static_cast<int>(blockZusammen));
        return;
    }
    // A row anchored at its foot ends at its ypos.
    const double oben = (allein ? 0 : number(zeile.attributeOr("ypos"), 0)) - (verankert ? hoehe : 0);
    // Measuring stops here and keeps the highest top edge seen: a row 12 high anchored at 285
    // begins at 273.
    if (fussMessen_) {
        fussOben_ = std::min(fussOben_, oben);
        return;
    }
    const double links = fluss_.randLinks() + zeileX;
    for (const Zeilenteil& t : gezeichnet) {
        const double x = links + t.x;
        const double y = oben + t.y;
        if (t.rechteck) {
            pdf_.rechteck(x, y, t.breite, t.hoehe);
            continue;
        }
        for (std::size_t i = 0; i < t.zeilen.size(); ++i)
            text(x, y + t.zeilenhoehe() * static_cast<double>(i), t.breite, t.ausrichtung, t.stil, t.zeilen[i], 0);
        // The frame encloses this part's height, not that of the whole row.
        if (t.rahmen) pdf_.rechteck(x, y, t.breite, t.hoehe);
    }
}

// The position counts from the page's edge, without the left margin that rows get. The text is
// neither wrapped nor shortened, and without a width the alignment has no effect.
void Zeichner::freierText(const Element& e) {
    if (fussMessen_) return;
    if (absolute_ && !inRange(e.attributeOr("druckbereich"), pdf_.currentPage() + 1, fluss_.leer(pdf_.currentPage())))
        return;
    const std::string inhalt = resolve(e.attributeOr("inhalt"));
    if (inhalt.empty()) return;
    text(number(e.attributeOr("xpos"), 0), number(e.attributeOr("ypos"), 0), number(e.attributeOr("breite"), 0),
         e.attributeOr("ausrichtung"), stil(e), inhalt, number(e.attributeOr("winkel"), 0));
}

// The output's variables live in a context of their own, so conditions and texts of its layout can
// use them and the next output does not see them.
void Zeichner::zeichneAusgabe(const Element& a) {
    auto kontext = state_.enterContext();
    for (const auto& v : a.children)
        if (v->name == "variable")
            kontext->setStringVariable(v->attributeOr("varname"), v->attributeOr("varstringwert"));
    zeichne(a.attributeOr("vorlageRef"));
    state_.leaveContext();
}

// Runs the outputs with drawing switched off. If no anchored row has content, the page height
// comes back, which the caller reads as having no foot. Page ranges do not count here, so a foot
// meant for some pages only is measured as well.
double Zeichner::fussOben(const std::vector<const Element*>& ausgaben) {
    fussMessen_ = true;
    absolute_ = true;
    fussOben_ = PdfDocument::kHoehe;
    for (const Element* a : ausgaben) zeichneAusgabe(*a);
    absolute_ = false;
    fussMessen_ = false;
    return fussOben_;
}

// Has to run after the flow is finished: it goes back over the existing pages, and the count taken
// here is the total that gets printed.
void Zeichner::seitenrahmen(const std::vector<const Element*>& ausgaben) {
    const int seiten = pdf_.pageCount();
    absolute_ = true;
    for (int p = 0; p < seiten; ++p) {
        pdf_.selectPage(p);
        for (const Element* a : ausgaben) {
            // A variable of the same name overrides the attribute; if there are several, the last
            // one wins.
            std::string bereich = a->attributeOr("druckbereich");
            for (const auto& v : a->children)
                if (v->name == "variable" && v->attributeOr("varname") == "druckbereich")
                    bereich = v->attributeOr("varstringwert");
            if (inRange(bereich, p + 1, fluss_.leer(p))) zeichneAusgabe(*a);
        }
    }
    absolute_ = false;
    // The held-back texts come last because drawing the frame adds to them. They are swapped out
    // first, so that the loop does not run over a list that text() can append to.
    std::vector<LateText> late;
    late.swap(late_);
    for (LateText& t : late) {
        std::string inhalt = t.text;
        for (const auto& [name, wert] : {std::pair<std::string, int>{"${haru.seitennummer}", t.seite + 1},
                                         std::pair<std::string, int>{"${haru.seitengesamt}", seiten}}) {
            // Replaces each occurrence; the digits put in can't form a placeholder, so the search
            // ends. On the third of five pages the two placeholders become 3 and 5.
            for (std::size_t pos; (pos = inhalt.find(name)) != std::string::npos;)
                inhalt.replace(pos, name.size(), std::to_string(wert));
        }
        // text() draws on the current page, so the page the text was stored for has to be selected
        // again. Alignment now works with the final digits.
        pdf_.selectPage(t.seite);
        text(t.x, t.y, t.breite, t.ausrichtung, t.stil, inhalt, t.winkel);
    }
}

}  // namespace print
}  // namespace mirthost
