// A date text together with its format, and the operations on dates whose
// day, month or year may be open ("00", "00", "0000") or missing from the
// format altogether ("dd.MM." has no year).
#pragma once

#include "kalvorrules/meta/Datumsteil.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {

// The separator of a format: its first character other than "M", "d" and
// "y", as a one-character text; "" when it has none.
std::string getTrenner(const std::string& format);
// Index of the first piece of the format, split at `trenner`, that holds the
// part's letter. None: std::runtime_error "Illegales TeilbekanntesDatum " +
// format + ", " + trenner.
std::size_t getTeilIndex(const std::string& format, char trenner, const Datumsteil& teil);
// The format has day and month but no year.
bool hatKeinJahr(const std::string& format);

class TeilbekanntesDatum {
public:
    TeilbekanntesDatum(std::string wert, std::string format) : wert_(std::move(wert)), format_(std::move(format)) {}

    const std::string& getWert() const { return wert_; }
    const std::string& getFormat() const { return format_; }

    // The text of a part in the value: "" when the format lacks the part's
    // letter or the value has no such piece.
    std::string getTeilText(const Datumsteil& teil) const;
    // Writes the text in the part's place; answers whether the value changed.
    bool setTeilText(const Datumsteil& teil, const std::string& text);
    // The part's text is exactly its placeholder ("0" is not open).
    bool isUnbekannt(const Datumsteil& teil) const;
    bool isJahrUnbekannt() const;

    // The catalogue id of the first inconsistency of the open parts under the
    // kind of partial knowledge (0 "Bekannt" ... 3 "JahrOptional"); 0 when
    // consistent. Other kinds raise std::runtime_error.
    int pruefeTeilbekanntheit(std::uint32_t art) const;

    // When the part is open: writes the text and answers setTeilText's result.
    bool ersetzeWennUnbekannt(const Datumsteil& teil, const std::string& text);
    // Open day, month and year become "01", "01" and "2000"; every replaced
    // part is appended to `ersetzt`.
    void ersetzeUnbekannteTeile(std::vector<Datumsteil>& ersetzt);
    // Writes the placeholder of every listed part back.
    void stelleUnbekannteTeileWiederHer(const std::vector<Datumsteil>& ersetzt);

    // Open month and day become the first or last possible ones; the year
    // is not touched.
    void ergaenze(const FuellModus& modus);
    // The last day of the date's month in decimal ("28" to "31"); the date
    // is parsed without validation.
    std::string getMonatsendeText() const;

    // A format without "y" and "H" gets the separator (unless it ends with
    // it) and "yyyy"; the value the separator and the year.
    void ergaenzeJahr(std::uint32_t jahr);
    // A format without "H" gets the month and the day it lacks, in front.
    void ergaenzeFehlendeTeile(const FuellModus& modus);
    // Makes a trailing separator of value and format agree.
    void gleicheEndtrennerAn();
    // With `schlusspunktErlaubt` the trailing separators are aligned; when
    // `format` (which only decides) has day and month but no year, the year
    // is appended to this date.
    void vervollstaendige(const std::string& format, bool schlusspunktErlaubt, std::uint32_t jahr);

private:
    std::string wert_;
    std::string format_;
};

}  // namespace kalvorrules_48_0
