#include "kalvorrules/runtime/MeldungsKonstanten.h"

namespace kalvorrules_48_0 {

// Defined in one place, so they are built in this order.
const std::string PersonLabels[2] = {"steuerpflichtige Person/Ehemann/Person A", "Ehefrau/Person B"};
const std::string LfdNrPattern = "#\\d+[+-]\\d+";

namespace MeldungsKonstanten {
const std::string LEER;
const std::string TABELLEN_TRENNER = "->";
const std::string WERT_SUFFIX = ".Wert";
const std::string INDEX_PRAEFIX = "index(";
const std::string FELDWERT_PLATZHALTER = "$<fieldName>.Value$";
}  // namespace MeldungsKonstanten

}  // namespace kalvorrules_48_0
