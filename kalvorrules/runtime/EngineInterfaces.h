#pragma once

// The interfaces through which the rules engine meets the code around it:
// the declaration data it reads (IDaten, IDatenIterator), the sink that
// receives its findings (IErgebnis, and ITeilvalidierungsErgebnis for what a
// partial run could not check), the log it writes (ILogger), the named
// application conditions of rules (IApplikationsBed), and the form's
// generated validator, rule set and partial checkers (IKRValidator,
// IValidatorIntern, ITeilValidierungChecker).
//
// Each is declared here once. Every interface has a virtual destructor; every
// other operation is pure. Pointers handed through these interfaces are not
// owned unless an operation says so. The header needs only forward
// declarations of the engine's identifier, mode and controller classes.

#include <boost/any.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kalvorrules_48_0 {

class IIdentifier;
class RtExternalIdentifier;
class RtInternalIdentifier;
class ValidierungsModus;
class RuntimeController;
class IMetaDatenartVZApp;

class IDatenIterator;

// The field values of one data block.
class IDaten {
public:
    virtual ~IDaten() = default;
    // The value of that field instance; empty when the data hold none.
    virtual std::string getWert(const IIdentifier& id) const = 0;
    // The identification text of the instance, used in messages and traces.
    virtual std::string toKennungstext(const IIdentifier& id) const = 0;
    // A new iterator over all values; the caller owns it.
    virtual IDatenIterator* createIterator() const = 0;
    // Enters the value of the instance.
    virtual void addWert(const IIdentifier& id, std::string wert) = 0;
};

// A walk over the values of an IDaten: while hasNext() is true, read the
// current element with getIdentifier() and getWert(), then call next().
class IDatenIterator {
public:
    virtual ~IDatenIterator() = default;
    virtual bool hasNext() const = 0;
    virtual void next() = 0;
    virtual const IIdentifier& getIdentifier() const = 0;
    virtual std::string getWert() const = 0;
    // The current value, read in place where the data hold it as one text
    // (valid until next() or a change of the data), else copied into
    // `puffer`.
    virtual std::string_view getWertSicht(std::string& puffer) const {
        puffer = getWert();
        return puffer;
    }
};

// The sink of findings. Every add call records one finding, with the rule key,
// the rule id, the instance and the message text in this order.
class IErgebnis {
public:
    virtual ~IErgebnis() = default;
    virtual void addInfo(const std::string& regelKey, const std::string& regelId, const IIdentifier& id,
                         const std::string& text) = 0;
    virtual void addHinweis(const std::string& regelKey, const std::string& regelId, const IIdentifier& id,
                            const std::string& text) = 0;
    virtual void addFehler(const std::string& regelKey, const std::string& regelId, const IIdentifier& id,
                           const std::string& text) = 0;
    // The number of errors the sink holds at the time of the call.
    virtual std::uint32_t getFehlerAnzahl() const = 0;
};

// A result sink of a partial run that also takes the rules whose reads the
// run could not answer. After the rules, once per such rule in key order:
// the rule key, the names of the fields and groups it asked for that no
// given field covers (unique field names, group paths), and whether it
// asked for what only a full run knows (the number of a group's instances,
// whether a group instance exists). A partial run fills it when its sink
// is one; a full run never calls it.
class ITeilvalidierungsErgebnis {
public:
    virtual ~ITeilvalidierungsErgebnis() = default;
    virtual void addUnvollstaendig(const std::string& regelKey, const std::set<std::string>& fehlend,
                                   bool nurVollePruefung) = 0;
};

// The log of the engine. The engine calls a writing operation only after the
// matching query returned true, except where a caller states otherwise.
class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void trace(const std::string& text) = 0;
    virtual void debug(const std::string& text) = 0;
    virtual void info(const std::string& text) = 0;
    virtual void warn(const std::string& text) = 0;
    virtual void error(const std::string& text) = 0;
    virtual void fatal(const std::string& text) = 0;
    virtual bool isTraceEnabled() const = 0;
    virtual bool isDebugEnabled() const = 0;
    virtual bool isInfoEnabled() const = 0;
    virtual bool isWarnEnabled() const = 0;
    virtual bool isErrorEnabled() const = 0;
    virtual bool isFatalEnabled() const = 0;
};

// A named application condition of rules. pruefe gets the run's data, the
// instance (external identifier), the given fields of a partial run (empty in
// a full run), the instances with formal errors and the caller's logger, and
// answers whether the condition holds.
class IApplikationsBed {
public:
    virtual bool pruefe(IDaten* daten, const IIdentifier& instanz, const std::set<IIdentifier*>& gegebeneFelder,
                        const std::set<const IIdentifier*>& fehlerInstanzen, ILogger* logger) = 0;
    virtual ~IApplikationsBed() = default;
};

// The application conditions of a run, by name; the pointers are not owned.
using Applikationsbedingungen = std::map<std::string, IApplikationsBed*>;

// The form's validator: full run, partial run over given field instances, the
// form's meta model and the values of the form's description.
class IKRValidator {
public:
    virtual ~IKRValidator() = default;
    virtual void checkAll(IDaten* daten, const Applikationsbedingungen& bedingungen, IErgebnis* ergebnis,
                          const ValidierungsModus& modus, ILogger* logger) const = 0;
    virtual void check(IDaten* daten, const std::set<IIdentifier*>& felder, const Applikationsbedingungen& bedingungen,
                       IErgebnis* ergebnis, const ValidierungsModus& modus, ILogger* logger) const = 0;
    virtual IMetaDatenartVZApp* getMeta() const = 0;
    virtual boost::any getInformation(const std::string& key) const = 0;
};

// The generated rule set of the form, run through the rule controller.
class IValidatorIntern {
public:
    virtual ~IValidatorIntern() = default;
    // The occurrence checks of participants; once per full run, before the rules.
    virtual void checkBeteiligte(RuntimeController* controller) = 0;
    // Every rule of the mode's rule kind over the whole data.
    virtual void checkRegelart(RuntimeController* controller, const ValidierungsModus& modus) = 0;
    // The rules that report at the fields of the check map (field name to the merged
    // identifier of its relevant instances, 0 in the components that differ).
    virtual void checkTeilvalidierung(RuntimeController* controller, const ValidierungsModus& modus,
                                      const std::map<std::string, RtInternalIdentifier>& pruefFelder) = 0;
};

// Runs the rules that report at the field with the given internal field number,
// restricted to the instances matching the index vector (0 matches any).
class ITeilValidierungChecker {
public:
    virtual ~ITeilValidierungChecker() = default;
    virtual void check(RuntimeController* controller, std::int32_t feldnummer, const std::vector<int>& indizes) = 0;
};

}  // namespace kalvorrules_48_0
