/*
 * Builds the table from field-format names to shared formatter objects and looks names up in it.
 * The constructor first makes the objects, then the included list enters the names, so several
 * names can share one object; a lookup without a match falls back to the default formatter.
 */
#include "comp/mirtzok2/print/formatters/FormatterRegistry.h"

#include "comp/mirtzok2/services/Logger.h"

namespace mirt::print2::businesslogic::formatter {

const FormatterRegistry& FormatterRegistry::getInstance() {
    // Built on the first call; the language makes concurrent first callers wait until the
    // constructor is done.
    static const FormatterRegistry registry;
    return registry;
}

FormatterRegistry::FormatterRegistry() : defaultFormatter_(new StringFormatter) {
    // One object per class; the String formatter is the default one. Each
    // name holds its own reference.
    const BaseIntrusivePtr<Formatter>& objekt_StringFormatter = defaultFormatter_;
// The list below pastes the same objekt_ prefix before its class names, so a class it uses needs
// an object here to compile.
#define MIRT_OBJEKT(klasse) const BaseIntrusivePtr<Formatter> objekt_##klasse(new klasse);
    MIRT_OBJEKT(ZahlFormatter)
    MIRT_OBJEKT(DatumFormatter)
    MIRT_OBJEKT(DatumBereichFormatter)
    MIRT_OBJEKT(GeldMitCentFormatter)
    MIRT_OBJEKT(GeldOhneCentFormatter)
    MIRT_OBJEKT(JaFormatter)
    MIRT_OBJEKT(JaNeinFormatter)
    MIRT_OBJEKT(VordefiniertFormatter)
    MIRT_OBJEKT(EnumerationFormatter)
#undef MIRT_OBJEKT
#define MIRT_FELDFORMAT(name, formatter) formatters_.emplace(name, objekt_##formatter);
#include "comp/mirtzok2/print/formatters/Feldformate.def"
#undef MIRT_FELDFORMAT
}

const Formatter* FormatterRegistry::getFormatter(const std::string& name) const {
    const auto it = formatters_.find(name);
    if (it != formatters_.end()) return it->second.get();
    zok2::getLogger()->log(4, "Unbekanntes Feldformat: " + name + ". Es wird das Feldformat 'String' verwendet.");
    return defaultFormatter_.get();
}

}  // namespace mirt::print2::businesslogic::formatter
