#pragma once

// The field formatters: each turns the stored value of a field into its
// printed text and, when asked, its Kennzahl value. Formatters keep no state;
// one object serves every field of every print run (see FormatterRegistry).

#include <string>
#include <string_view>

#include "comp/mirtzok2/print/formatters/FieldContext.h"
#include "mirtapi/print2/BaseObject.h"

namespace mirt::print2::businesslogic::formatter {

class Formatter : public BaseObject {
public:
    // The printed text. `kennzahl` may be null; when given (the caller passes
    // an empty text) each formatter states what it writes there.
    virtual std::string format(const FieldContext& context, std::string* kennzahl) const = 0;
};

// The stored value; the Kennzahl value is the same text.
class DefaultFormatter : public Formatter {
public:
    std::string format(const FieldContext& context, std::string* kennzahl) const override;

protected:
    DefaultFormatter() = default;
};

class StringFormatter : public DefaultFormatter {};

// Numbers: decimal comma, completed cents with two decimal places, thousands
// points; areas as hectares/ares/square metres ("ha/a/m"); years ("JJJJ"), and
// keys (a field whose context defines "alsSchluessel"), as stored.
class ZahlFormatter : public Formatter {
public:
    std::string format(const FieldContext& context, std::string* kennzahl) const override;

    // Square metres as "ha/a/m": 123456 -> "12/34/56", 5 -> "0/00/05".
    static std::string formatFlaeche(const std::string& wert);
    // Every '.' becomes ','.
    static std::string toDezimalkomma(const std::string& wert);
    // A text without a comma read as cents: "7" -> "0,07", "123456" ->
    // "1234,56"; a sign stays in front ("-5" -> "-0,05").
    static std::string ergaenzeCent(const std::string& wert);
};

class GeldMitCentFormatter : public ZahlFormatter {};
class GeldOhneCentFormatter : public ZahlFormatter {};

// Yes fields: always the yes texts ("k_true_drucktext", "k_true_kennzahltext").
class JaFormatter : public DefaultFormatter {
public:
    std::string format(const FieldContext& context, std::string* kennzahl) const override;

protected:
    // The template with every "${wert}" replaced by the value; the value
    // itself for an empty template.
    static std::string expandiere(const std::string& vorlage, const std::string& wert);
    // A text variable of a scope; empty when the scope or the variable is missing.
    static std::string textVariable(const FieldContext& context, int scope, std::string_view name);
};

// Yes/no fields: the value is yes when it equals the field's "jaWert".
class JaNeinFormatter : public JaFormatter {
public:
    std::string format(const FieldContext& context, std::string* kennzahl) const override;
};

// Dates by their pattern, completed with the assessment year.
class DatumFormatter : public DefaultFormatter {
public:
    std::string format(const FieldContext& context, std::string* kennzahl) const override;
};

// Date ranges as stored; three ranges are clipped to the assessment year in
// their Kennzahl value.
class DatumBereichFormatter : public DatumFormatter {
public:
    std::string format(const FieldContext& context, std::string* kennzahl) const override;
};

// Predefined types: tax numbers and unit-value file numbers through the
// host's conversions, e-mail domains decoded, short dates with their digits
// as Kennzahl value.
class VordefiniertFormatter : public DefaultFormatter {
public:
    std::string format(const FieldContext& context, std::string* kennzahl) const override;
};

// Enumerations: the display text when the field's context defines
// "oberflaechenwertDrucken"; the Kennzahl value is always the stored key.
class EnumerationFormatter : public DefaultFormatter {
public:
    std::string format(const FieldContext& context, std::string* kennzahl) const override;
};

// The characters '0' to '9' of a text, in their order.
std::string extractDigits(const std::string& text);

}  // namespace mirt::print2::businesslogic::formatter
