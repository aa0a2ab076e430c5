/*
 * Queues the format contexts whose block text holds a reference and rewrites that text in the
 * context itself when a data field begins. The queue is the only state kept between the two hooks,
 * and the text goes back into the context after each replacement, so an early stop keeps what was
 * done so far. Index numbers come from the local variable store and field values from the print
 * data, so both must be present before a context is resolved.
 */
#include "comp/mirtzok2/print/BlockVariableAttendant.h"

#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/data/ZOKIdentifier.h"
#include "comp/mirtzok2/print/PrintVariablen.h"
#include "util/StringConversion.h"
#include "util/StringUtils.h"

namespace mirt::print2 {

namespace iface = plugin2::iface;

namespace {

const std::string kBlockText = "block.text";

const std::string& feldIndex() {
    static const std::string prefix("feld.index.");
    return prefix;
}

void log(int level, const std::string& text) { zok2::getLogger()->log(level, text); }

// "feld.index." + level of the local store; 1 when undefined.
int instanz(const FormatStateVariables& lokal, long ebene) {
    int n = 1;
    lokal.getIntVariable(feldIndex() + util::toString(ebene), n);
    return n;
}

}  // namespace

// The class [^{.\$] keeps a name from running past a dot, a brace or the next dollar sign.
// "$Beteiligter.Wert$" gives "Beteiligter" as group 1.
BlockVariableAttendant::BlockVariableAttendant()
    : anyReference_("(?:\\$[^{.\\$]+.Wert\\$|\\$#[^{.\\$]+\\$)", true),
      valueReference_("\\$([^{.\\$]+)\\.Wert\\$", true),
      indexReference_("\\$#([^{.\\$]+)\\$", true) {}

BlockVariableAttendant::~BlockVariableAttendant() = default;

void BlockVariableAttendant::onFormatContext(FormatState*, BaseIntrusivePtr<FormatContext> context) {
    if (!context) return;
    std::string text;
    context->getStringVariable(kBlockText, text);
    if (text.empty()) return;
    util::RegexMatcher matcher(anyReference_, text);
    // Contexts that are null or have no matching text never enter the queue, which is why
    // beginDataField can dereference each entry without a check.
    if (matcher.findFirst()) pending_.push_back(std::move(context));
}

void BlockVariableAttendant::beginDataField(FormatState* state, FormatTemplateInstanceAbstract*, DataField*) {
    const BaseIntrusivePtr<FormatStateVariables> lokal = lokaleVariablen(state);
    // Without a local store the queue stays as it is, and a later field tries again.
    if (!lokal || pending_.empty()) return;
    BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service;
    iface::IPrintDaten* daten =
        state->getService(DataSetServiceMIRTDataImpl::getDataSetServiceName(), service) && service
            ? service->getPrintDaten()
            : nullptr;
    if (daten == nullptr) {
        // Only the newest context is dropped; the others wait for the next field.
        pending_.pop_back();
        log(4, "Es kann kein Steuerfallobjekt im BasicIteratorAttendant ermittelt werden.");
        return;
    }
    while (!pending_.empty()) {
        // Taken off the queue before the work starts, this pointer keeps the context alive during
        // resolve. A context gets one attempt: references left over are not tried at the next
        // field.
        const BaseIntrusivePtr<FormatContext> context = std::move(pending_.back());
        pending_.pop_back();
        if (!resolve(*context, *lokal, *daten))
            log(3, "Zu viele Ersetzungen im Blocktext - die restlichen Verweise bleiben unveraendert");
    }
}

// Value references go first, so an index reference that a display value brings in is still found
// by the second loop. True does not mean that every reference was filled, since a break also ends
// there.
bool BlockVariableAttendant::resolve(FormatContext& context, FormatStateVariables& lokal, iface::IPrintDaten& daten) {
    std::string text;
    context.getStringVariable(kBlockText, text);
    int ersetzungen = 0;
    // Every search starts again from the beginning, so a display value that
    // holds a reference is resolved in turn.
    auto ersetze = [&](const util::RegexMatcher& matcher, const std::string& wert) {
        text = matcher.textBeforeMatch() + wert + matcher.textAfterMatch();
        context.setStringVariable(kBlockText, text);
        ++ersetzungen;
    };

    util::RegexMatcher wertVerweis(valueReference_, text);
    while (wertVerweis.findFirst()) {
        // Tested only after a further match: a text with exactly 100 references succeeds, and the
        // 101st match returns false. The count runs on into the index loop.
        if (ersetzungen == kMaxErsetzungen) return false;
        // Kept apart from name, which may get a path prefix below, because the participant test
        // needs the reference as written.
        const std::string verweis = wertVerweis.group(1);
        std::string name = verweis;
        if (!daten.isA12DV()) {
            // Data addressed by Kennzahl: the field of the current form and sub-area.
            std::string usb;
            std::string vordrucknr;
            context.getStringVariable("untersachbereich.aktuellerUSB", usb);
            context.getStringVariable("vordrucknr", vordrucknr);
            const long usbNummer = util::toLong(usb);
            const long vordruck = util::toLong(vordrucknr);
            std::string pfad;
            std::string wert;
            if (daten.getPfadName(name, pfad)) {
                // The form number is the first index, the second is fixed at 1, and the sub-area
                // number is passed as the Usb.
                const zok2::ZOKIdentifier kennung(pfad, {static_cast<int>(vordruck), 1}, static_cast<int>(usbNummer));
                wert = daten.getWert(&kennung);
            } else {
                log(4, "Kein Wert für Variablenersetzung im Blocktext vorhanden! (" + name + ")");
            }
            // An unknown name is replaced by an empty text here, so the loop moves on to the next
            // reference.
            ersetze(wertVerweis, wert);
            continue;
        }
        if (!util::startsWith(name, "/")) {
            std::string kontext;
            if (!context.getStringVariable("kontext", kontext))
                log(4, "Kein Kontext für Variablenersetzung im Blocktext vorhanden! (" + name + ")");
            name = kontext + "/" + name;
        }
        const long ebenen = static_cast<long>(util::countChar(name, '/'));
        std::vector<int> indizes;
        // For "/A/B/C" with three slashes this reads feld.index.0 and feld.index.1, then a 1 is
        // added for the field itself. With values 2 and 3 the indexes are {2, 3, 1}.
        for (long i = 0; i + 1 < ebenen; ++i) indizes.push_back(instanz(lokal, i));
        indizes.push_back(1);
        const zok2::ZOKIdentifier kennung(name, indizes);
        const std::string anzeige = daten.getOberflaechenwert(name, daten.getWert(&kennung));
        if (anzeige.empty()) {
            log(4, "Kein Wert für Variablenersetzung im Blocktext vorhanden! (" + name + ")");
            // The reference stays in the text, and a new search from the beginning would find it
            // again without end. Value references after it therefore stay too.
            break;
        }
        ersetze(wertVerweis, anzeige);
        if (verweis == "Beteiligter") {
            const zok2::ZOKIdentifier beteiligter("/_Beteiligter_/" + anzeige, {1, 1});
            const std::string nameBeteiligter = daten.getWert(&beteiligter);
            if (!nameBeteiligter.empty()) {
                // The name goes to the end of the whole text, not next to the replaced reference,
                // and does not count towards the cap.
                text += " (" + nameBeteiligter + ")";
                context.setStringVariable(kBlockText, text);
            }
        }
    }

    util::RegexMatcher indexVerweis(indexReference_, text);
    while (indexVerweis.findFirst()) {
        if (ersetzungen == kMaxErsetzungen) return false;
        if (!daten.isA12DV()) {
            log(4, "Keine Ersetzung von Indexvariablen bei dieser Datenart!");
            break;
        }
        const std::string pfad = indexVerweis.group(1);
        std::string kennung;
        lokal.getStringVariable("feld.kennung", kennung);
        // The published index numbers belong to the current field, so they fit the reference only
        // if its path begins that field's identifier.
        if (!util::startsWith(kennung, pfad)) {
            log(4, "Indexkontext im Feld passt nicht zum Blockkontext (" + pfad + ")");
            break;
        }
        const long ebenen = static_cast<long>(util::countChar(pfad, '/'));
        // Levels count from 0: "/SE" has one slash and reads feld.index.0, "/A/B" reads
        // feld.index.1.
        ersetze(indexVerweis, util::toString<int>(instanz(lokal, ebenen - 1)));
    }
    return true;
}

}  // namespace mirt::print2
