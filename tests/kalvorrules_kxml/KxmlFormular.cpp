/*
 * Defines four small forms for the reader and writer tests out of constant tables. All four share
 * the fields in kFelder and the groups in kContainer and differ just in their MetaDatenartRecord,
 * which holds namespaces, versions, annotations and the handling of the root group. Each accessor
 * function builds its form on the first call and returns the same object from then on. A change to
 * a shared table can therefore alter the expected texts of several forms at once.
 */
#include "tests/kalvorrules_kxml/KxmlFormular.h"

#include "kalvorrules/meta/FormatRecords.h"
#include "kalvorrules/meta/MetaRecords.h"

namespace kalvorrules_48_0::test {

namespace {

// Shared by all fields made with feld(). It stands at namespace scope because a constexpr record
// can hold its address only if it has static storage.
constexpr StringFormatRecord kText = {-1, 200, 1, 200, "", "", true, false};

// Fills in the columns that are the same for all test fields, so a row states just its number,
// unique name, path and, where needed, the transient flag.
constexpr MetaFeldRecord feld(std::uint32_t nummer, const char* uniqueName, const char* pfad, bool transient = false) {
    return {nummer,    uniqueName, pfad,    1,     1,  &kText, "",      "", "",      false,  "1",
            transient, false,      nullptr, false, -1, 0,      nullptr, 0,  nullptr, nullptr};
}

// The numbers run from 0 and match the position of each row, and the writer tests expect their
// output in this order, so a new field belongs beside its group with the later rows renumbered.
// Two attachment fields write an element called Name; their unique names differ, Name and Name2.
constexpr MetaFeldRecord kFelder[] = {
    feld(0, "E6000016", "/UBAR/Allg/E6000016"),
    feld(1, "E6000017", "/UBAR/Allg/E6000017"),
    feld(2, "E6000018", "/UBAR/Allg/E6000018", true),
    feld(3, "E6000302", "/UBAR/Abw_Zeitraum/E6000302"),
    feld(4, "E6000100", "/UBAR/Liste/Einz/E6000100"),
    feld(5, "E6000101", "/UBAR/Liste/Einz/E6000101"),
    feld(6, "Beteiligter", "/SE/Beteiligter"),
    feld(7, "E6300001", "/SE/Bet/E6300001"),
    feld(8, "E6300010", "/SE/Liste/E6300010"),
    feld(9, "E6300011", "/SE/Liste/E6300011"),
    feld(10, "E6507386", "/AVSE/Sammelposten_VZ/Einz/E6507386"),
    feld(11, "Name", "/Anhaenge/Dokument/Name"),
    feld(12, "Name2", "/Anhaenge/Anhaenge/Dokument/Name"),
    {0,     nullptr, nullptr, 0,     10, nullptr, nullptr, nullptr, nullptr, false,  nullptr,
     false, false,   nullptr, false, -1, 0,       nullptr, 0,       nullptr, nullptr},
};

// Neither this list nor kFelder carries a length: a null pointer ends the list, and a row with
// null names ends the field table.
constexpr MetaFeldTable kFeldTabellen = {kFelder, nullptr};

// Each group stands after its parent, and a row of null pointers ends the table. The number is
// greater than 1 for the groups that the tests repeat, such as /SE and /SE/Liste.
constexpr MetaContainerRecord kContainer[] = {
    {"/UBAR", 1, "", -1, "", nullptr},
    {"/UBAR/Allg", 1, "", -1, "", nullptr},
    {"/UBAR/Abw_Zeitraum", 1, "", -1, "", nullptr},
    {"/UBAR/Liste", 1, "", -1, "", nullptr},
    {"/UBAR/Liste/Einz", 99, "", -1, "", nullptr},
    {"/SE", 99999, "", -1, "", nullptr},
    {"/SE/Bet", 1, "", -1, "", nullptr},
    {"/SE/Liste", 99, "", -1, "", nullptr},
    {"/AVSE", 99999, "", -1, "", nullptr},
    {"/AVSE/Sammelposten_VZ", 1, "", -1, "", nullptr},
    {"/AVSE/Sammelposten_VZ/Einz", 99, "", -1, "", nullptr},
    {"/Anhaenge", 1, "", -1, "", nullptr},
    {"/Anhaenge/Dokument", 99, "", -1, "", nullptr},
    {"/Anhaenge/Anhaenge", 1, "", -1, "", nullptr},
    {"/Anhaenge/Anhaenge/Dokument", 99, "", -1, "", nullptr},
    {nullptr, 0, nullptr, -1, nullptr, nullptr},
};

constexpr AnnotationRecord kWobiAnnotation[] = {{"WOBI_DV", "ja"}, {nullptr, nullptr}};

// engine version, decimal separator, data kind, VZ, first year, AppVersion,
// application, version, branch, VZ-based, root group as root, root element,
// specification version, data namespace, attachments version and namespace,
// A12DV, annotations
constexpr MetaDatenartRecord kQ35 = {
    "48.0.0", ',',    "Q35", 2022,  2022, "2022",        "mirt", "8.0",
    "",       true,   false, "Q35", "",   kQ35Namespace, "1",    kTestAnhaengeNamespace,
    true,     nullptr};
// Differs from kQ35 in three values: the specification version 2.0, the attachments version 2 and
// the WOBI_DV annotation. The tests for WOBI attributes and for the inner attachments element
// depend on them.
constexpr MetaDatenartRecord kWobi = {"48.0.0", ',',
                                      "Q35",    2022,
                                      2022,     "2022",
                                      "mirt",   "8.0",
                                      "",       true,
                                      false,    "Q35",
                                      "2.0",    kQ35Namespace,
                                      "2",      kTestAnhaengeNamespace,
                                      true,     kWobiAnnotation};
// Here the flag for the root group as root is true, so the tests expect the children of UBAR
// directly below Q35.
constexpr MetaDatenartRecord kWurzelgruppe = {
    "48.0.0", ',',    "Q35", 2022,  2022,  "2022", "mirt", "8.0",
    "",       true,   true,  "Q35", "1.8", "",     "1",    kTestAnhaengeNamespace,
    true,     nullptr};
// The A12DV flag is false, which makes the constructor of KXMLWriter refuse this form.
constexpr MetaDatenartRecord kOhneA12DV = {"48.0.0", ',',   "Q35", 2022, 2022,          "2022", "mirt", "8.0", "",
                                           true,     false, "Q35", "",   kQ35Namespace, "1",    "",     false, nullptr};

}  // namespace

// The static local is built once and lives until the program ends, so tests may keep its address,
// as the round trip cases do. The tables it is built from are constants with the same lifetime.
const MetaDatenartVZApp& formularQ35() {
    static const MetaDatenartVZApp f(kQ35, kFeldTabellen, kContainer, nullptr);
    return f;
}

const MetaDatenartVZApp& formularWobi() {
    static const MetaDatenartVZApp f(kWobi, kFeldTabellen, kContainer, nullptr);
    return f;
}

const MetaDatenartVZApp& formularWurzelgruppe() {
    static const MetaDatenartVZApp f(kWurzelgruppe, kFeldTabellen, kContainer, nullptr);
    return f;
}

const MetaDatenartVZApp& formularOhneA12DV() {
    static const MetaDatenartVZApp f(kOhneA12DV, kFeldTabellen, kContainer, nullptr);
    return f;
}

}  // namespace kalvorrules_48_0::test
