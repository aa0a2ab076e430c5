// The descriptions the families make of their rows, at compile time: where
// the references of a shape stand, and which references a row shares.

#include "rules/frame/Familien.h"

namespace mirt_q35_2022::test {
namespace {

using namespace regelkit;
using namespace regelkit::familie;
using namespace regelkit::zeile;

constexpr bool ist(const Ref& r, int ebene, std::int32_t von, std::int32_t bis) {
    return r.ebenen[ebene].von == von && r.ebenen[ebene].bis == bis;
}

// A presence chain over the rows of a list: a field name is the current row,
// a column stays the rows 1 to 99, every other level 1.
constexpr Kette kKette = praesenzkette(gestalt::ROWS(6, 4), "E6007011", PRAESENZ(isLeer, "E6007011"),
                                       PRAESENZ(hatWert, "E6007012", FELD_ZEILEN("E6007014")));
constexpr const Ref* kKetteRefs = kKette.teile.refs;
static_assert(kKette.bereich.form == Form::zeilen && kKette.bereich.zeilenEbene == 3, "rows at level 3");
static_assert(kKette.teile.anzahlRefs == 3 && kKette.teile.listen[1].anzahl == 2, "one reference per field");
static_assert(ist(kKetteRefs[0], 3, -1, -1) && ist(kKetteRefs[1], 3, -1, -1), "a field name is the current row");
static_assert(ist(kKetteRefs[0], 2, 1, 1) && ist(kKetteRefs[0], 4, 1, 1), "every other level 1");
static_assert(ist(kKetteRefs[2], 3, 1, 99), "a column keeps its rows");

// A row keeps its chain in the size it uses: the same references, lists
// and steps.
constexpr auto kKetteVerdichtet = MIRT_KETTE_VERDICHTET(kKette);
static_assert(sizeof(kKetteVerdichtet.refs) == 3 * sizeof(Ref) &&
                  sizeof(kKetteVerdichtet.schritte) == 2 * sizeof(Schritt),
              "three references, two steps");
static_assert(ist(kKetteVerdichtet.refs[2], 3, 1, 99) && kKetteVerdichtet.listen[1].anzahl == 2 &&
                  kKetteVerdichtet.listen[1].refs[1] == kKette.teile.listen[1].refs[1] &&
                  kKetteVerdichtet.schritte[1].art == Schrittart::hatWert && kKetteVerdichtet.schritte[1].liste == 1,
              "the kept chain is the built one");

// The single shape leaves every field as written.
constexpr Kette kEinzeln = praesenzkette(gestalt::SINGLE(6), "E6007015", PRAESENZ(hatWert, FELD_ZEILEN("E6007014")),
                                         PRAESENZ(isLeer, "E6007015"));
static_assert(ist(kEinzeln.teile.refs[0], 3, 1, 99) && ist(kEinzeln.teile.refs[1], 3, 1, 1),
              "single: a column and a single field");

// A closing value: the anchor first, every other field once; the terms in
// formula order with their signs (C, the left operand of the first
// comparison, at kDiffC).
constexpr Kette kDiff =
    schlusswert(gestalt::ROWS(6, 4), "E6007042", Schlussrolle::DIFF, PRESENCE("E6007034", "E6007036"),
                TERMS("E6007034", PLUS("E6007036"), MINUS("E6007044"), MINUS("E6007038"), MINUS("E6007040")));
constexpr const GespeicherterTerm* kDiffC = kDiff.terme + kDiff.operanden[kDiff.schritte[2].links].erster;
static_assert(kDiff.teile.anzahlRefs == 6 && kDiff.teile.anzahlListen == 2,
              "the closing value and five terms, the presence fields shared");
static_assert(kDiff.teile.listen[0].anzahl == 1 && kDiff.teile.listen[0].refs[0] == 0, "the closing value is list 0");
static_assert(kDiff.teile.listen[1].anzahl == 2 && kDiff.teile.listen[1].refs[0] == kDiffC[0].ref &&
                  kDiff.teile.listen[1].refs[1] == kDiffC[1].ref,
              "the presence fields are the first two terms");
static_assert(kDiff.operanden[kDiff.schritte[2].links].anzahl == 5 && !kDiffC[0].minus && !kDiffC[1].minus &&
                  kDiffC[2].minus && kDiffC[4].minus,
              "opening + additions - the rest");
static_assert(ist(kDiff.teile.refs[0], 3, -1, -1) && ist(kDiff.teile.refs[kDiffC[4].ref], 3, -1, -1),
              "every field in the current row");

constexpr Kette kNeg =
    schlusswert(gestalt::SINGLE(6), "E6007023", Schlussrolle::NEG, PRESENCE("E6007015", "E6007017", "E6007021"),
                TERMS("E6007015", PLUS("E6007017"), MINUS("E6007021")));
static_assert(kNeg.teile.anzahlRefs == 4 && kNeg.teile.listen[1].anzahl == 3 && kNeg.bereich.form == Form::einzeln,
              "single: four fields, all three inputs present");
static_assert(ist(kNeg.teile.refs[3], 3, 1, 1), "single: the Sum instance");

}  // namespace
}  // namespace mirt_q35_2022::test
